/*
 * Builds the scenes the menu tests run in, with panels, buttons and texts made in code instead of
 * loaded from content. The constructor registers a builder for each scene and then loads the
 * chosen one; a level's builder runs again when that level is loaded again, so pointers into the
 * old objects must not be kept across a restart. For that reason button() and text() look their
 * object up anew through MenuManager::Instance at each call.
 */
#include "menu/support/menu_level.h"

#include "engine/audio/audio_source.h"
#include "engine/ui/ui_system.h"
#include "game/flow/level_manager.h"
#include "game/flow/sound_manager.h"
#include "game/menu/game_mode.h"
#include "game/persistence/global_value.h"

namespace fq::menutest {

FQ_REGISTER(PlayProbe) {}

// Overwrites on each call, so playFrame holds the latest start; it stays -1 until play has begun
// once.
void PlayProbe::IPlay() { playFrame = world().time().frameCount; }

namespace {

GameObject& panel(World& w, GameObject& parent, const char* name) {
  GameObject& p = w.createObject(name, &parent);
  p.addComponent<UiRect>().stretch();
  return p;
}

UiButton& addButton(World& w, GameObject& parent, const char* name, float x, bool navigable = true) {
  GameObject& o = w.createObject(name, &parent);
  UiRect& r = o.addComponent<UiRect>();
  r.setAnchoredPosition({x, 0});
  o.addComponent<UiImage>();
  UiButton& b = o.addComponent<UiButton>();
  b.navigable = navigable;
  return b;
}

UiText& addText(World& w, GameObject& parent, const char* name) {
  GameObject& o = w.createObject(name, &parent);
  o.addComponent<UiRect>();
  return o.addComponent<UiText>();
}

// Object names matter as much as the pointers handed to the manager: tests reach widgets by path
// below the root, such as "GamePause/Resume", so after a rename button() returns null.
void buildLevel(World& w, const MenuOptions& o) {
  if (o.totalLevel > 0) w.createObject("GameMode").addComponent<GameMode>().totalLevel = o.totalLevel;
  w.createObject("GameManager").addComponent<GameManager>();
  w.createObject("LevelManager").addComponent<LevelManager>().useTimer = false;
  w.createObject("Sound").addComponent<SoundManager>();
  w.createObject("Probe").addComponent<PlayProbe>();

  GameObject& root = w.createObject("MenuManager");
  root.addComponent<Canvas>().sortOrder = 20;
  MenuManager& m = root.addComponent<MenuManager>();

  GameObject& start = panel(w, root, "Startmenu");
  m.levelName = &addText(w, start, "LevelName");
  m.Startmenu = &start;

  GameObject& gui = panel(w, root, "GUI");
  addButton(w, gui, "Pause", 500, false);
  m.GUI = &gui;

  GameObject& over = panel(w, root, "Gameover");
  GameOverUI& gou = over.addComponent<GameOverUI>();
  gou.rewardTxt = &addText(w, over, "Reward");
  gou.noteText = &addText(w, over, "Note");
  addButton(w, over, "Video", -200);
  addButton(w, over, "Restart", 0);
  addButton(w, over, "Home", 200);
  m.Gameover = &over;
  over.setActive(false);

  GameObject& fin = panel(w, root, "GameFinish");
  MainMenu_GameSuccess& s = fin.addComponent<MainMenu_GameSuccess>();
  s.score = &addText(w, fin, "Score");
  s.collectedCoins = &addText(w, fin, "Collected");
  s.totalCoin = &addText(w, fin, "Total");
  s.NextBut = &addButton(w, fin, "Next", 200).gameObject();
  addButton(w, fin, "Home", -200);
  // The three stars share one name, so a path cannot tell them apart; the success panel knows each
  // by its pointer.
  for (auto* star : {&s.Star1, &s.Star2, &s.Star3}) *star = &w.createObject("Star", &fin);
  m.GameFinish = &fin;
  fin.setActive(false);

  GameObject& pause = panel(w, root, "GamePause");
  addButton(w, pause, "Home", -200);
  m.pauseDefault = &addButton(w, pause, "Resume", 0);
  m.GamePause = &pause;

  GameObject& loading = panel(w, root, "LoadingScreen");
  GameObject& sl = w.createObject("Slider", &loading);
  sl.addComponent<UiRect>();
  m.slider = &sl.addComponent<UiSlider>();
  m.progressText = &addText(w, loading, "Progress");
  m.LoadingScreen = &loading;

  GameObject& black = w.createObject("BlackScreen", &root);
  m.blackScreen = &black.addComponent<BlackScreen>();
}

}  // namespace

MenuLevel::MenuLevel(const MenuOptions& o) : level_({.seed = 3, .physics = false, .ui = true}) {
  World& w = level_.world();
  // Lives and levelPlaying are set before the load below, so the first scene already starts with
  // them.
  GlobalValue::SavedLives(o.lives);

  auto add = [&](const std::string& name, bool level) {
    // The options are copied into the builder because it also runs at later loads, when the
    // constructor's argument, often a temporary, is gone.
    level_.addScene(name, [o, level](World& world) {
      if (level)
        buildLevel(world, o);
      else
        world.createObject("Menu");
    });
  };
  add("MainMenu", false);
  add("Tutorial", true);
  for (int n : o.levels) add("Level " + std::to_string(n), true);
  // The handler holds this object's address, so a MenuLevel has to stay where it was made.
  w.sceneLoaded.subscribe(nullptr, [this](const SceneInfo&) { ++loads_; });
  GlobalValue::levelPlaying = o.levelPlaying;
  level_.load(o.scene);
  // The load just above has been counted too; starting over at 0 makes sceneLoads() tell only the
  // loads a test causes.
  loads_ = 0;
}

MenuLevel::~MenuLevel() = default;

UiSelectable* MenuLevel::selected() const {
  UiSystem* ui = uiSystemOf(level_.world());
  return ui ? ui->selected() : nullptr;
}

UiButton* MenuLevel::button(const std::string& path) const {
  Transform* t = MenuManager::Instance ? MenuManager::Instance->transform().find(path) : nullptr;
  return t ? t->gameObject().getComponent<UiButton>() : nullptr;
}

UiText* MenuLevel::text(const std::string& path) const {
  Transform* t = MenuManager::Instance ? MenuManager::Instance->transform().find(path) : nullptr;
  return t ? t->gameObject().getComponent<UiText>() : nullptr;
}

// A fixed count, not a wait for GameState::Playing: should the start sequence grow past 95 frames,
// callers would go on too early.
void MenuLevel::startPlay() { frames(95); }

}  // namespace fq::menutest
