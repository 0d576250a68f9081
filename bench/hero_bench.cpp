// Hero benchmark: the hero runs back and forth over a floor with 30 and 45 degree hills for N
// frames, headless, driven through its public actions as the input router drives it. Prints the
// milliseconds per frame and the heap allocations per frame in steady state (the hero's frame and
// its move must allocate nothing). FQ_BENCH_QUICK=1 runs fewer frames.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "bench/alloc_counter.h"
#include "bench/bench_report.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "game/player/controller2d.h"
#include "game/player/player.h"

using namespace fq;

int main() {
  const bool quick = std::getenv("FQ_BENCH_QUICK") != nullptr;
  const int frames = quick ? 3000 : 30000;
  World world;
  PhysicsWorld& physics = PhysicsWorld::install(world);

  Rect floor[] = {{-60, -1, 120, 1}};
  physics.createStaticBoxes("Ground", "Untagged", floor, "Floor");
  for (float x0 : {-40.0f, -10.0f, 20.0f}) {
    const float r30 = 1 / std::tan(30 * kDeg2Rad);
    Vec2 hill30[] = {{x0, 0}, {x0 + 2 * r30, 2}, {x0 + 2 * r30 + 3, 2}, {x0 + 4 * r30 + 3, 0}};
    physics.createStaticPolygon("Ground", "Untagged", hill30, "Hill 30");
    Vec2 hill45[] = {{x0 + 12, 0}, {x0 + 13.5f, 1.5f}, {x0 + 15, 0}};
    physics.createStaticPolygon("Ground", "Untagged", hill45, "Hill 45");
  }

  GameObject& o = world.createObject("Hero", nullptr, false);
  o.setLayer(LayerMask::nameToLayer("Player"));
  o.transform().setPosition(Vec2{0, 0.5f});
  o.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
  o.addComponent<BoxCollider2D>().size = {0.6f, 1.0f};
  o.addComponent<Controller2D>().collisionMask = LayerMask::getMask({"Ground", "Platform"});
  Player& hero = o.addComponent<Player>();
  o.setActive(true);
  hero.isPlaying = true;

  bool right = true;
  auto drive = [&](int frame) {
    float x = hero.transform().position2().x;
    if (right && x > 50) right = false;
    if (!right && x < -50) right = true;
    right ? hero.MoveRight() : hero.MoveLeft();
    if (frame % 97 == 0) hero.Jump();
    if (frame % 97 == 20) hero.JumpOff();
  };

  const int warmup = 600;
  for (int i = 0; i < warmup; ++i) {
    drive(i);
    world.step();
  }
  gAllocations = 0;
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    drive(warmup + i);
    world.step();
  }
  auto t1 = std::chrono::steady_clock::now();
  const size_t allocations = gAllocations;
  const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
  std::printf("hero_bench: %d frames, hero running over a floor with 30 and 45 degree hills\n", frames);
  std::printf("  %.4f ms per frame (whole world step)\n", ms / frames);
  std::printf("  %.3f heap allocations per frame in steady state (%zu total)\n",
              static_cast<double>(allocations) / frames, allocations);
  std::printf("  hero ended at x %.2f, grounded %d\n", hero.transform().position2().x, hero.isGrounded() ? 1 : 0);
  fq::bench::Report report("hero");
  report.figure("frame_ms", ms / frames);
  report.budget("allocs_per_frame", static_cast<double>(allocations) / frames, 0);
  return report.finish();
}
