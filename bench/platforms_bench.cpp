// Moving platforms benchmark: 200 platforms on paths (rising, sinking, sideways, with waits and
// easing), each carrying a raycast-moved rider, and 100 saw blades on paths, stepped headless for
// N frames. Prints the milliseconds per frame and the heap allocations per frame in steady state
// (carrying passengers must allocate nothing once the lists have grown). FQ_BENCH_QUICK=1 runs
// fewer frames.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/alloc_counter.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "game/level_objects/platform_controller.h"
#include "game/level_objects/simple_pathed_moving.h"
#include "game/player/controller2d.h"

using namespace fq;

int main() {
  const bool quick = std::getenv("FQ_BENCH_QUICK") != nullptr;
  const int frames = quick ? 2000 : 20000;
  World world;
  PhysicsWorld& physics = PhysicsWorld::install(world);

  // End offsets of the paths, chosen by i % 4: up, down, sideways and diagonal.
  const Vec3 paths[] = {{0, 4, 0}, {0, -4, 0}, {5, 0, 0}, {3, 3, 0}};
  int carried = 0;
  std::vector<Controller2D*> riders;
  for (int i = 0; i < 200; ++i) {
    // A grid of 20 columns and 10 rows, 12 units apart: i = 45 lands at (60, 24). No path is
    // longer than 5, so neighbours stay clear of each other.
    const Vec2 at{static_cast<float>(i % 20) * 12, static_cast<float>(i / 20) * 12};
    // Created inactive and switched on only after the layer, collider, path and speed are set, so
    // the components start with their final values.
    GameObject& p = world.createObject("Platform", nullptr, false);
    p.setLayer(LayerMask::nameToLayer("Platform"));
    p.transform().setPosition(at);
    p.addComponent<BoxCollider2D>().size = {3, 0.5f};
    auto& pc = p.addComponent<PlatformController>();
    pc.verticalRayCount = 8;
    pc.passengerMask = LayerMask::getMask({"Player", "Enemy"});
    pc.localWaypoints = {{0, 0, 0}, paths[i % 4]};
    pc.speed = 2 + static_cast<float>(i % 3);
    pc.waitTime = (i % 5) * 0.1f;
    pc.easeAmount = static_cast<float>(i % 3);
    p.setActive(true);

    GameObject& r = world.createObject("Rider", nullptr, false);
    r.setLayer(LayerMask::nameToLayer("Enemy"));
    // Half the platform's height plus half the rider's, 0.25 + 0.5, puts the rider's feet exactly
    // on the top face.
    r.transform().setPosition(Vec2{at.x, at.y + 0.75f});
    r.addComponent<BoxCollider2D>().size = {0.6f, 1.0f};
    // The masks work in both directions: the rider collides with the Platform layer, and the
    // platform's passengerMask includes the rider's Enemy layer.
    r.addComponent<Controller2D>().collisionMask = LayerMask::getMask({"Ground", "Platform"});
    r.setActive(true);
    riders.push_back(r.getComponent<Controller2D>());
  }
  for (int i = 0; i < 100; ++i) {
    GameObject& s = world.createObject("Saw", nullptr, false);
    // A row 20 units below the lowest platforms, out of reach of their paths.
    s.transform().setPosition(Vec2{static_cast<float>(i) * 2.5f, -20});
    s.transform().setRotation(static_cast<float>(i * 13));
    auto& m = s.addComponent<SimplePathedMoving>();
    m.localWaypoints = {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}};
    m.speed = 3;
    m.cyclic = i % 2 == 0;
    m.easeAmount = 1;
    s.setActive(true);
  }
  physics.syncTransforms();

  const int warmup = 600;
  // Lets the passenger lists and other containers reach their working size before the count is
  // zeroed.
  for (int i = 0; i < warmup; ++i) world.step();
  gAllocations = 0;
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) world.step();
  auto t1 = std::chrono::steady_clock::now();
  // Copied before the reporting below, whose own allocations must not be counted.
  const long allocations = gAllocations;
  // A sample of the last frame only; it is printed but does not affect the exit code.
  for (Controller2D* r : riders) carried += r->collisions.below ? 1 : 0;
  const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
  std::printf("platforms_bench: %d frames, 200 platforms with a rider each and 100 saw blades on paths\n", frames);
  std::printf("  %.4f ms per frame (whole world step)\n", ms / frames);
  std::printf("  %.3f heap allocations per frame in steady state (%ld total)\n",
              static_cast<double>(allocations) / frames, allocations);
  std::printf("  riders grounded on their platform in the last frame: %d of 200\n", carried);
  // One allocation anywhere in the measured frames fails the run, even when the printed average
  // rounds to 0.000.
  return allocations == 0 ? 0 : 1;
}
