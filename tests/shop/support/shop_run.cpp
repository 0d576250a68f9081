/*
 * Starts the game on a caller's data folder and drives it by scene loads, object paths and button
 * clicks. The constructor, a load and a click each end in a step, so what they caused has had a
 * frame to run before the test looks. A failed load or a level that never starts throws, while a
 * missing button is a gtest failure.
 */
#include "shop/support/shop_run.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/ui_widgets.h"
#include "game/flow/game_manager.h"
#include "game/menu/menu_manager.h"
#include "game/player/player.h"

namespace fq::test {

namespace {
RunOptions shopOptions(const std::filesystem::path& data, std::string scene, std::string ads) {
  RunOptions o;
  o.scene = std::move(scene);
  o.dataDir = data.string();
  o.lang = "en";
  o.extra.emplace("ads", std::move(ads));
  o.extra.emplace("ad-delay", std::string(1, '0'));
  return o;
}
}  // namespace

ShopRun::ShopRun(const std::filesystem::path& data, std::string scene, std::string ads)
    : GameRun(shopOptions(data, std::move(scene), std::move(ads))) {
  step();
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
    // Fetched anew after each step and tested for null, since neither has to exist yet while the
    // level starts.
    if (gm && gm->Player && gm->Player->isPlaying) return;
  }
  throw std::runtime_error(level + ": play did not start");
}

GameObject* ShopRun::find(const std::string& path) {
  const size_t first = path.find('/');
  GameObject* root = world().find(path.substr(0, first));
  return first == std::string::npos ? root : below(root, std::string_view(path).substr(first + 1));
}

void ShopRun::click(const std::string& path) {
  UiButton* b = get<UiButton>(path);
  // A fatal assertion returns from this function alone, so the calling test carries on.
  ASSERT_NE(b, nullptr) << path;
  b->click();
  step();
}

void ShopRun::openShopFromMenu() {
  click("MainMenuCanvas/Home/ShopBut");
  step();
}

}  // namespace fq::test
