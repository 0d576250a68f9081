#pragma once
// A small level for the menu suite: a world with input, UI, null audio and a preference store in
// its own folder; scenes "MainMenu", "Tutorial" and "Level n" for the numbers asked for, each level
// holding the game manager, the level manager, the sound manager and a MenuManager whose panels
// are built in code (one default button per panel, the GUI's pause button out of navigation).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/test_level.h"
#include "engine/core/world.h"
#include "engine/ui/ui_widgets.h"
#include "game/flow/game_manager.h"
#include "game/menu/black_screen.h"
#include "game/menu/game_over_ui.h"
#include "game/menu/main_menu_game_success.h"
#include "game/menu/menu_manager.h"

namespace fq::menutest {

// Notes the frame in which play began.
class PlayProbe : public Component, public IListener {
  FQ_COMPONENT(PlayProbe, Component)
 public:
  int64_t playFrame = -1;
  void IPlay() override;
};

struct MenuOptions {
  std::string scene = "Level 1";
  int levelPlaying = 1;
  int lives = 3;
  std::vector<int> levels{1, 2, 3};  // the "Level n" scenes in the build
  int totalLevel = 0;                // > 0: the level holds a GameMode with this many levels
};

class MenuLevel {
 public:
  explicit MenuLevel(const MenuOptions& o = {});
  ~MenuLevel();

  World& world() { return level_.world(); }
  MenuManager& menu() { return *MenuManager::Instance; }
  GameManager& gm() { return *GameManager::Instance; }
  GameOverUI& gameOverUI() { return *menu().Gameover->getComponent<GameOverUI>(); }
  MainMenu_GameSuccess& success() { return *menu().GameFinish->getComponent<MainMenu_GameSuccess>(); }
  UiSelectable* selected() const;
  UiButton* button(const std::string& path) const;  // below the menu object, e.g. "GamePause/Resume"
  UiText* text(const std::string& path) const;
  const std::string& scene() const { return level_.world().activeScene().name; }
  int sceneLoads() const { return loads_; }

  void frames(int n) { level_.frames(n); }
  // Steps until the start sequence has handed over (and a little more).
  void startPlay();

 private:
  test::TestLevel level_;
  int loads_ = 0;
};

}  // namespace fq::menutest
