// Status display benchmark: the HUD template nested in a canvas over a small level, its per-frame
// rewrite (counters that change every frame, lives or "MAX", the health bar, indicators, portrait)
// and the hit-flash watch, called directly for N frames after a warm-up. Prints the microseconds
// per frame and the heap allocations per frame in steady state (the display must allocate
// nothing). FQ_BENCH_QUICK=1 runs fewer frames.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "bench/alloc_counter.h"
#include "bench/bench_report.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/runner.h"
#include "engine/ui/ui_system.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/localization/localization.h"
#include "game/menu/menu_gui.h"
#include "game/persistence/global_value.h"
#include "game/persistence/persistence_subsystem.h"
#include "game/player/controller2d.h"
#include "game/player/player.h"

using namespace fq;

int main() {
  const bool quick = std::getenv("FQ_BENCH_QUICK") != nullptr;
  const int frames = quick ? 20000 : 200000;
  log::setEcho(false);
  World world;
  world.addSubsystem(std::make_unique<InputSubsystem>());
  world.addSubsystem(std::make_unique<UiSystem>());
  PhysicsWorld::install(world);
  AudioSubsystem::installNull(world);
  PersistenceSubsystem::install(world, {});
  Localization::SetTextDirectory(std::filesystem::path(FQ_CONTENT_DIR) / "text");
  std::string err;
  if (!world.templates().loadFile(std::string(FQ_CONTENT_DIR) + "/templates/HUD.json", err)) {
    std::printf("hud_bench: %s\n", err.c_str());
    return 2;
  }
  GameObject* hud = nullptr;
  {
    World::ActivationBatch batch(world);
    GameObject& hero = world.createObject("Hero");
    hero.addComponent<BoxCollider2D>().size = {0.8f, 1.2f};
    hero.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
    hero.addComponent<Controller2D>();
    hero.addComponent<Player>();
    world.createObject("GameManager").addComponent<GameManager>();
    world.createObject("LevelManager").addComponent<LevelManager>();
    GameObject& canvas = world.createObject("Canvas");
    canvas.addComponent<Canvas>();
    SpawnParams at;
    at.parent = &canvas;
    hud = world.instantiate("HUD", at, &err);
  }
  if (!hud) {
    std::printf("hud_bench: %s\n", err.c_str());
    return 2;
  }
  for (int i = 0; i < 180; ++i) world.step();
  Menu_GUI& display = *hud->getComponent<Menu_GUI>();
  GameManager& gm = *GameManager::Instance;
  LevelManager& lm = *LevelManager::Instance;
  GlobalValue::SavedLives(3);

  auto frame = [&](int i) {
    gm.Point = i * 7;
    gm.Coin = i % 150;
    lm.currentTimer = 300 - i % 300;
    gm.isHasKey = true;  // showing or hiding an indicator is an event (activation allocates), not a frame
    GlobalValue::levelPlaying = (i / 600) % 2 == 0 ? -1 : 1;
    display.update();
  };
  for (int i = 0; i < 2000; ++i) frame(i);  // texts reach their widest
  gAllocations = 0;
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) frame(i);
  auto t1 = std::chrono::steady_clock::now();
  const long allocations = gAllocations;
  const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
  std::printf("hud_bench: %d frames of the status display with counters changing every frame\n", frames);
  std::printf("  %.3f us per frame (Menu_GUI update)\n", us / frames);
  std::printf("  %.3f heap allocations per frame in steady state (%ld total)\n",
              static_cast<double>(allocations) / frames, allocations);
  fq::bench::Report report("hud");
  report.figure("frame_us", us / frames);
  report.budget("allocs_per_frame", static_cast<double>(allocations) / frames, 0);
  return report.finish();
}
