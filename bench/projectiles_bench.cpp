// Shots in flight: 300 pooled projectiles crossing a level-sized world (ground, pillars, 120 enemy
// bodies that take damage), each relaunched from the pool as soon as it ends, as a burst spawner
// does. Prints milliseconds per headless frame and heap allocations per frame in steady state.
// FQ_BENCH_QUICK=1 runs fewer frames.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "alloc_counter.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "game/core/spawn_system_helper.h"
#include "game/flow/game_manager.h"
#include "game/projectiles/simple_projectile.h"

namespace fq {

// Stands in for an enemy. It counts hits but has no health to lose, so the number of targets stays
// the same however long the run lasts.
class BenchTarget : public Component, public ICanTakeDamage {
  FQ_COMPONENT(BenchTarget, Component)
 public:
  int hits = 0;
  void TakeDamage(float, Vec2, GameObject*, Vec3) override { ++hits; }
};
FQ_REGISTER(BenchTarget) {}

namespace {

using Clock = std::chrono::steady_clock;

struct Lcg {
  uint32_t s = 12345;
  // Keeps the upper 24 bits of the state, which gives a value from 0 up to but not including 1.
  float next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
  }
};

constexpr int kShots = 300;
constexpr float kLevelWidth = 300;
constexpr float kLevelHeight = 40;

struct Bench {
  World world;
  // Members are built in the order declared, so world has to stay above this line: the initialiser
  // installs physics into it.
  PhysicsWorld& physics = PhysicsWorld::install(world);
  GameObject* gun = nullptr;
  std::vector<GameObject*> shots;
  Lcg rng;
  long launches = 0;

  Bench() {
    std::string err;
    auto def = parseTemplate(Json::parse(R"({"name": "BenchShot", "layer": "Ignore Raycast", "components": [
        {"type": "CircleCollider2D", "isTrigger": true, "radius": 0.1},
        {"type": "SimpleProjectile", "Speed": 9, "LayerCollision": ["Enemy", "Ground", "Ignore Raycast"],
         "Damage": 10, "timeToLive": 6}]})"),
                             "bench", err);
    if (!def) {
      std::fprintf(stderr, "%s\n", err.c_str());
      std::exit(1);
    }
    // The pool and the launches below refer to the shot by the name BenchShot, so the template is
    // added before either of them.
    world.templates().add(*def);

    std::vector<Rect> ground;
    ground.push_back({0, -1, kLevelWidth, 1});
    // Twenty pillars, at x = 10, 25 and so on to 295, each 6 to 10 units high. The flight-only run
    // at the end relies on shots being above them.
    for (float x = 10; x < kLevelWidth; x += 15) ground.push_back({x, 0, 1, 6 + 4 * rng.next()});
    physics.createStaticBoxes("Ground", "Untagged", ground, "Level");

    for (int i = 0; i < 120; ++i) {
      // Created inactive and switched on only after the layer, position and components are set, so
      // that it goes live fully configured.
      GameObject& e = world.createObject("Enemy", nullptr, false);
      e.setLayer(LayerMask::nameToLayer("Enemy"));
      e.transform().setPosition(Vec2{5 + rng.next() * (kLevelWidth - 10), 0.75f + rng.next() * 20});
      e.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
      e.addComponent<BoxCollider2D>().size = {0.8f, 1.5f};
      e.addComponent<BenchTarget>();
      e.setActive(true);
    }

    GameObject& gm = world.createObject("GameManager");
    gm.addComponent<GameManager>();
    gun = &world.createObject("Gun");
    // Also created inactive: the preload lists must be filled before the component goes live.
    GameObject& poolObj = world.createObject("SpawnSystem", nullptr, false);
    auto& pool = poolObj.addComponent<SpawnSystemHelper>();
    pool.objectsToPreload = {{"BenchShot"}};
    pool.objectsToPreloadTimes = {kShots};
    poolObj.setActive(true);
    // One frame runs before the manager's Instance is used and the pool is asked for shots.
    world.step();
    GameManager::Instance->State = GameState::Playing;
    for (int i = 0; i < kShots; ++i) shots.push_back(SpawnSystemHelper::GetNextObject({"BenchShot"}, false));
  }

  // Every ended shot is sent out again from a random point, as the next burst would.
  void refill() {
    for (GameObject* o : shots) {
      if (o->activeSelf()) continue;
      // The ended shot only shows that a launch is due. The object sent out is the one the pool
      // hands over, which need not be the same.
      GameObject* copy = SpawnSystemHelper::GetNextObject({"BenchShot"}, false);
      // A full turn in radians: a draw of 0.25 gives about 1.571, which is straight up.
      const float angle = rng.next() * 6.2831853f;
      copy->transform().setPosition(Vec2{2 + rng.next() * (kLevelWidth - 4), 0.5f + rng.next() * (kLevelHeight - 2)});
      // Owner, direction and speed are set while the shot is still inactive, so it never goes live
      // with the values of its last flight.
      copy->getComponent<SimpleProjectile>()->Initialize(gun, Vec2{std::cos(angle), std::sin(angle)}, Vec2{}, false,
                                                         false, -1, 9.0f);
      copy->setActive(true);
      ++launches;
    }
  }

  // Called after a step, it leaves out the shots that ended in that step: with six ended, it
  // returns 294 until the next refill.
  int flying() const {
    int n = 0;
    for (GameObject* o : shots) n += o->activeSelf() ? 1 : 0;
    return n;
  }
};

}  // namespace
}  // namespace fq

int main() {
  using namespace fq;
  const bool quick = std::getenv("FQ_BENCH_QUICK") != nullptr;
  const int warm = quick ? 60 : 240;
  const int frames = quick ? 300 : 3000;

  Bench b;
  for (int i = 0; i < warm; ++i) {
    b.refill();
    b.world.step();
  }
  // Launches made while warming up are subtracted later, so the printed number belongs to the
  // measured frames.
  const long launchesBefore = b.launches;
  long flyingSum = 0;
  const long allocBefore = gAllocations.load();
  const auto t0 = Clock::now();
  for (int i = 0; i < frames; ++i) {
    // Refilling is inside the timed region on purpose of the figure: milliseconds and allocations
    // per frame include the relaunches.
    b.refill();
    b.world.step();
    flyingSum += b.flying();
  }
  const auto t1 = Clock::now();
  const long allocs = gAllocations.load() - allocBefore;
  const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count() / frames;
  std::printf("projectiles: %d pooled shots, %.1f in flight on average, %ld relaunched in %d frames\n", kShots,
              double(flyingSum) / frames, b.launches - launchesBefore, frames);
  std::printf("projectiles: %.3f ms per headless frame (%.0f frames per second)\n", ms, 1000.0 / ms);
  std::printf("projectiles: %.2f heap allocations per frame in steady state (%ld in %d frames)\n",
              double(allocs) / frames, allocs, frames);

  // Where they come from: a pooled shot's return and reuse is one deactivation and one activation,
  // and those are the engine's; flight and hit tests allocate nothing.
  GameObject* shot = b.shots[0];
  // Makes sure the shot is active before counting starts, so that every pass is one real
  // deactivation and one real activation.
  shot->setActive(true);
  const long a0 = gAllocations.load();
  for (int i = 0; i < 100; ++i) {
    shot->setActive(false);
    shot->setActive(true);
  }
  std::printf("projectiles: %.2f heap allocations per deactivate + activate of one pooled shot (engine)\n",
              double(gAllocations.load() - a0) / 100);
  b.world.step();
  // Ends every flight, then lets some frames pass so that the next phase starts with nothing in
  // the air.
  for (GameObject* o : b.shots) o->setActive(false);
  for (int i = 0; i < 20; ++i) b.world.step();
  // Flight only: every shot relaunched at once, then frames in which none of them ends.
  for (GameObject* o : b.shots) {
    // Heights of 30 to 38 clear the tallest pillar, at 10, and the highest enemy, whose top stays
    // below 22. All shots fly right at the same slow speed, so none catches up with another.
    o->transform().setPosition(Vec2{b.rng.next() * kLevelWidth, 30 + b.rng.next() * 8});
    o->getComponent<SimpleProjectile>()->Initialize(b.gun, Vec2{1, 0}, Vec2{}, false, false, -1, 0.5f);
    o->setActive(true);
  }
  // Takes the first frame after 300 activations out of the measurement.
  b.world.step();
  const long f0 = gAllocations.load();
  const auto t2 = Clock::now();
  const int flightFrames = quick ? 60 : 300;
  for (int i = 0; i < flightFrames; ++i) b.world.step();
  const auto t3 = Clock::now();
  // The number of shots is read after the run, so anything below 300 would show that some ended
  // during it.
  std::printf("projectiles: flight only, %d shots: %.3f ms per frame, %.2f heap allocations per frame\n", b.flying(),
              std::chrono::duration<double, std::milli>(t3 - t2).count() / flightFrames,
              double(gAllocations.load() - f0) / flightFrames);
  return 0;
}
