/*
 * Wraps a headless Runner for tests, from a reset of the game's global state through set-up and
 * single frames to an orderly shutdown. Taps write to the runner's input, and the frames stepped
 * in between let the game see each change.
 */
#include "common/game_run.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/app_events.h"
#include "game/run_state.h"
#include "game/world_setups.h"

namespace fq::test {

GameRun::GameRun(RunOptions options) {
  // A new program start: the statics begin as in a fresh process.
  resetRunState();
  appEvents().reset();
  log::setEcho(std::getenv("FQ_TEST_ECHO") != nullptr);
  log::clearRecent();
  options.headless = true;
  runner_ = std::make_unique<Runner>(std::move(options));
  std::string error;
  if (!runner_->setup(worldSetups(), error)) throw std::runtime_error("setup: " + error);
}

GameRun::~GameRun() {
  // The runner goes before the reset, because run state may be cleared only once the world is
  // gone.
  runner_->finish();
  runner_.reset();
  resetRunState();
}

void GameRun::step(int frames) {
  for (int i = 0; i < frames; ++i) runner_->stepFrame();
}

void GameRun::tap(Key key) {
  input().setKey(key, true);
  step();
  input().setKey(key, false);
  step(2);
}

void GameRun::tap(GamepadButton button) {
  input().setScriptedButton(button, true);
  step();
  input().setScriptedButton(button, false);
  step(2);
}

GameObject* GameRun::below(GameObject* root, std::string_view path) {
  if (!root) return nullptr;
  Transform* t = root->transform().find(path);
  return t ? &t->gameObject() : nullptr;
}

}  // namespace fq::test
