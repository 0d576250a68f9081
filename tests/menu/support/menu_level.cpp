#include "menu/support/menu_level.h"

#include <unistd.h>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/runner.h"
#include "engine/ui/ui_system.h"
#include "game/flow/level_manager.h"
#include "game/flow/sound_manager.h"
#include "game/menu/game_mode.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/global_value.h"
#include "game/persistence/persistence_subsystem.h"
#include "game/run_state.h"

namespace fq::menutest {

FQ_REGISTER(PlayProbe) {}

void PlayProbe::IPlay() { playFrame = world().time().frameCount; }

namespace {

int runCounter = 0;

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

MenuLevel::MenuLevel(const MenuOptions& o) {
  folder_ = std::filesystem::temp_directory_path() /
            ("fq_menu_" + std::to_string(::getpid()) + "_" + std::to_string(++runCounter));
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  log::setEcho(false);
  log::clearRecent();
  resetRunState();
  world_ = std::make_unique<World>(3);
  World& w = *world_;
  auto& input = w.addSubsystem(std::make_unique<InputSubsystem>());
  w.addSubsystem(std::make_unique<UiSystem>()).setInput(&input.input);
  AudioSubsystem::installNull(w);
  PersistenceSubsystem::install(w, folder_);
  GlobalValue::SavedLives(o.lives);

  auto add = [&](const std::string& name, bool level) {
    SceneDef def;
    def.name = name;
    def.build = [o, level](World& world, const std::shared_ptr<void>&, std::string&) {
      if (level)
        buildLevel(world, o);
      else
        world.createObject("Menu");
      return true;
    };
    w.scenes().add(def);
  };
  add("MainMenu", false);
  add("Tutorial", true);
  for (int n : o.levels) add("Level " + std::to_string(n), true);
  w.sceneLoaded.subscribe(nullptr, [this](const SceneInfo&) { ++loads_; });
  GlobalValue::levelPlaying = o.levelPlaying;
  std::string err;
  EXPECT_TRUE(w.loadSceneNow(o.scene, &err)) << err;
  loads_ = 0;
}

MenuLevel::~MenuLevel() {
  world_.reset();
  resetRunState();
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

UiSelectable* MenuLevel::selected() const {
  UiSystem* ui = uiSystemOf(*world_);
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

void MenuLevel::frames(int n) {
  for (int i = 0; i < n; ++i) world_->step();
}

void MenuLevel::startPlay() { frames(95); }

}  // namespace fq::menutest
