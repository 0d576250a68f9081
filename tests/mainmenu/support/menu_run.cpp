#include "mainmenu/support/menu_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <random>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/platform/app_events.h"
#include "engine/ui/ui_widgets.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/global_value.h"

namespace fq::test {

MenuRun::MenuRun(const std::filesystem::path& data, std::string scene, std::string lang) {
  // A new program start: the statics begin as in a fresh process.
  GlobalValue::ResetRunTimeValues();
  GameBridge::savesData = SaveRecord{};
  GameBridge::EnvironmentData = BridgeEnvironmentData{};
  appEvents().reset();
  log::setEcho(false);
  log::clearRecent();
  RunOptions o;
  o.headless = true;
  o.scene = std::move(scene);
  o.dataDir = data.string();
  o.lang = std::move(lang);
  runner_ = std::make_unique<Runner>(o);
  std::string error;
  if (!runner_->setup(error)) throw std::runtime_error("setup: " + error);
}

MenuRun::~MenuRun() {
  runner_->finish();
  runner_.reset();
}

void MenuRun::step(int frames) {
  for (int i = 0; i < frames; ++i) runner_->stepFrame();
}

void MenuRun::reopenMenu() {
  std::string error;
  if (!world().loadSceneNow("MainMenu", &error)) throw std::runtime_error("MainMenu: " + error);
  step();
}

GameObject* MenuRun::find(const std::string& path) {
  GameObject* o = world().find("MainMenuCanvas");
  size_t at = 0;
  while (o && at < path.size()) {
    const size_t slash = path.find('/', at);
    const std::string part = path.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
    GameObject* next = nullptr;
    for (Transform* c : o->transform().children())
      if (c->gameObject().name() == part) next = &c->gameObject();
    o = next;
    at = slash == std::string::npos ? path.size() : slash + 1;
  }
  return o;
}

void MenuRun::tap(Key key) {
  input().setKey(key, true);
  step();
  input().setKey(key, false);
  step(2);
}

void MenuRun::tap(GamepadButton button) {
  input().setScriptedButton(button, true);
  step();
  input().setScriptedButton(button, false);
  step(2);
}

void MenuRun::click(const std::string& path) {
  UiButton* b = get<UiButton>(path);
  ASSERT_NE(b, nullptr) << path;
  b->click();
}

std::string levelPath(int n) { return "Levels/Strip/Page" + std::to_string((n - 1) / 6 + 1) + "/" + std::to_string(n); }

}  // namespace fq::test
