// Enemies benchmark: a stress level of 1000 patrolling soldiers (each casting its sight ray and
// moving through its collision mover every frame) and 300 enemy shots in flight (each testing its
// path against the ground every frame), headless. Prints the frames per second of the whole world
// step and the heap allocations per frame in steady state. FQ_BENCH_QUICK=1 runs fewer frames.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/alloc_counter.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "game/enemies/enemy_grounded.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/player/controller2d.h"
#include "game/player/player.h"
#include "game/projectiles/simple_projectile.h"

using namespace fq;

int main() {
  const bool quick = std::getenv("FQ_BENCH_QUICK") != nullptr;
  const int frames = quick ? 300 : 3000;
  const int soldiers = 1000, shots = 300;
  log::setEcho(false);
  World world;
  PhysicsWorld& physics = PhysicsWorld::install(world);
  AudioSubsystem::installNull(world);

  // Forty floors of 100 units, stacked 4 apart, 25 soldiers on each.
  for (int f = 0; f < 40; ++f) {
    Rect floor[] = {{-50, f * 4.0f - 1, 100, 1}};
    physics.createStaticBoxes("Ground", "Untagged", floor, "Floor");
  }

  GameObject& h = world.createObject("Hero");
  h.setLayer(LayerMask::nameToLayer("Player"));
  h.transform().setPosition(Vec2{-49, 0.2f});
  h.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
  h.addComponent<BoxCollider2D>().size = {0.6f, 1.0f};
  h.addComponent<Controller2D>().collisionMask = LayerMask::getMask({"Ground"});
  h.addComponent<Player>();
  world.createObject("GameManager").addComponent<GameManager>();
  world.createObject("Sound").addComponent<SoundManager>();

  const LayerMask playerMask = LayerMask::getMask({"Player"});
  for (int i = 0; i < soldiers; ++i) {
    GameObject& e = world.createObject("Soldier");
    e.setLayer(LayerMask::nameToLayer("Enemy"));
    auto& box = e.addComponent<BoxCollider2D>();
    box.size = {0.7f, 1.4f};
    box.isTrigger = true;
    e.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
    auto& mover = e.addComponent<Controller2D>();
    mover.collisionMask = mover.collisionMaskHorizontal = LayerMask::getMask({"Ground"});
    auto& s = e.addComponent<EnemyGrounded>();
    s.attackType = WeaponsType::Range;
    s.playerLayer = playerMask;
    s.patrolLimitLeft = 1.5f;
    s.patrolLimitRight = 1.5f;
    e.transform().setPosition(Vec2{-45.0f + (i % 25) * 3.8f, (i / 25) * 4.0f + 0.3f});
  }
  for (int i = 0; i < shots; ++i) {
    // Built inactive so that its authored lifetime is read after it is set.
    GameObject& b = world.createObject("Shot", nullptr, false);
    auto& p = b.addComponent<SimpleProjectile>();
    p.Speed = 0.5f;
    p.LayerCollision = LayerMask::getMask({"Ground"});
    p.timeToLive = 1e6f;
    b.transform().setPosition(Vec2{-45.0f + (i % 30) * 3.0f, (i / 30) * 4.0f + 2.0f});
    b.setActive(true);
    p.Initialize(&h, Vec2{i % 2 ? 1.0f : -1.0f, 0}, Vec2{}, false, false, 0.0f);
  }

  world.step();
  world.step();
  GameManager::Instance->StartGame();
  const int warmup = 300;
  for (int i = 0; i < warmup; ++i) world.step();

  gAllocations = 0;
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) world.step();
  auto t1 = std::chrono::steady_clock::now();
  const long allocations = gAllocations;
  const double s = std::chrono::duration<double>(t1 - t0).count();

  int walking = 0, flying = 0;
  world.forEachObject([&](GameObject& o) {
    if (const auto* e = o.getComponent<EnemyGrounded>(); e && e->isPlaying) ++walking;
    if (const auto* p = o.getComponent<SimpleProjectile>(); p && !p->ended()) ++flying;
  });
  std::printf("enemies_bench: %d soldiers patrolling, %d shots flying, %d frames headless\n", soldiers, shots, frames);
  std::printf("  %.1f frames per second (%.3f ms per frame, whole world step)\n", frames / s, s * 1000 / frames);
  std::printf("  %.3f heap allocations per frame in steady state (%ld total)\n",
              static_cast<double>(allocations) / frames, allocations);
  std::printf("  at the end: %d soldiers walking, %d shots in flight\n", walking, flying);
  return allocations == 0 ? 0 : 1;
}
