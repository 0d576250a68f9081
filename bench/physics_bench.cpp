// Physics query and trigger costs: ray casts per second against a level of 2,000 merged box
// colliders, box casts and overlaps on the same level, the fixed step with 1,000 triggers and
// 200 moving bodies walking through them, and whole frames of a World whose 1,300 kinematic
// movers (enemies and shots, moved by transform) pass 1,000 trigger zones. Prints its figures, and the heap allocations
// made by the measured loops (counted by a replaced operator new, and by malloc, which also sees Box2D's own
// allocator). FQ_BENCH_QUICK=1 runs fewer iterations.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"

namespace {
// Zero before any constructor runs, so allocations made during static start-up can be counted too.
// They are plain integers, not atomics, so the figures are exact only while a single thread
// allocates.
size_t gNews = 0;
size_t gMallocs = 0;
}  // namespace

extern "C" {
// The C library's own entry points. The wrappers below must forward to these, because calling
// malloc from inside malloc would recurse without end.
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
// Takes the place of the library's malloc for the whole program, so allocations by C code are
// counted as well. free needs no counterpart, since the blocks still come from the library's heap.
void* malloc(size_t n) {
  ++gMallocs;
  return __libc_malloc(n);
}
void* calloc(size_t n, size_t s) {
  ++gMallocs;
  return __libc_calloc(n, s);
}
// Each call counts as one, even when the block shrinks or grows in place.
void* realloc(void* p, size_t n) {
  ++gMallocs;
  return __libc_realloc(p, n);
}
}

// Goes through the malloc above, so one new raises both counters. The malloc figure therefore
// includes the new figure, and their difference is what was allocated without new.
void* operator new(size_t n) {
  ++gNews;
  // A request for zero bytes asks for one, since malloc(0) may return null and would then be
  // mistaken for exhausted memory.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace fq {
namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Deterministic and cheap; the benchmark must not allocate in its own loop.
struct Lcg {
  uint32_t s = 12345;
  // The state wraps at 32 bits and its upper 24 bits are used, which a float holds exactly. The
  // result is therefore at least 0 and below 1: a state of 0x80000000 gives 0.5.
  float next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
  }
  float range(float a, float b) { return a + (b - a) * next(); }
};

// A snapshot of both counters. They only grow, so subtracting an earlier snapshot from a later one
// gives the allocations made in between.
struct Counts {
  size_t news, mallocs;
  static Counts now() { return {gNews, gMallocs}; }
  Counts operator-(const Counts& o) const { return {news - o.news, mallocs - o.mallocs}; }
};

// 2,000 platforms and wall pieces over a 400 x 100 map, as the tile merger leaves them.
std::vector<Rect> levelRects() {
  std::vector<Rect> rects;
  // The seed is fixed, so each benchmark that calls this gets the same level.
  Lcg r;
  for (int i = 0; i < 2000; ++i) {
    float x = r.range(0, 400), y = r.range(0, 100);
    rects.push_back({x, y, r.range(0.5f, 6), r.range(0.5f, 2)});
  }
  return rects;
}

// Puts the whole level into one collider, then times each kind of query n times against it. The
// generator and the switch run inside the timed loop, so their small cost is part of every figure.
void queries(bool quick) {
  PhysicsSpace space;
  std::vector<Rect> rects = levelRects();
  ColliderDef d;
  d.shape.type = ShapeType::Boxes;
  d.shape.rects = rects;
  d.layer = 8;
  space.createCollider(d);
  const int n = quick ? 20000 : 400000;
  const LayerMask mask = LayerMask::bit(8);

  struct Probe {
    const char* name;
    int kind;
    float length;
  } probes[] = {
      {"raycast, mover length 0.3", 0, 0.3f}, {"raycast, length 20", 0, 20},     {"raycastAll, length 20", 1, 20},
      {"boxCast 1x1, 0.3", 2, 0.3f},          {"circleCast r0.5, 0.3", 3, 0.3f}, {"overlapBox 1x2", 4, 0},
  };
  // Result room for raycastAll, set aside before the loop so that this code allocates nothing per
  // query.
  std::array<RayHit, 8> all;
  for (const Probe& p : probes) {
    Lcg r;
    // Reseeding gives every probe the same origins and directions, so rows differ only by the
    // query and its length.
    r.s = 777;
    int hits = 0;
    Counts before = Counts::now();
    auto t0 = Clock::now();
    for (int i = 0; i < n; ++i) {
      Vec2 o{r.range(0, 400), r.range(0, 100)};
      Vec2 dir = rotate({1, 0}, r.range(0, 360));
      switch (p.kind) {
        case 0:
          hits += space.raycast(o, dir, p.length, mask).hit;
          break;
        case 1:
          // Counts queries that found something, not colliders: three results still add one, which
          // keeps the hit percentage at 100 or below.
          hits += space.raycastAll(o, dir, p.length, mask, all) > 0;
          break;
        case 2:
          hits += space.boxCast(o, {1, 1}, 0, dir, p.length, mask).hit;
          break;
        case 3:
          hits += space.circleCast(o, 0.5f, dir, p.length, mask).hit;
          break;
        default:
          // The direction goes unused here, but it is still drawn above so that the origins stay
          // in step with the other probes.
          hits += space.overlapBox(o, {1, 2}, 0, mask).hit;
          break;
      }
    }
    auto t1 = Clock::now();
    // Read before printf, whose own allocations would otherwise be counted. The same order is kept
    // in the other benchmarks here.
    Counts used = Counts::now() - before;
    double s = seconds(t0, t1);
    std::printf("physics: %-28s %10.0f queries/s  %6.3f us each  hits %5.1f%%  allocations: new %zu, malloc %zu\n",
                p.name, n / s, s / n * 1e6, 100.0 * hits / n, used.news, used.mallocs);
  }
}

void triggers(bool quick) {
  PhysicsSpace space;
  space.setGravity({0, 0});
  std::vector<Rect> rects = levelRects();
  ColliderDef level;
  level.shape.type = ShapeType::Boxes;
  level.shape.rects = rects;
  level.layer = 8;
  space.createCollider(level);

  // Counts trigger callbacks of every phase and does nothing else, so the step's cost is hardly
  // touched by the listener.
  struct Quiet : ContactListener {
    size_t events = 0;
    void onTrigger(ContactPhase, ColliderId, ColliderId) override { ++events; }
    void onCollision(ContactPhase, ColliderId, ColliderId, const CollisionInfo&) override {}
  } listener;
  space.setListener(&listener);

  Lcg r;
  for (int i = 0; i < 1000; ++i) {  // pick-ups, zones, checkpoints
    ColliderDef z;
    z.shape.size = {r.range(0.5f, 3), r.range(0.5f, 3)};
    z.pose.position = {r.range(0, 400), r.range(0, 100)};
    z.isTrigger = true;
    space.createCollider(z);
  }
  struct Walker {
    BodyId body;
    Vec2 at, vel;
  };
  std::vector<Walker> walkers;
  for (int i = 0; i < 200; ++i) {  // the hero, enemies and shots: kinematic, moved by transform
    BodyDef bd;
    bd.type = BodyType::Kinematic;
    Walker w{{}, {r.range(0, 400), r.range(0, 100)}, rotate({4, 0}, r.range(0, 360))};
    bd.position = w.at;
    w.body = space.createBody(bd);
    ColliderDef c;
    c.shape.size = {0.8f, 1.6f};
    c.pose.position = w.at;
    c.body = w.body;
    c.layer = 11;
    space.createCollider(c);
    walkers.push_back(w);
  }
  // Moves every walker by hand, then steps the space so that it sees the new poses. At speed 4 a
  // walker covers 0.08 units per step.
  auto stepOnce = [&] {
    for (Walker& w : walkers) {
      w.at += w.vel * 0.02f;
      // The velocity flips after the move, so a walker may stand just outside for one step. The
      // next step has the same length and brings it back in.
      if (w.at.x < 0 || w.at.x > 400) w.vel.x = -w.vel.x;
      if (w.at.y < 0 || w.at.y > 100) w.vel.y = -w.vel.y;
      space.setBodyPose(w.body, w.at, 0);
    }
    space.step(0.02f);
  };
  for (int i = 0; i < 200; ++i) stepOnce();  // let pair lists and Box2D's pools reach their size

  const int steps = quick ? 200 : 3000;
  // Drops the callbacks of the warm-up steps, since the total is divided by the measured steps
  // only.
  listener.events = 0;
  Counts before = Counts::now();
  auto t0 = Clock::now();
  for (int i = 0; i < steps; ++i) stepOnce();
  auto t1 = Clock::now();
  Counts used = Counts::now() - before;
  double s = seconds(t0, t1);
  std::printf("physics: step, 1,000 triggers + 200 movers  %8.4f ms/step  %7.1f callbacks/step  live pairs %zu\n",
              s / steps * 1e3, double(listener.events) / steps, space.triggerPairCount());
  std::printf("physics: allocations per step in steady state: new %.3f, malloc %.3f\n", double(used.news) / steps,
              double(used.mallocs) / steps);
}

// Moves its object through the transform and turns it round at the map's edges, like the walkers
// above but scaled by the world's frame time.
class Walk : public Component {
  FQ_COMPONENT(Walk, Component)
 public:
  Vec2 vel{3, 0};
  void update() override {
    Vec2 p = transform().position2() + vel * time().deltaTime;
    if (p.x < 0 || p.x > 400) vel.x = -vel.x;
    if (p.y < 0 || p.y > 100) vel.y = -vel.y;
    transform().setPosition(p);
  }
};

void worldFrames(bool quick) {
  World world;
  PhysicsWorld& physics = PhysicsWorld::install(world);
  physics.setGravity({0, 0});
  std::vector<Rect> rects = levelRects();
  physics.createStaticBoxes("Ground", "Untagged", rects, "Level");
  Lcg r;
  for (int i = 0; i < 1000; ++i) {
    GameObject& z = world.createObject("zone");
    z.transform().setPosition(Vec2{r.range(0, 400), r.range(0, 100)});
    auto& box = z.addComponent<BoxCollider2D>();
    box.size = {r.range(0.5f, 3), r.range(0.5f, 3)};
    box.isTrigger = true;
  }
  // The first 1,000 movers are body-sized and on layer 10; the other 300 are small shots on layer
  // 0. All move at speed 3 in a random direction.
  for (int i = 0; i < 1300; ++i) {
    GameObject& m = world.createObject(i < 1000 ? "enemy" : "shot");
    m.setLayer(i < 1000 ? 10 : 0);
    m.transform().setPosition(Vec2{r.range(0, 400), r.range(0, 100)});
    m.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
    m.addComponent<BoxCollider2D>().size = i < 1000 ? Vec2{0.8f, 1.6f} : Vec2{0.3f, 0.1f};
    m.addComponent<Walk>().vel = rotate({3, 0}, r.range(0, 360));
  }
  // Unmeasured frames, so that the work of starting 2,300 new objects stays out of the figures.
  for (int i = 0; i < 120; ++i) world.step();
  const int frames = quick ? 60 : 600;
  Counts before = Counts::now();
  auto t0 = Clock::now();
  for (int i = 0; i < frames; ++i) world.step();
  auto t1 = Clock::now();
  Counts used = Counts::now() - before;
  double s = seconds(t0, t1);
  std::printf(
      "physics: world frame, 1,300 kinematic movers + 1,000 zones  %8.4f ms/frame  allocations/frame: new %.2f, "
      "malloc %.2f\n",
      s / frames * 1e3, double(used.news) / frames, double(used.mallocs) / frames);
  // Runs after the frame totals were taken, so it doesn't disturb them. No world step comes
  // between these calls, so no Walk moves anything from one to the next.
  std::printf("physics: (of which syncTransforms alone: %.4f ms)\n", [&] {
    auto a = Clock::now();
    for (int i = 0; i < 100; ++i) physics.syncTransforms();
    return seconds(a, Clock::now()) / 100 * 1e3;
  }());
}

}  // namespace
FQ_REGISTER(Walk) {}
}  // namespace fq

int main() {
  fq::log::setEcho(false);
  // Only the variable's presence counts: even FQ_BENCH_QUICK=0 selects the short run.
  bool quick = std::getenv("FQ_BENCH_QUICK") != nullptr;
  fq::queries(quick);
  fq::triggers(quick);
  fq::worldFrames(quick);
  return 0;
}
