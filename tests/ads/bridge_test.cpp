// The bridge over the local advert network: what a player gets from interstitials and rewarded
// videos when adverts load, fail to load, fail to show, or are asked for too often.
#include <gtest/gtest.h>

#include "ads/support/ad_world.h"
#include "engine/core/log.h"
#include "game/ads/ad_card.h"
#include "game/core/pause_reasons.h"

namespace fq::test {
namespace {

TEST(Interstitial, AtMostOneShowPer60SecondsOfGameTime) {
  struct Case {
    const char* name;
    bool loadedFirst;      // the first request finds an advert loaded
    double gap;            // seconds between the two requests
    bool frozenMeanwhile;  // time stands still (the level's pause menu) during the gap
    int expectOpened;
  };
  for (const Case c :
       {Case{"10 s apart", true, 10, false, 1}, Case{"59 s apart", true, 59, false, 1},
        Case{"61 s apart", true, 61, false, 2}, Case{"first found nothing, second 30 s later", false, 30, false, 0},
        Case{"first found nothing, second 61 s later", false, 61, false, 1},
        Case{"70 real seconds frozen do not count", true, 70, true, 1}}) {
    SCOPED_TRACE(c.name);
    AdWorld a;
    if (c.loadedFirst) a.seconds(1);
    GameBridgeAds::FullscreenShow();
    a.frames(2);
    a.net->CloseAdvert();
    if (c.frozenMeanwhile) a.world->timeScale().request("menu-pause", 0);
    a.seconds(c.gap);
    a.world->timeScale().release("menu-pause");
    GameBridgeAds::FullscreenShow();
    a.frames(2);
    EXPECT_EQ(a.opened, c.expectOpened);
    EXPECT_EQ(a.net->AdOnScreen(), c.expectOpened == (c.loadedFirst ? 2 : 1));
  }
}

TEST(RewardedVideo, NothingToShowGivesNoTicketAndNoReward) {
  struct Case {
    const char* name;
    LocalAdMode mode;
    double waitBeforeAsking;
  };
  for (const Case c : {Case{"asked before the first load finished", LocalAdMode::Ok, 0.1},
                       Case{"adverts off", LocalAdMode::Off, 5}, Case{"every load fails", LocalAdMode::FailLoad, 5}}) {
    SCOPED_TRACE(c.name);
    AdWorld a({.mode = c.mode, .loadDelay = 0.5f, .countdownSeconds = 2});
    a.seconds(c.waitBeforeAsking);
    EXPECT_FALSE(GameBridgeAds::RewVideoReady());
    EXPECT_EQ(GameBridgeAds::RewVideoShow(RewardId::GiftCoins), 0u);
    EXPECT_TRUE(log::contains("RewardedAd is not ready yet"));
    a.seconds(5);
    EXPECT_FALSE(a.net->FinishAdvert());
    EXPECT_TRUE(a.rewards.empty());
    EXPECT_EQ(a.opened, 0);
    EXPECT_FALSE(pause::TimeHeld(*a.world));
  }
}

TEST(RewardedVideo, ADoubleTapPaysOnceToTheFirstShowsIdAndTicket) {
  AdWorld a;
  a.seconds(1);
  ASSERT_TRUE(GameBridgeAds::RewVideoReady());
  const uint64_t first = GameBridgeAds::RewVideoShow(RewardId::FreeLives);
  ASSERT_NE(first, 0u);
  EXPECT_FALSE(GameBridgeAds::RewVideoReady());
  // A second tap, and another screen asking for a different reward, while the video plays.
  EXPECT_EQ(GameBridgeAds::RewVideoShow(RewardId::FreeLives), 0u);
  EXPECT_EQ(GameBridgeAds::RewVideoShow(RewardId::NextLevel), 0u);
  a.frames(2);
  EXPECT_TRUE(pause::TimeHeld(*a.world));
  ASSERT_TRUE(a.net->FinishAdvert());
  a.seconds(1);
  ASSERT_EQ(a.rewards, std::vector<int>{RewardId::FreeLives});
  ASSERT_EQ(a.grants.size(), 1u);
  EXPECT_EQ(a.grants[0].show, first);
  EXPECT_EQ(a.grants[0].id, RewardId::FreeLives);
  EXPECT_EQ(a.opened, 1);
  EXPECT_EQ(a.closed, 1);
  EXPECT_FALSE(pause::TimeHeld(*a.world));
  EXPECT_TRUE(log::contains("HandleRewarded event received: amout = 1, type = reward"));

  // The next video is a new show with its own ticket, paid once too.
  ASSERT_TRUE(GameBridgeAds::RewVideoReady());
  const uint64_t second = GameBridgeAds::RewVideoShow(RewardId::GiftCoins);
  EXPECT_NE(second, 0u);
  EXPECT_NE(second, first);
  a.frames(2);
  a.net->FinishAdvert();
  ASSERT_EQ(a.grants.size(), 2u);
  EXPECT_EQ(a.grants[1].show, second);
  EXPECT_EQ(a.rewards, (std::vector<int>{RewardId::FreeLives, RewardId::GiftCoins}));
  // Buttons follow readiness: ready, busy while on screen, ready again with the next video.
  a.seconds(1);
  EXPECT_EQ(a.readiness, (std::vector<bool>{true, false, true, false, true}));
}

TEST(RewardedVideo, ClosedBeforeItsEndPaysNothingAndLoadsAgain) {
  AdWorld a;
  a.seconds(1);
  ASSERT_NE(GameBridgeAds::RewVideoShow(RewardId::GiftCoins), 0u);
  a.seconds(1);          // half the countdown
  a.press(Key::Return);  // not closable yet
  EXPECT_TRUE(a.net->AdOnScreen());
  a.press(Key::Escape);  // early: closes without a reward
  EXPECT_FALSE(a.net->AdOnScreen());
  EXPECT_TRUE(a.rewards.empty());
  EXPECT_EQ(a.closed, 1);
  a.seconds(1);
  EXPECT_TRUE(GameBridgeAds::RewVideoReady());
}

TEST(RewardedVideo, TheCardCountsDownOnRealTimeWhileTheGameStandsStill) {
  AdWorld a;
  a.seconds(1);
  ASSERT_NE(GameBridgeAds::RewVideoShow(RewardId::NextLevel), 0u);
  a.frames(1);
  ASSERT_NE(a.net->card(), nullptr);
  EXPECT_EQ(a.world->timeScale().value(), 0.0f);
  a.seconds(2.1);
  EXPECT_EQ(a.rewards, std::vector<int>{RewardId::NextLevel});  // earned when the countdown ran out
  EXPECT_TRUE(a.net->AdOnScreen());                             // ... and the card waits to be closed
  a.press(Key::Space);
  EXPECT_FALSE(a.net->AdOnScreen());
  EXPECT_EQ(a.world->timeScale().value(), 1.0f);
  EXPECT_EQ(a.rewards.size(), 1u);
}

TEST(AdvertRecovery, AFailedLoadIsRetriedWithACappedBackoffAndOnTheNextShowRequest) {
  AdWorld a({.mode = LocalAdMode::FailLoad, .loadDelay = 0.5f, .countdownSeconds = 2});
  const int atStart = a.net->loadRequests();  // one interstitial, one rewarded
  a.seconds(600);
  const int retries = a.net->loadRequests() - atStart;
  // Two kinds, waits 2, 4, 8, 16, 32 s, then every 60 s: about 14 each in ten minutes.
  EXPECT_GE(retries, 2 * 12);
  EXPECT_LE(retries, 2 * 16);
  EXPECT_TRUE(log::contains("HandleAdFailedToLoad event received with message: "));

  // The network recovers; a show request does not wait for the next retry.
  a.net->settings.mode = LocalAdMode::Ok;
  const int before = a.net->loadRequests();
  EXPECT_EQ(GameBridgeAds::RewVideoShow(RewardId::GiftCoins), 0u);
  EXPECT_EQ(a.net->loadRequests(), before + 1);
  a.seconds(1);
  EXPECT_TRUE(GameBridgeAds::RewVideoReady());
  GameBridgeAds::FullscreenShow();
  a.seconds(1);
  EXPECT_FALSE(a.net->AdOnScreen());  // the interstitial was asked for again, not yet shown
  a.seconds(61);
  GameBridgeAds::FullscreenShow();
  a.frames(2);
  EXPECT_TRUE(a.net->AdOnScreen());
}

TEST(AdvertRecovery, AFailedShowEndsThePauseAndLoadsANewAdvert) {
  struct Case {
    const char* name;
    bool rewarded;
  };
  for (const Case c : {Case{"rewarded video", true}, Case{"interstitial", false}}) {
    SCOPED_TRACE(c.name);
    AdWorld a({.mode = LocalAdMode::FailShow, .loadDelay = 0.5f, .countdownSeconds = 2});
    a.seconds(1);
    const int before = a.net->loadRequests();
    if (c.rewarded) {
      EXPECT_NE(GameBridgeAds::RewVideoShow(RewardId::FreeLives), 0u);
    } else {
      GameBridgeAds::FullscreenShow();
    }
    EXPECT_EQ(a.opened, 1);
    a.frames(3);
    EXPECT_EQ(a.closed, 1);
    EXPECT_FALSE(GameBridgeAds::AdOnScreen());
    EXPECT_FALSE(pause::TimeHeld(*a.world));
    EXPECT_FALSE(pause::Held(*a.world, pause::kAdvert));
    EXPECT_TRUE(log::contains("HandleAdFailedToShow event received with message: "));
    EXPECT_EQ(a.net->loadRequests(), before + 1);
    a.seconds(1);
    if (c.rewarded) {
      EXPECT_TRUE(GameBridgeAds::RewVideoReady());
    }
    EXPECT_TRUE(a.rewards.empty());
  }
}

TEST(BridgeMessages, NewestFirstTheLastFewOnlyAndDemoUnitsForEmptyKeys) {
  AdWorld a({.mode = LocalAdMode::FailLoad, .loadDelay = 0.5f, .countdownSeconds = 2});
  EXPECT_TRUE(a.net->ageRestricted());
  EXPECT_EQ(a.net->lastAdUnitId(), "demo-rewarded");
  a.seconds(900);  // a retry every minute: far more messages than the log keeps
  a.bridge->AddMessage("newest");
  const std::string& m = a.bridge->message;
  size_t parts = 1;
  for (size_t at = m.find(GameBridgeAds::kMessageSeparator); at != std::string::npos;
       at = m.find(GameBridgeAds::kMessageSeparator, at + 1))
    ++parts;
  EXPECT_EQ(parts, GameBridgeAds::kMessageLogSize);
  EXPECT_EQ(m.rfind("newest" + std::string(GameBridgeAds::kMessageSeparator), 0), 0u) << m.substr(0, 80);

  a.bridge->keyReward = "unit-7";
  a.bridge->RequestRewardedAd();
  EXPECT_EQ(a.net->lastAdUnitId(), "unit-7");
}

TEST(Banner, TheLocalNetworkRefusesItAndTheBridgeSaysSo) {
  AdWorld a;
  a.bridge->RequestBanner();
  a.frames(2);
  EXPECT_TRUE(log::contains("Banner is requested"));
  EXPECT_TRUE(log::contains("HandleAdFailedToLoad event received with message: the local network has no banners"));
}

TEST(AdvertCard, GoesWithTheBridgeAndNeverLeavesTheGameFrozen) {
  AdWorld a;
  a.seconds(1);
  ASSERT_NE(GameBridgeAds::RewVideoShow(RewardId::GiftCoins), 0u);
  a.frames(2);
  ASSERT_TRUE(a.net->AdOnScreen());
  a.world->destroy(&a.bridge->gameObject());
  a.frames(2);
  EXPECT_FALSE(a.net->AdOnScreen());
  EXPECT_FALSE(pause::TimeHeld(*a.world));
  EXPECT_TRUE(a.rewards.empty());
}

}  // namespace
}  // namespace fq::test
