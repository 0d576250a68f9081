/*
 * Builds a small world with null audio and a temporary save folder, in which a suite registers
 * scenes, loads them and steps frames. The constructor resets the run state before creating the
 * world, then adds the subsystems, input first because the UI is handed a pointer to it. A scene
 * must be added before load can name it.
 */
#include "common/test_level.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/backend/audio_null.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/runner.h"
#include "engine/ui/ui_system.h"
#include "game/persistence/persistence_subsystem.h"
#include "game/run_state.h"

namespace fq::test {

TestLevel::TestLevel(const TestLevelSetup& setup) {
  log::setEcho(false);
  log::clearRecent();
  resetRunState();
  world_ = std::make_unique<World>(setup.seed);
  World& w = *world_;
  auto& input = w.addSubsystem(std::make_unique<InputSubsystem>());
  if (setup.physics) PhysicsWorld::install(w);
  if (setup.ui) w.addSubsystem(std::make_unique<UiSystem>()).setInput(&input.input);
  AudioSubsystem::installNull(w);
  PersistenceSubsystem::install(w, folder_.path());
}

TestLevel::~TestLevel() {
  world_.reset();
  resetRunState();
}

void TestLevel::addScene(const std::string& name, std::function<void(World&)> build) {
  SceneDef def;
  def.name = name;
  // The adapter ignores the shared data and error string, and reports success whatever the builder
  // did.
  def.build = [build = std::move(build)](World& world, const std::shared_ptr<void>&, std::string&) {
    build(world);
    return true;
  };
  world_->scenes().add(def);
}

void TestLevel::load(const std::string& name) {
  std::string err;
  EXPECT_TRUE(world_->loadSceneNow(name, &err)) << err;
}

void TestLevel::frames(int n) {
  for (int i = 0; i < n; ++i) world_->step();
}

size_t TestLevel::plays(const std::string& clip) const {
  auto* audio = world_->subsystem<AudioSubsystem>();
  // Zero is also the answer when the backend is not the null one.
  auto* null = audio ? dynamic_cast<NullAudioBackend*>(&audio->backend()) : nullptr;
  return null ? null->playCount(clip) : 0;
}

}  // namespace fq::test
