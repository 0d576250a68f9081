// Crowds of overlapping triggers: a row of coins (kinematic trigger boxes of 0.5 units, as the Coin
// template makes them) that a hero-sized box walks through, deactivating each coin it touches.
// Coins 0.011 units (1.1 px) apart overlap dozens of neighbours each, and every coin that leaves
// the simulation has its own pairs to end; the same coins a unit apart overlap nothing. Prints
// CPU ms/frame for 1,000 and 4,000 coins both ways, while the row stands and while it is collected,
// with the live trigger pairs and the heap allocations per frame. FQ_BENCH_QUICK=1 runs fewer frames.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"

namespace fq {
namespace {

// The shared machine is often loaded: the thread's own CPU time says more than the wall clock.
double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

GameObject* gCollector = nullptr;

class BenchCoin : public Component {
  FQ_COMPONENT(BenchCoin, Component)
 public:
  void onTriggerEnter(Collider2D& other) override {
    if (&other.gameObject() == gCollector) gameObject().setActive(false);
  }
};

class BenchWalk : public Component {
  FQ_COMPONENT(BenchWalk, Component)
 public:
  float speed = 0;
  void update() override { transform().setPosition(transform().position2() + Vec2{speed * time().deltaTime, 0}); }
};

struct Figures {
  double standMs, collectMs;
  double standAllocs, collectAllocs;
  size_t pairs;
  int collected;
};

Figures run(int coins, float spacing, bool quick) {
  World world;
  PhysicsWorld& physics = PhysicsWorld::install(world);
  physics.setGravity({0, 0});
  std::vector<BenchCoin*> row;
  for (int i = 0; i < coins; ++i) {
    GameObject& c = world.createObject("coin");
    c.transform().setPosition(Vec2{static_cast<float>(i) * spacing, 0});
    c.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
    auto& box = c.addComponent<BoxCollider2D>();
    box.size = {0.5f, 0.5f};
    box.isTrigger = true;
    row.push_back(&c.addComponent<BenchCoin>());
  }
  GameObject& hero = world.createObject("hero");
  hero.transform().setPosition(Vec2{-3, 0});
  hero.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
  hero.addComponent<BoxCollider2D>().size = {0.8f, 1.6f};
  BenchWalk& walk = hero.addComponent<BenchWalk>();
  gCollector = &hero;

  for (int i = 0; i < 30; ++i) world.step();
  const int standFrames = quick ? 30 : 120;
  long a0 = gAllocations;
  double t0 = cpuMs();
  for (int i = 0; i < standFrames; ++i) world.step();
  double t1 = cpuMs();
  long a1 = gAllocations;
  Figures f{};
  f.pairs = physics.space().triggerPairCount();
  f.standMs = (t1 - t0) / standFrames;
  f.standAllocs = double(a1 - a0) / standFrames;

  // The hero crosses the whole row at a run's pace (or a fixed number of frames when quick).
  const float length = static_cast<float>(coins) * spacing + 6;
  walk.speed = 8;
  int frames = static_cast<int>(length / 8 * 60) + 1;
  if (quick) frames = std::min(frames, 60);
  a0 = gAllocations;
  t0 = cpuMs();
  for (int i = 0; i < frames; ++i) world.step();
  t1 = cpuMs();
  a1 = gAllocations;
  f.collectMs = (t1 - t0) / frames;
  f.collectAllocs = double(a1 - a0) / frames;
  for (BenchCoin* c : row) f.collected += c->gameObject().activeSelf() ? 0 : 1;
  gCollector = nullptr;
  return f;
}

}  // namespace
FQ_REGISTER(BenchCoin) {}
FQ_REGISTER(BenchWalk) {}
}  // namespace fq

// Optional arguments COINS SPACING run that one case (for a profiler).
int main(int argc, char** argv) {
  fq::log::setEcho(false);
  const bool quick = std::getenv("FQ_BENCH_QUICK") != nullptr;
  struct Case {
    int coins;
    float spacing;
    const char* how;
  };
  std::vector<Case> cases{{1000, 0.011f, "overlapping (1.1 px apart)"},
                          {4000, 0.011f, "overlapping (1.1 px apart)"},
                          {1000, 1.0f, "apart (1 unit)"},
                          {4000, 1.0f, "apart (1 unit)"}};
  if (argc == 3) cases = {{std::atoi(argv[1]), static_cast<float>(std::atof(argv[2])), "as asked"}};
  for (Case c : cases) {
    fq::Figures f = fq::run(c.coins, c.spacing, quick);
    std::printf(
        "triggers: %d coins %-27s standing %8.3f ms/frame  collected %8.3f ms/frame  "
        "live pairs %7zu  collected %4d  allocations/frame %.2f / %.2f\n",
        c.coins, c.how, f.standMs, f.collectMs, f.pairs, f.collected, f.standAllocs, f.collectAllocs);
  }
  return 0;
}
