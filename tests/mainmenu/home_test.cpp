// The home panel: the start of the game, the switches and their save record, links, the
// tutorial button, keyboard and gamepad use, the coins counter, the jingle and GameMode.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/app_events.h"
#include "engine/platform/url.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widgets.h"
#include "game/flow/sound_manager.h"
#include "game/menu/fps_display.h"
#include "game/menu/game_mode.h"
#include "game/menu/main_menu_home_scene.h"
#include "game/menu/rate.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/global_value.h"
#include "mainmenu/support/menu_run.h"

namespace fq {
namespace {

// Looks the menu up on each call instead of keeping a reference, so the tests get the current one
// after a scene change. It may only be called while a menu exists.
MainMenuHomeScene& menu() { return *MainMenuHomeScene::Instance.get(); }

std::vector<std::string> panels() { return menu().VisiblePanels(); }

TEST(GameStart, TheGameStartsInBootstrapWhichOpensTheMainMenuWithGameModeKept) {
  // The folder is declared before the run and so destroyed after it, which keeps the save folder
  // in place for as long as the run lives.
  test::TempFolder data;
  // The empty second argument lets the run begin at the start-up scene, as the next line checks.
  // The Home fixture leaves that argument out.
  test::MenuRun run(data.path(), "");
  EXPECT_EQ(run.world().activeScene().name, "Bootstrap");
  EXPECT_EQ(run.world().activeScene().buildIndex, 0);
  run.step(3);
  EXPECT_EQ(run.world().activeScene().name, "MainMenu");
  EXPECT_EQ(run.world().activeScene().buildIndex, 1);
  ASSERT_TRUE(GameMode::Instance);
  EXPECT_EQ(GameMode::Instance->totalLevel, 18);
  EXPECT_EQ(appEvents().targetFrameRate(), 60);
  EXPECT_EQ(panels(), std::vector<std::string>{"Home"});
  EXPECT_EQ(run.world().traceFrame()["panels"], Json::array({"Home"}));

  // A second copy (another start-up scene loaded later) removes itself.
  GameMode* first = GameMode::Instance.get();
  GameObject& copy = run.world().createObject("GameMode");
  copy.addComponent<GameMode>();
  // The steps let the copy start, see that an instance exists and go. After that both the instance
  // pointer and the number of objects must be unchanged.
  run.step(2);
  EXPECT_EQ(GameMode::Instance.get(), first);
  std::vector<GameMode*> all;
  run.world().findObjectsOfType(all);
  EXPECT_EQ(all.size(), 1u);
}

TEST(GameModeResolution, KeepsTheScreensAspectAtTheAskedLineCount) {
  struct Case {
    int w, h;
    Vec2 asked;
    int expectW, expectH;
  };
  // The width comes from the screen's aspect and the asked number of lines: 2400 x 1080 at 720
  // lines gives 2400 * 720 / 1080 = 1600. The asked width plays no part, as the 2048 x 1536 row
  // shows with a width of 0 and a result of 1440. A height of 0 on either side gives 0 x 0.
  const Case cases[] = {
      {1280, 720, {1280, 720}, 1280, 720},
      {2400, 1080, {1280, 720}, 1600, 720},
      {1920, 1080, {1280, 720.9f}, 1280, 720},  // the line count is floored
      {2048, 1536, {0, 1080}, 1440, 1080},
      {1280, 0, {1280, 720}, 0, 0},  // nothing sensible to ask for
      {1280, 720, {1280, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    const auto r = GameMode::RequestedResolution(c.w, c.h, c.asked);
    EXPECT_EQ(r.width, c.expectW) << c.w << "x" << c.h;
    EXPECT_EQ(r.height, c.expectH) << c.w << "x" << c.h;
  }
}

TEST(GameModeResolution, TheRequestGoesToTheApplicationHub) {
  test::TempFolder data;
  test::MenuRun run(data.path(), "");
  appEvents().setScreenSize(2400, 1080);
  // With the first instance still registered, the new object would count as a second copy and
  // remove itself before it asked for anything.
  GameMode::Instance = nullptr;  // as on a fresh start
  GameObject& o = run.world().createObject("GameMode");
  auto& gm = o.addComponent<GameMode>();
  // The rate is set before the step because the component hands it on when it starts. The screen
  // size above has to be in place by then too, as the 1600 is worked out from it.
  gm.setFPS = 30;
  run.step();
  EXPECT_EQ(appEvents().targetFrameRate(), 30);
  auto req = appEvents().takeResolutionRequest();
  ASSERT_TRUE(req.has_value());
  EXPECT_EQ(req->width, 1600);
  EXPECT_EQ(req->height, 720);
  EXPECT_TRUE(req->fullscreen);
}

TEST(FPSDisplay, LivesOnceFromTheStartUpAndSmoothsTheMeasuredFrameTime) {
  test::TempFolder data;
  test::MenuRun run(data.path(), "");
  run.step(3);
  ASSERT_EQ(run.world().activeScene().name, "MainMenu");
  FPSDisplay* fps = FPSDisplay::Instance.get();
  ASSERT_NE(fps, nullptr) << "the start-up scene's read-out survives into the menu";
  EXPECT_EQ(appEvents().targetFrameRate(), 60);

  // Headless nothing measures the loop: the fixed step is the frame time.
  run.step(120);
  // The fixed step is 1/60 s, which is 16.7 ms. The 120 frames give the smoothed value time to
  // settle there.
  EXPECT_EQ(fps->frameTimeText(), "16.7 ms (60 fps)");
  // A slow loop shows, a tenth of the way each frame.
  appEvents().setLoopFrameTime(0.05f);
  // The value is read before the step, as the next one depends on it: from 0.0167 towards 0.05 it
  // moves by 0.0333 * 0.1 to about 0.02.
  const float before = fps->deltaTime;
  run.step();
  EXPECT_NEAR(fps->deltaTime, before + (0.05f - before) * 0.1f, 1e-6f);
  // Each frame leaves nine tenths of the gap, so after these frames only about 0.000003 of it
  // remains and the text shows the full 50.0 ms.
  run.step(120);
  EXPECT_EQ(fps->frameTimeText(), "50.0 ms (20 fps)");
  // A NaN taken into the smoothing would stay in it for good, as each new value is built from the
  // last, so the hub must hand back 0 instead.
  appEvents().setLoopFrameTime(std::nanf(""));
  EXPECT_EQ(appEvents().loopFrameTime(), 0.0f) << "a broken measure reads as none";
  EXPECT_EQ(FPSDisplay::resolutionText(1600, 720), "1600x720");
  EXPECT_EQ(FPSDisplay::fontSize(720), 14);

  // A second copy removes itself.
  run.world().createObject("Copy").addComponent<FPSDisplay>();
  run.step();
  std::vector<FPSDisplay*> all;
  run.world().findObjectsOfType(all);
  EXPECT_EQ(all.size(), 1u);
  EXPECT_EQ(FPSDisplay::Instance.get(), fps);
}

// Opens the menu on an empty save folder for each test and runs one frame, so the panel is already
// set up when the body starts. `data` must stay declared before `run`, which is built from its
// path.
class Home : public ::testing::Test {
 protected:
  test::TempFolder data;
  test::MenuRun run{data.path()};
  void SetUp() override { run.step(); }
};

TEST_F(Home, SwitchesWriteTheSaveRecordAndSurviveARestart) {
  // Both switches must be on at first, otherwise the clicks below would turn them on and the
  // expectations would be reversed.
  ASSERT_TRUE(GlobalValue::isMusic && GlobalValue::isSound);
  run.click("Home/MusicBut");
  EXPECT_FALSE(GlobalValue::isMusic);
  EXPECT_FALSE(GameBridge::savesData.isMusic);
  EXPECT_TRUE(GameBridge::savesData.isSound);
  // The click changes the flag and the save record at once, but the button's colour and the volume
  // are only checked after a frame.
  run.step();
  EXPECT_EQ(run.get<UiImage>("Home/MusicBut")->color, menu().colorOff);
  EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.0f);
  run.click("Home/SoundBut");
  EXPECT_FALSE(GameBridge::savesData.isSound);
  run.step();
  EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 0.0f);

  {
    // Quit and start again: the record on disk brings both switches back off.
    auto dir = data.path();
    // A second run on the same folder stands in for the restart. The globals and `menu()` now
    // belong to it, so nothing after this point goes back to `run`.
    test::MenuRun next(dir, "");
    next.step(3);
    EXPECT_EQ(next.world().activeScene().name, "MainMenu");
    EXPECT_FALSE(GlobalValue::isMusic);
    EXPECT_FALSE(GlobalValue::isSound);
    EXPECT_EQ(next.get<UiImage>("Home/SoundBut")->color, menu().colorOff);
    // Switching on again checks the other direction too, so a button that could only turn the
    // music off would fail here.
    next.click("Home/MusicBut");
    EXPECT_TRUE(GameBridge::savesData.isMusic);
    next.step();
    EXPECT_EQ(next.get<UiImage>("Home/MusicBut")->color, menu().colorOn);
  }
}

TEST_F(Home, LinksOpenOnlyWellFormedWebAddressesThroughTheUrlOpener) {
  std::vector<std::vector<std::string>> launched;
  // The launcher is replaced by one that only notes its arguments, so no browser opens during the
  // test. Returning true reports a successful launch.
  setUrlLauncher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  struct Case {
    std::string url;
    bool opens;
  };
  // Only http and https addresses may open. The others fail for their scheme, for having none, for
  // a space, quote or semicolon in them, or for being empty.
  const Case cases[] = {
      {"https://example.org/flintquake", true},
      {"http://example.org", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"YOUR GOOGLE PLAY STORE LINK", false},
      {"https://example.org/a b", false},
      {"https://example.org/\"x\"", false},
      {"https://example.org/;rm -rf ~", false},
      {"", false},
  };
  Rate* rate = run.get<Rate>("Home/RateBut");
  ASSERT_NE(rate, nullptr);
  EXPECT_EQ(rate->rateLink, "YOUR GOOGLE PLAY STORE LINK");
  for (const Case& c : cases)
    for (const bool social : {false, true}) {
      SCOPED_TRACE((social ? "facebookLink " : "rateLink ") + c.url);
      // The list and the log are emptied for each case, so a launch or a warning from an earlier
      // one cannot answer for this one.
      launched.clear();
      log::clearRecent();
      if (social) {
        menu().facebookLink = c.url;
        run.click("Home/SocialBut");
      } else {
        rate->rateLink = c.url;
        run.click("Home/RateBut");
      }
      if (c.opens) {
        ASSERT_EQ(launched.size(), 1u);
        // The address must arrive as one whole argument after the program name, not joined with it
        // into a command line.
        EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.url}));
      } else {
        EXPECT_TRUE(launched.empty());
        EXPECT_TRUE(log::contains(log::Level::Warning, "nothing opened"));
      }
    }
  // The recorder refers to the local list, so it has to be taken out before the list goes out of
  // scope.
  setUrlLauncher({});
}

TEST_F(Home, TheTutorialButtonIsHiddenAndRefusedWhileItsSceneIsMissing) {
  // The build ships the Tutorial, so its button shows; a setting naming a scene that is not in
  // the build is refused and the menu stays.
  EXPECT_TRUE(run.find("Home/TutorialBut")->activeSelf());
  // tutorialScene is read when Tutorial() is called, so changing it here is enough. The two steps
  // after the call would carry out a scene change if one had been asked for.
  menu().tutorialScene = "Tutorial Of Another Build";
  menu().Tutorial();
  run.step(2);
  EXPECT_TRUE(log::contains(log::Level::Error, "\"Tutorial Of Another Build\" is not in this build"));
  EXPECT_EQ(run.world().activeScene().name, "MainMenu");

  // The same menu then takes a valid name, which shows that the refusal left it working.
  menu().tutorialScene = "Tutorial";
  menu().Tutorial();
  run.step(2);
  EXPECT_EQ(run.world().activeScene().name, "Tutorial");
}

TEST_F(Home, KeyboardAndGamepadAloneDriveTheMenu) {
  UiSystem* ui = uiSystemOf(run.world());
  ASSERT_NE(ui, nullptr);
  ASSERT_NE(ui->selected(), nullptr);
  // Play has to be selected without any input, or a player with only keys or a pad would have
  // nothing to start from.
  EXPECT_EQ(&ui->selected()->gameObject(), run.find("Home/PlayBut"));
  run.tap(Key::Return);
  EXPECT_EQ(panels(), std::vector<std::string>{"Levels"});
  ASSERT_NE(ui->selected(), nullptr);
  EXPECT_EQ(ui->selected()->gameObject().name(), "1") << "the level to play next is selected";
  run.tap(Key::Escape);
  EXPECT_EQ(panels(), std::vector<std::string>{"Home"});
  // Going back must also bring the selection back to play, since the next press of A depends on
  // it.
  EXPECT_EQ(&ui->selected()->gameObject(), run.find("Home/PlayBut"));
  run.tap(GamepadButton::A);
  EXPECT_EQ(panels(), std::vector<std::string>{"Levels"});
  run.tap(GamepadButton::B);
  EXPECT_EQ(panels(), std::vector<std::string>{"Home"});
  run.tap(Key::Down);
  EXPECT_EQ(&ui->selected()->gameObject(), run.find("Home/SoundBut"));
  run.tap(Key::Return);
  EXPECT_FALSE(GlobalValue::isSound);
}

// The tutorial button once sat beside play with nothing pointing at it: keyboard and pad players
// could not open the Tutorial at all.
TEST_F(Home, EveryHomeButtonIsReachedByArrowsAndByThePadInASensibleOrder) {
  UiSystem* ui = uiSystemOf(run.world());
  ASSERT_NE(ui, nullptr);
  // Gives an empty name when nothing is selected, so a lost selection shows as a failed comparison
  // and not as a null access.
  auto selected = [&] { return ui->selected() ? ui->selected()->gameObject().name() : std::string(); };
  // Puts the selection on a button by hand, so that each move starts from a known place. The
  // assertion only leaves the lambda; the caller carries on with the failure recorded.
  auto selectButton = [&](const std::string& name) {
    ui->select(run.get<UiSelectable>("Home/" + name));
    ASSERT_EQ(selected(), name);
  };
  struct Move {
    const char* from;
    Key key;
    GamepadButton pad;
    const char* to;
  };
  // Each row is one step with its arrow key and the matching pad direction. A step back need not
  // return to its start: up from play leads to exit, but down from exit leads to the tutorial
  // button.
  const Move moves[] = {
      {"PlayBut", Key::Right, GamepadButton::DPadRight, "TutorialBut"},
      {"TutorialBut", Key::Left, GamepadButton::DPadLeft, "PlayBut"},
      {"PlayBut", Key::Left, GamepadButton::DPadLeft, "ShopBut"},
      {"ShopBut", Key::Right, GamepadButton::DPadRight, "PlayBut"},
      {"PlayBut", Key::Down, GamepadButton::DPadDown, "SoundBut"},
      {"PlayBut", Key::Up, GamepadButton::DPadUp, "ExitBut"},
      {"TutorialBut", Key::Down, GamepadButton::DPadDown, "SocialBut"},
      {"TutorialBut", Key::Up, GamepadButton::DPadUp, "ExitBut"},
      {"ExitBut", Key::Down, GamepadButton::DPadDown, "TutorialBut"},
      {"ShopBut", Key::Down, GamepadButton::DPadDown, "MusicBut"},
      {"MusicBut", Key::Up, GamepadButton::DPadUp, "ShopBut"},
      {"MusicBut", Key::Right, GamepadButton::DPadRight, "SoundBut"},
      {"SoundBut", Key::Right, GamepadButton::DPadRight, "OptionsBut"},
      {"OptionsBut", Key::Right, GamepadButton::DPadRight, "SocialBut"},
      {"SocialBut", Key::Left, GamepadButton::DPadLeft, "OptionsBut"},
      {"SocialBut", Key::Right, GamepadButton::DPadRight, "RateBut"},
      {"RateBut", Key::Up, GamepadButton::DPadUp, "TutorialBut"},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(::testing::Message() << m.from << " -> " << m.to);
    selectButton(m.from);
    run.tap(m.key);
    EXPECT_EQ(selected(), m.to) << "by key";
    // The key press has moved the selection, so it is set back before the pad tries the same step.
    selectButton(m.from);
    run.tap(m.pad);
    EXPECT_EQ(selected(), m.to) << "by pad";
  }

  // Whatever buttons the home panel has, each one is reached from play by arrows alone.
  std::vector<UiSelectable*> all;
  run.find("Home")->getComponentsInChildren(all);
  // `wanted` takes the buttons that can be used and are open to navigation, read from the panel
  // itself, so a newly added button is covered without a change here. `reached` starts with play,
  // where the selection begins.
  std::set<std::string> wanted, reached{"PlayBut"};
  for (UiSelectable* s : all)
    if (s->isInteractable() && s->navigable) wanted.insert(s->gameObject().name());
  // Searches outward from play: a button is taken from the list, all four arrows are tried from
  // it, and each button seen for the first time is added. insert() reports true only for a new
  // name, so none is expanded twice and the search ends even though the moves run in circles.
  std::vector<std::string> todo{"PlayBut"};
  while (!todo.empty()) {
    const std::string from = todo.back();
    todo.pop_back();
    for (Key k : {Key::Up, Key::Down, Key::Left, Key::Right}) {
      selectButton(from);
      run.tap(k);
      if (reached.insert(selected()).second) todo.push_back(selected());
    }
  }
  // Equal sets mean that no button is cut off and that the arrows never land on something outside
  // the list, or on nothing, which would add an empty name.
  EXPECT_EQ(reached, wanted);

  // Return on the tutorial button opens the Tutorial.
  selectButton("TutorialBut");
  // This comes last because it leaves the menu, and the buttons used above go with it.
  run.tap(Key::Return);
  run.step(2);
  EXPECT_EQ(run.world().activeScene().name, "Tutorial");
}

TEST_F(Home, TheCoinsCounterFollowsTheSavedCoins) {
  UiText* count = run.get<UiText>("Home/Coins/Count");
  ASSERT_NE(count, nullptr);
  // 200 is what a fresh save starts with, as each test has its own empty folder.
  EXPECT_EQ(count->text, "200");
  GlobalValue::SavedCoins(1234);
  // The counter is read only after a frame, in which it takes up the new amount.
  run.step();
  EXPECT_EQ(count->text, "1234");
}

TEST_F(Home, TheJinglePlaysOnTheFirstOpenOnlyWithTheMusicHeld) {
  SoundManager* sm = SoundManager::Instance.get();
  ASSERT_NE(sm, nullptr);
  // The fixture has already run one frame, so the first opening has happened and its flag is used
  // up.
  EXPECT_FALSE(GlobalValue::isFirstOpenMainMenu);
  EXPECT_TRUE(sm->musicAudio->mute) << "music waits for the jingle";
  // 120 frames are 2 s, by which time the jingle is over and the music must be released.
  run.step(120);
  EXPECT_FALSE(SoundManager::Instance->musicAudio->mute);
  // The flag stays off when the menu is opened again, so this visit plays no jingle and must not
  // mute the music.
  run.reopenMenu();
  EXPECT_FALSE(SoundManager::Instance->musicAudio->mute) << "later visits start the music at once";
}

}  // namespace
}  // namespace fq
