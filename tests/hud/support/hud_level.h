#pragma once
// A tiny level for the status display: ground, a hero, the game and level managers, a canvas with
// the in-level GUI panel, and the shipped HUD template nested inside it as the menu nests it.
#include <optional>
#include <string>

#include "common/run_state_scope.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widgets.h"
#include "flow/support/level_fixture.h"
#include "game/flow/level_manager.h"
#include "game/flow/level_map_type.h"
#include "game/input/blood_screen_ui.h"
#include "game/menu/menu_gui.h"

namespace fq::hudtest {

struct HudOptions {
  bool useTimer = true;
  int maxHealth = 1000;
  std::optional<LevelMapType::LEVELTYPE> levelType;  // unset: no LevelMapType in the scene
  Vec2 screen{1280, 720};
};

struct HudLevel {
  test::RunStateScope runState;  // first: the reset runs before the world is built, after it is gone
  fq::testing::Level lv;
  UiSystem& ui;
  GameManager* gm = nullptr;
  LevelManager* lm = nullptr;
  GameObject* gui = nullptr;  // the menu's panel the HUD sits in
  GameObject* hud = nullptr;
  Menu_GUI* display = nullptr;
  BloodScreenUI* bloodScreen = nullptr;

  explicit HudLevel(const HudOptions& o = {});

  Player* hero() const { return lv.hero(); }
  void frames(int n) { lv.frames(n); }
  // Past the 1.5 s start: the state is Playing and the hero takes hits.
  void startPlay() { lv.seconds(2); }

  GameObject* child(const std::string& path) const;
  UiText* text(const std::string& path) const;
  UiImage* image(const std::string& path) const;
  float alpha() const;  // the display's own canvas group
};

}  // namespace fq::hudtest
