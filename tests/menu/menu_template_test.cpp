// The shipped MenuManager template in a level made of the shipped managers: every reference is
// wired, the HUD sits in the GUI, and the keyboard alone pauses, moves between the pause panel's
// buttons and resumes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_system.h"
#include "engine/scene/runner.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widgets.h"
#include "game/flow/game_manager.h"
#include "game/menu/black_screen.h"
#include "game/menu/game_over_ui.h"
#include "game/menu/main_menu_game_success.h"
#include "game/menu/menu_manager.h"
#include "game/persistence/global_value.h"
#include "game/persistence/persistence_subsystem.h"
#include "game/run_state.h"

namespace fq {
namespace {

// Builds a small world by hand from the shipped templates and checks the menu inside it. SetUp
// installs the subsystems, then loads a scene that consists of six manager templates, and the
// tests reach the result through the MenuManager singleton. One test inspects the wiring as it
// stands straight after the load; the other plays by key taps alone, each of which steps the world
// twice. The world owns everything except the temporary folder and the global run state, which
// TearDown puts back.
struct ShippedMenu : ::testing::Test {
  std::filesystem::path folder;
  std::unique_ptr<World> world;
  // Not owned: it points into the world's subsystem list and is valid only until the world is
  // reset.
  InputSubsystem* input = nullptr;

  void SetUp() override {
    log::setEcho(false);
    log::clearRecent();
    // Run state is global and survives a world, so it is reset both before and after a test to
    // keep the tests independent of their order.
    resetRunState();
    // The process id keeps test programs that run at the same time out of each other's save
    // folder.
    folder = std::filesystem::temp_directory_path() / ("fq_menu_tpl_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    world = std::make_unique<World>(5);
    World& w = *world;
    input = &w.addSubsystem(std::make_unique<InputSubsystem>());
    PhysicsWorld::install(w);
    AudioSubsystem::installNull(w);
    w.addSubsystem(std::make_unique<RenderSystem>());
    w.addSubsystem(std::make_unique<AnimationLibrary>());
    // The UI reads the same input object that tap writes to, so the input subsystem has to exist
    // by this line.
    w.addSubsystem(std::make_unique<UiSystem>()).setInput(&input->input);
    PersistenceSubsystem::install(w, folder);
    std::vector<std::string> errors;
    ASSERT_TRUE(w.templates().loadFolder(FQ_CONTENT_DIR "/templates", errors)) << ::testing::PrintToString(errors);
    SceneDef def;
    def.name = "Level 1";
    // A template that cannot be created makes the build return false, and loadSceneNow then fails
    // the setup instead of leaving a half-built level to be tested.
    def.build = [](World& world, const std::shared_ptr<void>&, std::string&) {
      for (const char* t :
           {"GameManager", "LevelManager", "SoundManager", "ControllerInput", "TouchControls", "MenuManager"})
        if (!world.instantiate(t)) return false;
      return true;
    };
    w.scenes().add(def);
    std::string err;
    ASSERT_TRUE(w.loadSceneNow("Level 1", &err)) << err;
  }
  void TearDown() override {
    // The world goes first, while the folder its persistence was installed on still exists.
    world.reset();
    resetRunState();
    std::filesystem::remove_all(folder);
  }
  // The step after the release matters: without it, a second tap of the same key would look like
  // one long press.
  void tap(Key k) {
    input->input.setKey(k, true);
    world->step();
    input->input.setKey(k, false);
    world->step();
  }
  UiSelectable* selected() const { return uiSystemOf(*world)->selected(); }
  MenuManager& menu() { return *MenuManager::Instance; }
};

TEST_F(ShippedMenu, EveryPanelAndPartIsWired) {
  MenuManager& m = menu();
  for (auto* h : {&m.Startmenu, &m.GUI, &m.Controller, &m.Gameover, &m.GameFinish, &m.GamePause, &m.LoadingScreen,
                  &m.ControllerPlatform})
    EXPECT_TRUE(h->get());
  EXPECT_TRUE(m.levelName && m.Music && m.Sound && m.slider && m.progressText && m.blackScreen);
  EXPECT_TRUE(m.pauseDefault && m.gameoverDefault && m.finishDefault);
  EXPECT_EQ(m.levelName->text, "Level 1");
  EXPECT_NE(m.GUI->transform().find("HUD"), nullptr);
  GameOverUI* go = m.Gameover->getComponent<GameOverUI>();
  ASSERT_NE(go, nullptr);
  EXPECT_TRUE(go->rewardTxt && go->noteText && go->ContinueBut);
  MainMenu_GameSuccess* s = m.GameFinish->getComponent<MainMenu_GameSuccess>();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->Star1 && s->Star2 && s->Star3 && s->score && s->collectedCoins && s->totalCoin && s->NextBut);
  // In-play buttons stay out of keyboard and gamepad navigation.
  std::vector<UiSelectable*> inPlay;
  m.GUI->getComponentsInChildren<UiSelectable>(inPlay, true);
  // An empty list would let the loop below pass without checking a single button.
  ASSERT_FALSE(inPlay.empty());
  for (UiSelectable* b : inPlay) EXPECT_FALSE(b->navigable) << b->gameObject().name();
  // The log was cleared at the start of SetUp, so this also catches errors raised while the
  // templates were loaded and the scene was built.
  for (const auto& l : log::recent()) EXPECT_NE(l.level, log::Level::Error) << l.text;
}

TEST_F(ShippedMenu, TheKeyboardAlonePausesMovesAndResumes) {
  // Play begins on frame 91, so 95 steps leave a small margin.
  for (int i = 0; i < 95; ++i) world->step();
  ASSERT_EQ(GameManager::Instance->State, GameState::Playing);
  EXPECT_EQ(menu().visiblePanels(), "GUI");
  EXPECT_EQ(selected(), nullptr);
  tap(Key::Escape);
  ASSERT_TRUE(menu().isPaused());
  EXPECT_EQ(menu().visiblePanels(), "GamePause");
  EXPECT_EQ(selected(), menu().pauseDefault.get());
  // Moves away and back, which proves that the pause buttons are linked in both directions and
  // leaves the default selected for Return to click.
  tap(Key::Left);
  EXPECT_EQ(selected()->gameObject().name(), "RestartBut");
  tap(Key::Right);
  EXPECT_EQ(selected(), menu().pauseDefault.get());
  tap(Key::Return);
  EXPECT_FALSE(menu().isPaused());
  EXPECT_EQ(GameManager::Instance->State, GameState::Playing);
  EXPECT_FLOAT_EQ(world->timeScale().value(), 1.0f);
  // With nothing selected, a key pressed during play cannot click a menu button by accident.
  EXPECT_EQ(selected(), nullptr);
}

}  // namespace
}  // namespace fq
