#pragma once
// The harness of the suites that play a small level built in code (pick-ups, runs, menus): a world
// with input, null audio and its save side in a temporary folder, the game's run state reset
// before the world is made and after it is gone, the suite's scenes, and frames stepped one at a
// time. Each suite's own level (PickupLevel, RunLevel, MenuLevel) fills the scenes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/temp_folder.h"
#include "engine/core/world.h"

namespace fq::test {

struct TestLevelSetup {
  uint64_t seed = 1;
  bool physics = true;
  bool ui = false;  // the UI system, fed by the world's input
};

class TestLevel {
 public:
  explicit TestLevel(const TestLevelSetup& setup);
  ~TestLevel();
  TestLevel(const TestLevel&) = delete;
  TestLevel& operator=(const TestLevel&) = delete;

  World& world() const { return *world_; }
  // A scene of the build; `build` places its objects.
  void addScene(const std::string& name, std::function<void(World&)> build);
  // Loads a scene now; a failed load fails the test.
  void load(const std::string& name);
  void frames(int n);
  // Plays of a sound (by its path, e.g. "sounds/time_less.sfx.json") since the world was made.
  size_t plays(const std::string& clip) const;

 private:
  TempFolder folder_;  // outlives the world: the save side writes into it as the world goes
  std::unique_ptr<World> world_;
};

}  // namespace fq::test
