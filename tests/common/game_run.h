#pragma once
// The whole game run headless the way the executable runs it, for tests that drive scenes through
// the real start-up, input and UI: a new program start (the game's statics as in a fresh process),
// frames stepped one at a time, keys and gamepad buttons tapped, objects found by path.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/input/input.h"
#include "engine/scene/runner.h"

namespace fq::test {

class GameRun {
 public:
  // Throws std::runtime_error when the run cannot start. The log is quiet unless FQ_TEST_ECHO is set.
  explicit GameRun(RunOptions options);
  virtual ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  World& world() { return runner_->world(); }
  Input& input() { return runner_->input().input; }
  void step(int frames = 1);
  // Presses and lets go of a key over two frames, then steps one more.
  void tap(Key key);
  void tap(GamepadButton button);
  // The object at `path` below `root` ("Board/Items/Lives"); null when any part is missing.
  static GameObject* below(GameObject* root, std::string_view path);

 private:
  std::unique_ptr<Runner> runner_;
};

}  // namespace fq::test
