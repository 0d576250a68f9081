// The in-level menu as a player meets it: the start sequence, pause, the scene flow out of a level,
// the loading bar, the game-over panel's three choices and the finish panel's count-up.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/ads/game_bridge_ads.h"
#include "game/ads/local_ad_network.h"
#include "game/flow/level_manager.h"
#include "game/localization/localization.h"
#include "game/menu/scene_flow.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/global_value.h"
#include "menu/support/menu_level.h"

namespace fq::menutest {
namespace {

// Plays levels frame by frame and checks the menu against exact frame counts, at sixty frames to
// the second. Tests that need a running level call startPlay first, then trigger a menu or game
// manager call and step until the timed sequence behind it is due. They read the visible panels,
// the selected button, the named time scale requests, the loaded scene and the values in
// GlobalValue. Lives, scene and levelPlaying go in through MenuOptions when the level is built,
// because the start of the level already depends on them.
TEST(MenuStart, PlayBeginsOneAndAHalfSecondsAndOneFrameAfterTheLoad) {
  MenuLevel l;
  PlayProbe* probe = l.world().findObjectOfType<PlayProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(l.menu().visiblePanels(), "Startmenu");
  EXPECT_EQ(l.text("Startmenu/LevelName")->text, "Level 1");
  l.frames(60);
  EXPECT_EQ(l.menu().visiblePanels(), "");  // the overlay has gone; the level fades in
  EXPECT_GT(l.menu().blackScreen->alpha(), 0.0f);
  l.frames(30);
  // Ninety frames are the second and a half, and play must still not have begun: playFrame stays
  // at -1 until the probe is told. The one extra frame below makes it 91, so a start that is one
  // frame early or late fails.
  EXPECT_EQ(probe->playFrame, -1);
  EXPECT_EQ(l.menu().visiblePanels(), "");
  l.frames(1);
  EXPECT_EQ(probe->playFrame, 91);
  EXPECT_EQ(l.menu().visiblePanels(), "GUI");
  EXPECT_EQ(l.world().traceFrame()["panels"], Json::array({"GUI"}));
  EXPECT_FLOAT_EQ(l.menu().blackScreen->alpha(), 0.0f);
  EXPECT_EQ(l.selected(), nullptr);  // Space and A must not click anything behind the hero's back
}

TEST(MenuPause, TogglesFromPlayingAndRestoresTheStateAndTheTimeScale) {
  MenuLevel l;
  l.startPlay();
  ASSERT_EQ(l.gm().State, GameState::Playing);
  l.menu().Pause();
  EXPECT_EQ(l.gm().State, GameState::Pause);
  EXPECT_FLOAT_EQ(l.world().timeScale().value(), 0.0f);
  EXPECT_EQ(l.menu().visiblePanels(), "GamePause");
  EXPECT_EQ(l.selected(), l.button("GamePause/Resume"));
  // The time scale is zero during these frames, so resuming must not depend on game time passing.
  l.frames(3);
  l.menu().Pause();
  EXPECT_EQ(l.gm().State, GameState::Playing);
  // The request itself must be gone, which is a stricter check than the value alone: a leftover
  // request could hide behind a value that happens to read 1.
  EXPECT_FALSE(l.world().timeScale().has(MenuManager::kPauseRequest));
  EXPECT_FLOAT_EQ(l.world().timeScale().value(), 1.0f);
  EXPECT_EQ(l.menu().visiblePanels(), "GUI");
  EXPECT_EQ(l.selected(), nullptr);
}

TEST(MenuPause, DoesNothingOutsidePlayAndNeverResumesIntoPlayingAfterADeathOrAFinish) {
  struct Case {
    const char* name;
    GameState state;
  };
  for (const Case& c : {Case{"game over", GameState::GameOver}, Case{"finished", GameState::Success},
                        Case{"waiting", GameState::Waiting}}) {
    SCOPED_TRACE(c.name);
    MenuLevel l;
    l.startPlay();
    // The state is written directly, so no death or finish sequence runs and Pause has nothing but
    // the state to go by. Each case needs its own level for the same reason: the forced state is
    // never undone.
    l.gm().State = c.state;
    l.menu().Pause();
    EXPECT_EQ(l.gm().State, c.state);
    EXPECT_FALSE(l.menu().isPaused());
    EXPECT_FALSE(l.world().timeScale().has(MenuManager::kPauseRequest));
  }
  {
    SCOPED_TRACE("before the start screen hands over");
    MenuLevel l;
    l.frames(10);  // the game manager already reads Playing, but play has not begun
    l.menu().Pause();
    EXPECT_FALSE(l.menu().isPaused());
  }
  {
    SCOPED_TRACE("the hero dies while paused");
    MenuLevel l(MenuOptions{.lives = 1});
    l.startPlay();
    l.menu().Pause();
    // Dying here leaves two things in conflict: the pause holds the time scale at zero, while the
    // game-over panel waits for game time. The pause request must therefore be gone afterwards, or
    // the panel would never open. The second Pause call must not turn the death back into Playing
    // either.
    l.gm().GameOver();
    ASSERT_EQ(l.gm().State, GameState::GameOver);
    l.menu().Pause();
    EXPECT_EQ(l.gm().State, GameState::GameOver);
    EXPECT_FALSE(l.world().timeScale().has(MenuManager::kPauseRequest));
    l.frames(61);  // the panel waits for game time, which runs again
    EXPECT_EQ(l.menu().visiblePanels(), "Gameover");
    EXPECT_EQ(l.selected(), l.button("Gameover/Video"));
  }
}

TEST(MenuPause, AnotherHolderOfTheTimeScaleKeepsItsRequest) {
  MenuLevel l;
  l.startPlay();
  l.world().timeScale().request("slow-motion", 0.5f);
  // Pausing and resuming must remove only the menu's own request. Setting the scale back to 1 on
  // resume would pass the earlier toggle test but fail here, where 0.5 has to survive.
  l.menu().Pause();
  l.menu().Pause();
  EXPECT_FLOAT_EQ(l.world().timeScale().value(), 0.5f);
}

TEST(MenuFlow, NextGoesToTheFollowingLevelOrHome) {
  struct Case {
    const char* scene;
    int levelPlaying;
    int totalLevel;  // 0: no GameMode in the scene
    std::vector<int> levels;
    const char* expectScene;
    int expectLevelPlaying;
    bool error;
  };
  // Level 1 moves levelPlaying from 1 to 2 and loads Level 2. The Tutorial keeps -1 and goes home
  // without an error. Level 18 of 18 goes home although a Level 19 is in the list, so the total
  // decides there. Level 3 of 18 goes home because no Level 4 is listed. In the three error cases
  // levelPlaying still advances, to 19 or 4, before the fallback to the main menu.
  const Case cases[] = {
      {"Level 1", 1, 18, {1, 2, 3}, "Level 2", 2, false},       {"Tutorial", -1, 18, {1, 2, 3}, "MainMenu", -1, false},
      {"Level 18", 18, 18, {17, 18, 19}, "MainMenu", 19, true}, {"Level 3", 3, 0, {1, 2, 3}, "MainMenu", 4, true},
      {"Level 3", 3, 18, {1, 2, 3}, "MainMenu", 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " with levelPlaying " + std::to_string(c.levelPlaying));
    MenuLevel l(
        MenuOptions{.scene = c.scene, .levelPlaying = c.levelPlaying, .levels = c.levels, .totalLevel = c.totalLevel});
    l.startPlay();
    l.menu().GoNextLevel();
    EXPECT_EQ(GlobalValue::levelPlaying, c.expectLevelPlaying);
    EXPECT_EQ(log::contains(log::Level::Error, MenuManager::kExceedLevels), c.error);
    l.frames(60);
    EXPECT_EQ(l.scene(), c.expectScene);
    EXPECT_EQ(l.sceneLoads(), 1);
  }
}

TEST(MenuFlow, ADoubleTapLoadsOneSceneOnce) {
  using Op = void (MenuManager::*)();
  // Pointers to member functions let one table pair up any two menu actions; the first is to win
  // and the second is to be ignored.
  struct Case {
    const char* name;
    Op first, second;
    const char* expectScene;
  };
  const Case cases[] = {
      {"next, next", &MenuManager::NextLevel, &MenuManager::NextLevel, "Level 2"},
      {"next, home", &MenuManager::GoNextLevel, &MenuManager::HomeScene, "Level 2"},
      {"restart, next", &MenuManager::RestartGame, &MenuManager::GoNextLevel, "Level 1"},
      {"home, exit", &MenuManager::HomeScene, &MenuManager::ExitGame, "MainMenu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuLevel l;
    l.startPlay();
    (l.menu().*c.first)();
    // One frame between the taps puts the second one in the middle of the leaving sequence, when
    // the old menu still exists and can still be called.
    l.frames(1);
    (l.menu().*c.second)();
    // The ignored tap must leave no side effect. In the restart, next case levelPlaying has to
    // stay 1, since a Next that advanced it to 2 without loading would leave the number and the
    // scene out of step. The two cases that begin with a next action advance it once, not twice.
    EXPECT_EQ(GlobalValue::levelPlaying,
              c.first == &MenuManager::RestartGame || c.first == &MenuManager::HomeScene ? 1 : 2);
    l.frames(60);
    EXPECT_EQ(l.scene(), c.expectScene);
    EXPECT_EQ(l.sceneLoads(), 1);
  }
}

TEST(MenuFlow, TheLoadingBarReachesOneHundredPercentAtNinetyPercentAndFadesToBlack) {
  MenuLevel l;
  l.startPlay();
  l.menu().Pause();  // leaving from the pause panel must release the pause first
  l.menu().HomeScene();
  EXPECT_FALSE(l.world().timeScale().has(MenuManager::kPauseRequest));
  EXPECT_EQ(l.menu().visiblePanels(), "LoadingScreen");
  UiText* progress = l.text("LoadingScreen/Progress");
  std::vector<std::string> shown{progress->text};
  // Collects the text only when it changes, so frames that repeat a value add nothing. The limit
  // of five frames ends the loop if the bar never gets to 100%, and the comparison below then
  // fails instead of the test hanging.
  for (int i = 0; i < 5 && shown.back() != "100%"; ++i) {
    l.frames(1);
    if (progress->text != shown.back()) shown.push_back(progress->text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"0%", "50%", "100%"}));
  EXPECT_FLOAT_EQ(l.menu().slider->value, 1.0f);
  EXPECT_EQ(l.scene(), "Level 1");  // held until the screen is black
  // Read right after the bar fills: strictly between 0 and 1 means the fade has started but not
  // finished, which is why the old scene is still the current one.
  const float midFade = l.menu().blackScreen->alpha();
  EXPECT_GT(midFade, 0.0f);
  EXPECT_LT(midFade, 1.0f);
  l.frames(40);
  EXPECT_EQ(l.scene(), "MainMenu");
  // The menu belongs to the level, so the singleton handle must read empty after the change and
  // not point at a destroyed object.
  EXPECT_EQ(MenuManager::Instance.get(), nullptr);
}

TEST(GameOverPanel, DecliningTheVideoRestartsWithExactlyOneLife) {
  struct Case {
    const char* name;
    void (GameOverUI::*choice)();
    const char* expectScene;
  };
  for (const Case& c :
       {Case{"no thanks", &GameOverUI::NoWatch, "Level 1"}, Case{"restart", &GameOverUI::Restart, "Level 1"},
        Case{"home", &GameOverUI::Exit, "MainMenu"}}) {
    SCOPED_TRACE(c.name);
    MenuLevel l(MenuOptions{.lives = 1});
    l.startPlay();
    l.gm().GameOver();
    // The panel opens after one second of game time; the 61st frame is the one that makes it
    // visible.
    l.frames(61);
    ASSERT_EQ(l.menu().visiblePanels(), "Gameover");
    (l.gameOverUI().*c.choice)();
    l.frames(60);
    EXPECT_EQ(l.scene(), c.expectScene);
    EXPECT_EQ(l.sceneLoads(), 1);
    // The death used up the only life, so every way of declining has to put the count back to one.
    // Going home counts too, or the next level would start with none.
    EXPECT_EQ(GlobalValue::SavedLives(), 1);
  }
}

TEST(GameOverPanel, WithoutAnAdvertProviderTheVideoGivesNothingAndSaysSo) {
  // No advert provider is installed in this level, unlike the tests that build a ReadyProvider, so
  // asking for the video has to fail.
  MenuLevel l(MenuOptions{.lives = 1});
  l.startPlay();
  l.gm().GameOver();
  l.frames(61);
  GameOverUI& ui = l.gameOverUI();
  EXPECT_EQ(l.text("Gameover/Reward")->text, "3" + Localization::GetText("3FREELIVES"));
  EXPECT_FALSE(l.text("Gameover/Note")->gameObject().activeSelf());
  ui.FreeLive();
  EXPECT_TRUE(log::contains("Rewarded video not available"));
  UiText* note = l.text("Gameover/Note");
  EXPECT_TRUE(note->gameObject().activeInHierarchy());
  EXPECT_EQ(note->text, Localization::GetText("VIDEONOTAVAILABLE"));
  // Guards the equality above, which would also hold if the lookup handed back the bare key for a
  // missing text.
  EXPECT_NE(note->text, "VIDEONOTAVAILABLE");
  // A reward that arrives anyway (another screen's video) is not this panel's.
  GameBridgeAds::RewardVideoEvent.invoke(RewardId::FreeLives);
  // A full second passes, long enough for a wrongly accepted reward to show up as lives, a pending
  // respawn or a closed panel.
  l.frames(60);
  EXPECT_EQ(GlobalValue::SavedLives(), 0);
  EXPECT_EQ(l.gm().State, GameState::GameOver);
  EXPECT_FALSE(l.gm().isRespawnPending());
  EXPECT_EQ(l.menu().visiblePanels(), "Gameover");
}

// The local advert network with a bridge in the level: adverts load at once, shows are counted.
struct ReadyProvider {
  // Uses EXPECT because the ASSERT macros return from the function, which a constructor does not
  // allow. The subscription captures this, so the object has to stay at one address while the
  // level runs; the tests declare it after the MenuLevel it refers to.
  explicit ReadyProvider(MenuLevel& l) : net(LocalAdNetwork::Install(l.world(), {.loadDelay = 0})) {
    std::string err;
    EXPECT_TRUE(l.world().templates().loadFile(FQ_CONTENT_DIR "/templates/AdCard.json", err)) << err;
    GameObject& bridge = l.world().createObject("GameBridge");
    bridge.addComponent<GameBridge>();
    bridge.addComponent<GameBridgeAds>();
    GameBridgeAds::AdOpened.subscribe(&bridge, [this] { ++shows; });
  }
  LocalAdNetwork& net;
  int shows = 0;
};

TEST(GameOverPanel, OnlyItsOwnFreeLivesVideoWatchedToTheEndContinuesOnce) {
  // OtherScreen asks for the same reward id as the panel but not through it, so a matching id
  // alone must not count as the panel's own video. OtherId differs in both.
  enum class Ask { Panel, PanelTwice, OtherScreen, OtherId };
  struct Case {
    const char* name;
    Ask ask;
    bool watched;  // to the end (else closed early)
    bool continues;
  };
  const Case cases[] = {
      {"its video watched", Ask::Panel, true, true},
      {"its video tapped twice", Ask::PanelTwice, true, true},
      {"its video closed early", Ask::Panel, false, false},
      {"another screen's free-lives video", Ask::OtherScreen, true, false},
      {"another screen's coins video", Ask::OtherId, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuLevel l(MenuOptions{.lives = 1});
    ReadyProvider provider(l);
    l.startPlay();
    l.gm().GameOver();
    l.frames(61);
    ASSERT_TRUE(GameBridgeAds::RewVideoReady());
    switch (c.ask) {
      case Ask::Panel:
        l.gameOverUI().FreeLive();
        break;
      case Ask::PanelTwice:
        l.gameOverUI().FreeLive();
        l.frames(1);
        l.gameOverUI().FreeLive();
        break;
      case Ask::OtherScreen:
        GameBridgeAds::RewVideoShow(RewardId::FreeLives);
        break;
      case Ask::OtherId:
        GameBridgeAds::RewVideoShow(RewardId::GiftCoins);
        break;
    }
    l.frames(2);
    // One show for the double tap as well: the second request, a frame later, must not open
    // another advert.
    EXPECT_EQ(provider.shows, 1);
    // Both calls report whether an advert was there to end, so a case in which none opened stops
    // here and cannot pass as "gives nothing".
    ASSERT_TRUE(c.watched ? provider.net.FinishAdvert() : provider.net.CloseAdvert());
    l.frames(2);
    EXPECT_EQ(GlobalValue::SavedLives(), c.continues ? 3 : 0);
    EXPECT_EQ(l.gm().isRespawnPending(), c.continues);
    EXPECT_EQ(l.menu().Gameover->activeSelf(), !c.continues);
    if (c.continues) {
      EXPECT_EQ(l.menu().visiblePanels(), "GUI");
      EXPECT_EQ(l.selected(), nullptr);
      // The reward is granted once even when the panel was tapped twice.
      EXPECT_EQ(log::count("get free lives"), 1u);
      l.frames(60);
      EXPECT_EQ(l.gm().State, GameState::Playing);
    }
  }
  // Closed early, the panel stays and asking again starts a new video that pays.
  MenuLevel l(MenuOptions{.lives = 1});
  ReadyProvider provider(l);
  l.startPlay();
  l.gm().GameOver();
  l.frames(61);
  l.gameOverUI().FreeLive();
  l.frames(2);
  provider.net.CloseAdvert();
  l.frames(2);
  l.gameOverUI().FreeLive();
  // Read before any frame has run: the advert opens inside FreeLive itself. The count of two shows
  // that the early close cleared the panel's earlier request.
  EXPECT_EQ(provider.shows, 2);
  l.frames(2);
  EXPECT_TRUE(provider.net.FinishAdvert());
  l.frames(2);
  EXPECT_EQ(GlobalValue::SavedLives(), 3);
  EXPECT_TRUE(l.gm().isRespawnPending());
}

TEST(FinishPanel, CountsThePointsUpAndStopsAtThem) {
  struct Case {
    float timeCounter;
    int points;
    int framesToFinal;  // updates of the open panel until the count shows the points
  };
  // The expected frames fit a step of points divided by seconds times 60, but never less than one
  // point a frame. 1200 points in 2 seconds is 10 a frame, so 120 frames. 60 points would be half
  // a point a frame, so the minimum applies and it takes 60 frames, not 120. 7 points in half a
  // second likewise take 7. A zero or negative time, or no points, finishes in the first update.
  const Case cases[] = {{2, 1200, 120}, {2, 60, 60}, {0, 730, 1}, {-1, 5, 1}, {2, 0, 1}, {0.5f, 7, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.timeCounter << " s for " << c.points);
    MenuLevel l;
    l.startPlay();
    l.success().timeCounter = c.timeCounter;
    l.gm().Point = c.points;
    l.gm().Coin = 4;
    l.gm().GameFinish();
    l.frames(60 + 120);  // the game manager's second, the menu's two
    ASSERT_EQ(l.menu().visiblePanels(), "GameFinish");
    UiText* score = l.text("GameFinish/Score");
    // The panel opened inside the last frame's sequences: its first count ran in the next update.
    l.frames(c.framesToFinal - 1);
    if (c.framesToFinal > 1) {
      EXPECT_NE(score->text, std::to_string(c.points));
    }
    l.frames(1);
    EXPECT_EQ(score->text, std::to_string(c.points));
    // The component switches itself off at the final value, and the five frames further down
    // confirm that the text does not run past it.
    EXPECT_FALSE(l.success().enabled());
    l.frames(5);
    EXPECT_EQ(score->text, std::to_string(c.points));
    EXPECT_EQ(l.text("GameFinish/Collected")->text, Localization::GetText("CollectedCoins") + "4");
  }
}

TEST(FinishPanel, NextIsOfferedOnlyForALevelChosenInTheSelectAndStarsShowOneASecond) {
  // The scene stays the same and only levelPlaying changes; -1 stands for a level that was not
  // picked in the level select. Next is then hidden, so the first selection has to move to Home,
  // as a hidden button could not be clicked.
  for (int levelPlaying : {1, -1}) {
    SCOPED_TRACE(levelPlaying);
    MenuLevel l(MenuOptions{.levelPlaying = levelPlaying});
    l.startPlay();
    GlobalValue::bigStar1 = true;
    GlobalValue::bigStar2 = false;
    GlobalValue::bigStar3 = true;
    l.gm().GameFinish();
    l.frames(60 + 120 + 1);
    MainMenu_GameSuccess& s = l.success();
    EXPECT_EQ(s.NextBut->activeSelf(), levelPlaying != -1);
    EXPECT_EQ(l.selected(), levelPlaying != -1 ? l.button("GameFinish/Next") : l.button("GameFinish/Home"));
    EXPECT_FALSE(s.Star1->activeSelf());
    l.frames(30);
    EXPECT_TRUE(s.Star1->activeSelf());
    EXPECT_FALSE(s.Star3->activeSelf());
    // Star 3 must be on within one second of the check above. If the missing second star still
    // took its own second, Star 3 would not appear until later and this would fail.
    l.frames(60);
    EXPECT_FALSE(s.Star2->activeSelf());  // skipped without a wait
    EXPECT_TRUE(s.Star3->activeSelf());
  }
}

// The Tutorial's finish used to write stars and an unlock under "Tutorial" (and a scroll under
// level -1), logging the stars error on every finish; it keeps only the coins and goes home by Next.
TEST(FinishPanel, TheTutorialsFinishBanksTheCoinsWritesNoLevelRecordAndNextGoesHome) {
  struct Case {
    const char* scene;
    int levelPlaying;
    bool records;
    const char* next;
  };
  for (const Case c : {Case{"Level 2", 2, true, "Level 3"}, Case{"Tutorial", -1, false, "MainMenu"}}) {
    SCOPED_TRACE(c.scene);
    // Clears the errors of the previous round, which would otherwise be found by the log checks
    // below.
    log::clearRecent();
    MenuLevel l(MenuOptions{.scene = c.scene, .levelPlaying = c.levelPlaying});
    l.startPlay();
    // Sets a known starting point: finishing Level 2 must raise the value from 1 to 2, while the
    // Tutorial must leave it at 1.
    GlobalValue::LevelPass(1);
    const int coins = GlobalValue::SavedCoins();
    l.gm().Coin = 7;
    GlobalValue::bigStar1 = true;
    l.gm().GameFinish();
    l.frames(60 + 120 + 1);
    EXPECT_EQ(GlobalValue::SavedCoins(), coins + 7);
    EXPECT_EQ(GlobalValue::LevelStar(c.scene) > 0, c.records);
    EXPECT_EQ(GlobalValue::isLevelUnlocked(c.scene), c.records);
    EXPECT_EQ(GlobalValue::LevelPass(), c.records ? 2 : 1);
    EXPECT_EQ(GlobalValue::IsScrollLevelAte(c.records ? 2 : -1, 1), c.records);
    EXPECT_FALSE(log::contains(log::Level::Error, "LevelStarToSave"));
    EXPECT_FALSE(log::contains(log::Level::Error, "AteScroll"));
    // Next is offered in the Tutorial although levelPlaying is -1, unlike an ordinary level with
    // that value, because here it leads home.
    ASSERT_TRUE(l.success().NextBut->activeSelf());
    ASSERT_EQ(l.selected(), l.button("GameFinish/Next"));
    l.menu().NextLevel();
    l.frames(60);
    EXPECT_EQ(l.scene(), c.next);
  }
}

}  // namespace
}  // namespace fq::menutest
