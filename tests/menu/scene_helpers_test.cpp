// The small pieces beside the menu: the black cover's fades on real time, the splash loaders, the
// per-scene switch of shared objects and the developer buttons.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widgets.h"
#include "game/flow/sound_manager.h"
#include "game/menu/black_screen.h"
#include "game/menu/die_button.h"
#include "game/menu/flash_scene.h"
#include "game/menu/handle_scenes.h"
#include "game/menu/load_scene.h"
#include "game/persistence/global_value.h"
#include "game/persistence/persistence_subsystem.h"

namespace fq {
namespace {

// Registers scenes whose build callback creates nothing and reports success, so a load by name
// only changes the active scene.
World& emptyScenes(World& w, std::initializer_list<const char*> names) {
  for (const char* n : names) {
    SceneDef d;
    d.name = n;
    d.build = [](World&, const std::shared_ptr<void>&, std::string&) { return true; };
    w.scenes().add(d);
  }
  return w;
}

TEST(BlackScreenFade, FadesOnRealTimeWhilePausedAndLetsClicksThroughWhenClear) {
  World w;
  w.addSubsystem(std::make_unique<UiSystem>());
  BlackScreen& b = w.createObject("Black").addComponent<BlackScreen>();
  ASSERT_TRUE(b.image);
  EXPECT_FLOAT_EQ(b.alpha(), 0.0f);
  EXPECT_FALSE(b.image->raycastTarget);
  // Holds the time scale at 0, so the fade below can only advance if it counts unscaled time.
  w.timeScale().request("menu-pause", 0);
  b.Show(0.5f);
  EXPECT_FLOAT_EQ(b.alpha(), 0.0f);
  // At 60 frames a second, 15 steps are 0.25 s, half of the 0.5 s fade. The tolerance of 0.04
  // allows about one frame, which moves alpha by 1/30.
  for (int i = 0; i < 15; ++i) w.step();
  EXPECT_NEAR(b.alpha(), 0.5f, 0.04f);
  // 31 steps in total, one more than the 30 the fade needs, so alpha has to stop at exactly 1.
  for (int i = 0; i < 16; ++i) w.step();
  EXPECT_FLOAT_EQ(b.alpha(), 1.0f);
  EXPECT_TRUE(b.image->raycastTarget);
  EXPECT_FALSE(b.isFading());
  b.Hide(0.25f);  // starts from black, whatever came before
  EXPECT_FLOAT_EQ(b.alpha(), 1.0f);
  b.Show(0.5f);  // a new fade replaces the one under way
  // 40 steps outlast both fades. Had the 0.25 s Hide still been running as well, it could have
  // left the cover clear.
  for (int i = 0; i < 40; ++i) w.step();
  EXPECT_FLOAT_EQ(b.alpha(), 1.0f);
  // A duration of zero takes effect inside the call; no step follows before the checks.
  b.Hide(0);
  EXPECT_FLOAT_EQ(b.alpha(), 0.0f);
  EXPECT_FALSE(b.image->raycastTarget);
  // A bare object gets its own canvas above every other.
  Canvas* c = b.gameObject().getComponent<Canvas>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->sortOrder, BlackScreen::kSortOrder);
}

TEST(SplashLoaders, LoadTheirSceneAfterTheDelayAndRefuseMissingOnes) {
  // A null target leaves FlashScene's own default scene name in place. An expectScene of "Splash"
  // means the load was refused, and it also decides whether an error line is expected.
  struct Case {
    const char* name;
    bool flash;
    const char* target;
    const char* expectScene;
  };
  for (const Case& c : {Case{"load", false, "MainMenu", "MainMenu"}, Case{"flash", true, "MainMenu", "MainMenu"},
                        Case{"load a missing scene", false, "Nowhere", "Splash"},
                        Case{"flash's default name", true, nullptr, "Splash"}}) {
    SCOPED_TRACE(c.name);
    log::setEcho(false);
    // log::contains looks through the recent lines, so a refusal logged by an earlier case would
    // otherwise count for this one.
    log::clearRecent();
    World w;
    emptyScenes(w, {"MainMenu"});
    SceneDef splash;
    splash.name = "Splash";
    splash.build = [c](World& world, const std::shared_ptr<void>&, std::string&) {
      GameObject& o = world.createObject("Loader");
      if (c.flash) {
        FlashScene& f = o.addComponent<FlashScene>();
        if (c.target) f.sceneLoad = c.target;
        f.delay = 0.5f;
      } else {
        LoadScene& l = o.addComponent<LoadScene>();
        l.loadSceneName = c.target;
        l.delay = 0.5f;
      }
      return true;
    };
    w.scenes().add(splash);
    ASSERT_TRUE(w.loadSceneNow("Splash"));
    // 25 steps are about 0.42 s, short of the 0.5 s delay; the 30 after them bring the total to
    // about 0.92 s, well past it.
    for (int i = 0; i < 25; ++i) w.step();
    EXPECT_EQ(w.activeScene().name, "Splash");  // still waiting
    for (int i = 0; i < 30; ++i) w.step();
    EXPECT_EQ(w.activeScene().name, c.expectScene);
    // Compares two booleans, so a successful load must also leave no such error behind.
    EXPECT_EQ(log::contains(log::Level::Error, "does not exist"), std::string(c.expectScene) == "Splash");
  }
}

TEST(HandleScenesSwitch, SharedObjectsAreActiveOnlyInTheNamedScene) {
  World w;
  emptyScenes(w, {"MainMenu", "Level 1"});
  GameObject& keeper = w.createObject("Keeper");
  // The switch and the objects it points to all hang below the keeper, so they outlive the scene
  // loads and the pointers in HandleScenes stay valid.
  w.dontDestroyOnLoad(&keeper);
  GameObject& menu = w.createObject("Menu", &keeper);
  GameObject& ui = w.createObject("UIEvent", &keeper);
  GameObject& sound = w.createObject("Sound", &keeper);
  SoundManager& sm = sound.addComponent<SoundManager>();
  ASSERT_TRUE(w.loadSceneNow("MainMenu"));
  // Sits on an object of its own that is not among the switched ones, so it stays active in "Level
  // 1" and can turn the others on again.
  HandleScenes& h = w.createObject("Handle", &keeper).addComponent<HandleScenes>();
  h.sceneName = "MainMenu";
  h.menu = &menu;
  h.UIEvent = &ui;
  h.sound = &sm;
  w.step();
  EXPECT_TRUE(menu.activeSelf() && ui.activeSelf() && sound.activeSelf());
  ASSERT_TRUE(w.loadSceneNow("Level 1"));
  w.step();
  // False only if all three are off; one object left active fails the check.
  EXPECT_FALSE(menu.activeSelf() || ui.activeSelf() || sound.activeSelf());
  ASSERT_TRUE(w.loadSceneNow("MainMenu"));
  w.step();
  EXPECT_TRUE(menu.activeSelf() && ui.activeSelf() && sound.activeSelf());
}

TEST(DeveloperButtons, AddTheirAmounts) {
  const auto folder = std::filesystem::temp_directory_path() / ("fq_menu_dev_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    // The inner scope destroys the world before its folder is removed.
    World w;
    PersistenceSubsystem::install(w, folder);
    GlobalValue::ResetRunTimeValues();
    // Starting values differ from one another, so a button that changed the wrong counter would
    // show: 2 + 30 = 32 bullets, 1 + 5 = 6 grenades, 0 + 5 = 5 lives.
    GlobalValue::normalBullet(2);
    GlobalValue::grenade(1);
    GlobalValue::SavedLives(0);
    DieButton& d = w.createObject("Dev").addComponent<DieButton>();
    d.Bullets();
    d.Grenades();
    d.Lives();
    d.OnKillButtonPressed();  // no level: nothing to kill, nothing breaks
    EXPECT_EQ(GlobalValue::normalBullet(), 32);
    EXPECT_EQ(GlobalValue::grenade(), 6);
    EXPECT_EQ(GlobalValue::SavedLives(), 5);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace fq
