#include "shop/support/shop_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/platform/app_events.h"
#include "engine/ui/ui_widgets.h"
#include "game/flow/game_manager.h"
#include "game/menu/menu_manager.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/global_value.h"
#include "game/player/player.h"

namespace fq::test {

ShopRun::ShopRun(const std::filesystem::path& data, std::string scene, std::string ads) {
  // A new program start: the statics begin as in a fresh process.
  GlobalValue::ResetRunTimeValues();
  GameBridge::savesData = SaveRecord{};
  GameBridge::EnvironmentData = BridgeEnvironmentData{};
  appEvents().reset();
  log::setEcho(std::getenv("FQ_TEST_ECHO") != nullptr);
  log::clearRecent();
  RunOptions o;
  o.headless = true;
  o.scene = std::move(scene);
  o.dataDir = data.string();
  o.lang = "en";
  o.extra.emplace("ads", std::move(ads));
  o.extra.emplace("ad-delay", std::string(1, '0'));
  runner_ = std::make_unique<Runner>(o);
  std::string error;
  if (!runner_->setup(error)) throw std::runtime_error("setup: " + error);
  step();
}

ShopRun::~ShopRun() {
  runner_->finish();
  runner_.reset();
}

void ShopRun::step(int frames) {
  for (int i = 0; i < frames; ++i) runner_->stepFrame();
}

void ShopRun::load(const std::string& scene) {
  std::string error;
  if (!world().loadSceneNow(scene, &error)) throw std::runtime_error(scene + ": " + error);
  step();
}

void ShopRun::startLevel(const std::string& level) {
  load(level);
  // The start screen hands over after three half-second steps.
  for (int i = 0; i < 240; ++i) {
    step();
    GameManager* gm = GameManager::Instance.get();
    if (gm && gm->Player && gm->Player->isPlaying) return;
  }
  throw std::runtime_error(level + ": play did not start");
}

GameObject* ShopRun::find(const std::string& path) {
  const size_t first = path.find('/');
  GameObject* o = world().find(path.substr(0, first));
  size_t at = first == std::string::npos ? path.size() : first + 1;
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

void ShopRun::click(const std::string& path) {
  UiButton* b = get<UiButton>(path);
  ASSERT_NE(b, nullptr) << path;
  b->click();
  step();
}

void ShopRun::tap(Key key) {
  input().setKey(key, true);
  step();
  input().setKey(key, false);
  step(2);
}

void ShopRun::tap(GamepadButton button) {
  input().setScriptedButton(button, true);
  step();
  input().setScriptedButton(button, false);
  step(2);
}

void ShopRun::openShopFromMenu() {
  click("MainMenuCanvas/Home/ShopBut");
  step();
}

}  // namespace fq::test
