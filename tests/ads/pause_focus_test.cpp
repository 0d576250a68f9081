// Pause and focus around adverts: the game goes silent in the background and comes back at the
// volume it had, an advert holds the game only while it is on screen, and a second pause is no
// pause at all.
#include <gtest/gtest.h>

#include "ads/support/ad_world.h"
#include "engine/core/game_object.h"
#include "engine/platform/app_events.h"
#include "game/core/pause_reasons.h"
#include "game/flow/game_manager.h"
#include "game/menu/additional_pause.h"
#include "game/menu/focus_sound_controller.h"
#include "game/menu/game_pause_manager.h"

namespace fq::test {
namespace {

struct PausedWorld : AdWorld {
  PausedWorld() {
    FocusSoundController::Instance(*world);
    GamePauseManager::Instance(*world);
    // 0.6 differs from full volume, so a controller that brought back 1 instead of the earlier
    // value would fail the tests.
    world->masterVolume().request("settings", 0.6f);  // the player's own volume
    seconds(1);
  }
};

// Lost focus and an open advert both silence the game, and they can overlap in any order. Each
// case walks through one order and checks the silence after every step, then that nothing is left
// held at the end.
TEST(FocusDuringAnAdvert, EitherOrderOfCloseAndRefocusBringsTheEarlierVolumeBack) {
  enum Step { LoseFocus, GainFocus, OpenAd, CloseAd };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  for (const Case& c : {Case{"closed, then refocused", {OpenAd, LoseFocus, CloseAd, GainFocus}},
                        Case{"refocused, then closed", {OpenAd, LoseFocus, GainFocus, CloseAd}},
                        Case{"opened while away", {LoseFocus, OpenAd, GainFocus, CloseAd}},
                        Case{"away and back twice", {OpenAd, LoseFocus, GainFocus, LoseFocus, CloseAd, GainFocus}}}) {
    SCOPED_TRACE(c.name);
    PausedWorld a;
    World& w = *a.world;
    for (Step s : c.steps) {
      switch (s) {
        case LoseFocus:
          appEvents().focusLost();
          break;
        case GainFocus:
          appEvents().focusGained();
          break;
        case OpenAd:
          // A ticket of 0 would mean no video was shown, and the rest of the case would prove
          // nothing.
          ASSERT_NE(GameBridgeAds::RewVideoShow(RewardId::GiftCoins), 0u);
          break;
        case CloseAd:
          ASSERT_TRUE(a.net->CloseAdvert());
          break;
      }
      a.frames(2);
      const bool away = !appEvents().hasFocus();
      // One of the two causes is enough for silence. In the first case CloseAd leaves the game
      // still without focus, so the volume must stay 0 until GainFocus; in the second it is the
      // advert that keeps it silent after the focus is back.
      if (away || a.net->AdOnScreen()) {
        EXPECT_EQ(w.masterVolume().value(), 0.0f);
        EXPECT_TRUE(w.soundPause().any());
      }
    }
    // Every step list ends with focus regained and the advert closed, so all holds must be gone by
    // now.
    EXPECT_EQ(w.masterVolume().value(), 0.6f);
    EXPECT_FALSE(w.soundPause().any());
    EXPECT_EQ(w.timeScale().value(), 1.0f);
    EXPECT_FALSE(GamePauseManager::instance->isGamePaused);
  }
}

// No frame is stepped between the focus events and the checks: the controller has to react inside
// the event itself.
TEST(FocusSound, BackgroundSilencesAndReturnsTheVolumeSetBefore) {
  PausedWorld a;
  World& w = *a.world;
  FocusSoundController& f = FocusSoundController::Instance(w);
  appEvents().focusLost();
  EXPECT_FALSE(f.wasFocused);
  EXPECT_EQ(f.previousVolume, 0.6f);
  EXPECT_EQ(w.masterVolume().value(), 0.0f);
  EXPECT_EQ(w.timeScale().value(), 1.0f);  // the background only silences
  appEvents().focusGained();
  EXPECT_EQ(w.masterVolume().value(), 0.6f);
  // One controller however often it is asked for, across scene loads.
  EXPECT_EQ(&FocusSoundController::Instance(w), &f);
  w.loadSceneNow("Level");
  EXPECT_EQ(&FocusSoundController::Instance(w), &f);
}

// The second PauseGame must not record the state again: it would read the paused time scale of 0
// and the resume would have nothing useful to return to. The counters show that the repeated calls
// send no second open or close event either.
TEST(GamePause, PausingTwiceKeepsTheFirstStateAndOneResumeEndsIt) {
  PausedWorld a;
  World& w = *a.world;
  GamePauseManager& m = GamePauseManager::Instance(w);
  int opens = 0, closes = 0;
  GamePauseManager::OpenFullAdEvent.subscribe(&m, [&] { ++opens; });
  GamePauseManager::CloseFullAdEvent.subscribe(&m, [&] { ++closes; });
  // Requested before the pause, so the state to come back to is 0.5 and not the default 1.
  w.timeScale().request("slow-motion", 0.5f);
  m.PauseGame();
  m.PauseGame();
  EXPECT_EQ(m.previousTimeScale, 0.5f);
  EXPECT_EQ(m.previousVolume, 0.6f);
  EXPECT_TRUE(m.wasMusicPlaying);
  EXPECT_EQ(w.timeScale().value(), 0.0f);
  EXPECT_EQ(opens, 1);
  m.ResumeGame();
  m.ResumeGame();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(w.timeScale().value(), 0.5f);
  EXPECT_EQ(w.masterVolume().value(), 0.6f);
  EXPECT_FALSE(m.isGamePaused);
}

// The checks follow the show and close calls with no frame between them, so the pause has to come
// from the advert's own events. The ten seconds before and after show that it neither starts by
// itself nor returns.
TEST(GamePause, FollowsTheAdvertsWithoutPollingAndNeverStaysPaused) {
  PausedWorld a;
  GamePauseManager& m = GamePauseManager::Instance(*a.world);
  a.seconds(10);
  EXPECT_FALSE(m.isGamePaused);  // nothing on screen: nothing pauses
  ASSERT_NE(GameBridgeAds::RewVideoShow(RewardId::GiftCoins), 0u);
  EXPECT_TRUE(m.isGamePaused);
  a.net->CloseAdvert();
  EXPECT_FALSE(m.isGamePaused);
  a.seconds(10);
  EXPECT_FALSE(m.isGamePaused);
  EXPECT_EQ(a.world->timeScale().value(), 1.0f);
}

// An advert moves a level from Playing to Pause and back again, but only if the level is still in
// Pause when the advert closes. In the second case the state goes Playing, Pause, GameOver, and
// closing must leave GameOver alone; putting Playing back would revive a lost level.
TEST(GamePause, ALevelBeingPlayedTakesNoKeysUnderTheAdvertAndPlaysOnAfterIt) {
  struct Case {
    const char* name;
    GameState before;
    GameState meanwhile;  // what the level did while the advert was up (Pause: nothing)
    GameState after;
  };
  for (const Case c : {Case{"playing", GameState::Playing, GameState::Pause, GameState::Playing},
                       Case{"game over meanwhile", GameState::Playing, GameState::GameOver, GameState::GameOver},
                       Case{"already game over", GameState::GameOver, GameState::GameOver, GameState::GameOver}}) {
    SCOPED_TRACE(c.name);
    PausedWorld a;
    GameManager& gm = a.world->createObject("GameManager").addComponent<GameManager>();
    a.frames(2);
    // Set after the new component has had two frames, so that its start-up cannot replace the
    // case's state.
    gm.State = c.before;
    ASSERT_NE(GameBridgeAds::RewVideoShow(RewardId::FreeLives), 0u);
    EXPECT_EQ(gm.State, c.before == GameState::Playing ? GameState::Pause : c.before);
    // For the plain playing case this writes Pause over Pause and changes nothing.
    gm.State = c.meanwhile;
    a.frames(2);
    a.net->CloseAdvert();
    EXPECT_EQ(gm.State, c.after);
  }
}

// Pausing twice takes one hold, so a single resume ends it, and that resume gives up only this
// component's own hold. With the pause menu also holding 0, the time scale stays 0 after the
// resume while the volume is back at 0.6.
TEST(AdditionalPause, IsOnePauseAndResumingLeavesOthersHolds) {
  struct Case {
    const char* name;
    const char* other;  // another holder of the time scale, or none
    float otherScale;
    float expectAfter;
  };
  for (const Case c : {Case{"nothing else", nullptr, 1, 1}, Case{"slow motion", "slow-motion", 0.5f, 0.5f},
                       Case{"the level's pause menu", "menu-pause", 0, 0}}) {
    SCOPED_TRACE(c.name);
    PausedWorld a;
    World& w = *a.world;
    AdditionalPause& p = w.createObject("Pause").addComponent<AdditionalPause>();
    if (c.other) w.timeScale().request(c.other, c.otherScale);
    p.PauseGame();
    p.PauseGame();
    EXPECT_EQ(w.timeScale().value(), 0.0f);
    EXPECT_EQ(w.masterVolume().value(), 0.0f);
    p.ResumeGame();
    EXPECT_EQ(w.timeScale().value(), c.expectAfter);
    EXPECT_EQ(w.masterVolume().value(), 0.6f);
    // A resume without a pause must not release what another holder still asks for.
    p.ResumeGame();
    EXPECT_EQ(w.timeScale().value(), c.expectAfter);
  }
}

}  // namespace
}  // namespace fq::test
