/*
 * Starts a game run on a given folder and scene, and reaches the menu's objects by their path
 * below MainMenuCanvas.
 */
#include "mainmenu/support/menu_run.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/ui_widgets.h"

namespace fq::test {

namespace {
RunOptions menuOptions(const std::filesystem::path& data, std::string scene, std::string lang) {
  RunOptions o;
  o.scene = std::move(scene);
  o.dataDir = data.string();
  o.lang = std::move(lang);
  return o;
}
}  // namespace

MenuRun::MenuRun(const std::filesystem::path& data, std::string scene, std::string lang)
    : GameRun(menuOptions(data, std::move(scene), std::move(lang))) {}

void MenuRun::reopenMenu() {
  std::string error;
  if (!world().loadSceneNow("MainMenu", &error)) throw std::runtime_error("MainMenu: " + error);
  step();
}

GameObject* MenuRun::find(const std::string& path) { return below(world().find("MainMenuCanvas"), path); }

void MenuRun::click(const std::string& path) {
  UiButton* b = get<UiButton>(path);
  // ASSERT_NE leaves only click: the calling test is marked failed but runs on.
  ASSERT_NE(b, nullptr) << path;
  b->click();
}

// Integer division groups the levels by six: 6 gives 5 / 6 + 1 = page 1, and 7 gives 6 / 6 + 1 =
// page 2.
std::string levelPath(int n) { return "Levels/Strip/Page" + std::to_string((n - 1) / 6 + 1) + "/" + std::to_string(n); }

}  // namespace fq::test
