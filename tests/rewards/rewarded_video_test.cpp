// Rewarded videos: the reward-button controller on its own network loader (Android) and through
// the bridge (Web), the gift-coins button and the advert button hidden for advanced players. Every
// consumer pays only for the show it started, once, with the meaning of the shared id table.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/runner.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widgets.h"
#include "game/ads/ad_manager.h"
#include "game/ads/game_bridge_ads.h"
#include "game/ads/gift_video_ad.h"
#include "game/ads/lev_ads_button_hide_controller.h"
#include "game/ads/reward_button.h"
#include "game/ads/reward_video_ad_controller.h"
#include "game/menu/unlock_new_level.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/global_value.h"
#include "game/persistence/persistence_subsystem.h"
#include "game/persistence/save_record.h"
#include "game/run_state.h"
#include "rewards/support/fake_ad_sdk.h"

namespace fq {
namespace {

using Platform = RewardVideoAdController::Platform;

// A start scene with the bridge and the controller, and two menu scenes with reward buttons.
struct RewardWorld {
  std::filesystem::path folder;
  std::unique_ptr<World> world;
  test::FakeAdSdk* sdk = nullptr;
  int loads = 0;

  explicit RewardWorld(Platform platform, bool debugPanel = false) {
    log::setEcho(false);
    log::clearRecent();
    resetRunState();
    static int counter = 0;
    folder = std::filesystem::temp_directory_path() /
             ("fq_rewards_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::create_directories(folder);
    world = std::make_unique<World>(9);
    World& w = *world;
    auto& input = w.addSubsystem(std::make_unique<InputSubsystem>());
    w.addSubsystem(std::make_unique<UiSystem>()).setInput(&input.input);
    PersistenceSubsystem::install(w, folder);
    sdk = &test::FakeAdSdk::install(w);
    SceneDef start;
    start.name = "Start";
    start.build = [platform, debugPanel](World& world, const std::shared_ptr<void>&, std::string&) {
      GameObject& bridge = world.createObject("GameBridge");
      bridge.addComponent<GameBridge>();
      bridge.addComponent<GameBridgeAds>();
      world.createObject("AdManager").addComponent<AdManager>();
      GameObject& c = world.createObject("RewardVideoAdController", nullptr, false);
      auto& controller = c.addComponent<RewardVideoAdController>();
      controller.currentPlatform = platform;
      if (debugPanel) controller.debugMode = RewardVideoAdController::DebugRewardInfo::Active;
      c.setActive(true);
      return true;
    };
    w.scenes().add(start);
    SceneDef menu;
    menu.name = "Menu";
    menu.build = [](World& world, const std::shared_ptr<void>&, std::string&) {
      for (int id : {RewardId::GiftCoins, RewardId::NextLevel}) {
        GameObject& b = world.createObject("RewardButton" + std::to_string(id));
        b.addComponent<UiRect>();
        b.addComponent<UiImage>();
        b.addComponent<UiButton>();
        b.addComponent<RewardButton>().id = id;
      }
      world.createObject("Gift").addComponent<GiftVideoAd>();
      world.createObject("Unlock").addComponent<UnlockNewLevel>();
      return true;
    };
    w.scenes().add(menu);
    // The levels the unlock reward may open (built from code, so every one of them exists).
    for (int n = 1; n <= SaveRecord::kLevels; ++n) {
      SceneDef level;
      level.name = "Level " + std::to_string(n);
      level.build = [](World&, const std::shared_ptr<void>&, std::string&) { return true; };
      w.scenes().add(level);
    }
    w.sceneLoaded.subscribe(nullptr, [this](const SceneInfo&) { ++loads; });
    EXPECT_TRUE(w.loadSceneNow("Start"));
    EXPECT_TRUE(w.loadSceneNow("Menu"));
    frames(2);  // buttons start, videos load
    loads = 0;
  }
  ~RewardWorld() {
    world.reset();
    resetRunState();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->step();
  }
  RewardVideoAdController& controller() const { return *RewardVideoAdController::Instance.get(); }
  UiButton* button(int id) const {
    GameObject* o = world->find("RewardButton" + std::to_string(id));
    return o ? o->getComponent<UiButton>() : nullptr;
  }
};

TEST(RewardVideoAdController, EachIdPaysWhatTheSharedTableSaysAndUnknownIdsOnlyLog) {
  struct Case {
    int id;
    int coins, levelPass, lives;
    bool reloads;
    const char* logged;
  };
  const Case cases[] = {
      {RewardId::GiftCoins, 150, 4, 2, false, "Added 100 coins"},
      {RewardId::NextLevel, 50, 5, 2, true, "Level pass increased to 5"},
      {RewardId::FreeLives, 50, 4, 5, false, "Lives increased to 5"},
      {7, 50, 4, 2, false, "Unknown reward ID: 7"},
      {-1, 50, 4, 2, false, "Unknown reward ID: -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    RewardWorld r(Platform::Android);
    GlobalValue::SavedCoins(50);
    GlobalValue::LevelPass(4);
    GlobalValue::SavedLives(2);
    log::clearRecent();
    r.controller().WatchVideoAd(c.id);
    ASSERT_TRUE(r.sdk->rewardedOnScreen());
    r.sdk->finishRewarded();
    r.frames(2);
    EXPECT_TRUE(log::contains(c.logged));
    EXPECT_TRUE(log::contains("Reward received: amount = 1, type = coins"));
    EXPECT_EQ(GlobalValue::SavedCoins(), c.coins);
    EXPECT_EQ(GlobalValue::LevelPass(), c.levelPass);
    EXPECT_EQ(GlobalValue::SavedLives(), c.lives);
    EXPECT_EQ(r.loads, c.reloads ? 1 : 0);
    // The gift button and the level unlock did not ask for this video: they pay nothing on top.
    EXPECT_FALSE(log::contains("+100"));
  }
}

TEST(RewardVideoAdController, TheNextLevelRewardNeverOpensALevelPastTheLastOne) {
  RewardWorld r(Platform::Android);
  GlobalValue::LevelPass(SaveRecord::kLevels - 1);  // the last level is open already
  r.controller().WatchVideoAd(RewardId::NextLevel);
  ASSERT_TRUE(r.sdk->rewardedOnScreen());
  r.sdk->finishRewarded();
  r.frames(2);
  EXPECT_EQ(GlobalValue::LevelPass(), SaveRecord::kLevels - 1);
}

TEST(RewardVideoAdController, ADoubleTapShowsOneVideoAndPaysOnce) {
  RewardWorld r(Platform::Android);
  GlobalValue::SavedCoins(0);
  UiButton* gift = r.button(RewardId::GiftCoins);
  ASSERT_NE(gift, nullptr);
  EXPECT_TRUE(gift->interactable);
  gift->onClick.invoke();
  gift->onClick.invoke();
  r.controller().WatchVideoAd(RewardId::NextLevel);  // another button while the video plays
  EXPECT_EQ(r.sdk->rewardedShows, 1);
  EXPECT_FALSE(gift->interactable);
  r.sdk->finishRewarded();
  r.sdk->finishRewarded();
  r.frames(2);
  EXPECT_EQ(GlobalValue::SavedCoins(), 100);
  EXPECT_EQ(GlobalValue::LevelPass(), 0);
  EXPECT_EQ(log::count("Added 100 coins"), 1u);
  // The controller's own video counts as a reward for the scene-load advert rule too.
  EXPECT_EQ(log::count("Rewarded Video completed. Timer reset."), 1u);
  // The next video is requested and the buttons follow it.
  EXPECT_TRUE(log::contains("Rewarded Ad dismissed"));
  EXPECT_TRUE(gift->interactable);
}

TEST(RewardVideoAdController, NoVideoMeansNoRewardAndAFailedLoadIsRetried) {
  RewardWorld r(Platform::Android);
  r.sdk->failLoads = true;
  r.controller().RequestRewardedAd();
  r.frames(1);
  EXPECT_TRUE(log::contains("Rewarded Ad failed to load: no fill"));
  EXPECT_FALSE(r.button(RewardId::GiftCoins)->interactable);
  GlobalValue::SavedCoins(0);
  r.controller().WatchVideoAd(RewardId::GiftCoins);
  EXPECT_TRUE(log::contains("Rewarded ad is not ready. Requesting a new one. (ID: 0)"));
  EXPECT_EQ(r.sdk->rewardedShows, 0);
  r.frames(1);
  EXPECT_EQ(GlobalValue::SavedCoins(), 0);
  // The network recovers: the controller asks again by itself, a little later each time.
  r.sdk->failLoads = false;
  const int requests = r.sdk->loadRequests;
  for (int i = 0; i < 70 * 60 && !r.button(RewardId::GiftCoins)->interactable; ++i) r.world->step();
  EXPECT_GT(r.sdk->loadRequests, requests);
  EXPECT_TRUE(r.button(RewardId::GiftCoins)->interactable);
  EXPECT_TRUE(log::contains("Rewarded Ad loaded successfully"));
}

TEST(RewardVideoAdController, AReloadedScenesButtonsFollowReadinessAndALiveDuplicateIsRefused) {
  RewardWorld r(Platform::Android);
  UiButton* before = r.button(RewardId::NextLevel);
  ASSERT_TRUE(before->interactable);
  ASSERT_TRUE(r.world->loadSceneNow("Menu"));
  r.frames(1);
  UiButton* after = r.button(RewardId::NextLevel);
  ASSERT_NE(after, nullptr);
  EXPECT_FALSE(log::contains("Button with id 1 is already registered."));
  EXPECT_TRUE(after->interactable);
  r.controller().WatchVideoAd(RewardId::GiftCoins);
  EXPECT_FALSE(after->interactable);  // the video is on screen
  r.sdk->closeRewardedEarly();
  EXPECT_FALSE(after->interactable);  // a new one is on its way
  r.frames(1);
  EXPECT_TRUE(after->interactable);

  // Two live buttons with one id: the first keeps the place.
  GameObject& twin = r.world->createObject("Twin");
  twin.addComponent<UiRect>();
  twin.addComponent<UiImage>();
  UiButton& twinButton = twin.addComponent<UiButton>();
  twinButton.interactable = false;
  twin.addComponent<RewardButton>().id = RewardId::NextLevel;
  r.frames(1);
  EXPECT_TRUE(log::contains("Button with id 1 is already registered."));
  r.controller().UpdateButtonStates(true);
  EXPECT_FALSE(twinButton.interactable);
}

TEST(RewardVideoAdController, OnWebItPaysOnlyForItsOwnShowsThroughTheBridge) {
  RewardWorld r(Platform::Web);
  r.frames(2);
  ASSERT_TRUE(GameBridgeAds::RewVideoReady());
  EXPECT_TRUE(r.button(RewardId::GiftCoins)->interactable);
  GlobalValue::SavedCoins(0);
  GlobalValue::LevelPass(3);
  // The level unlock's video: one level more, no coins from the controller, no second reload.
  r.world->find("Unlock")->getComponent<UnlockNewLevel>()->ShowRewardVideo();
  r.sdk->finishRewarded();
  r.frames(3);
  EXPECT_EQ(GlobalValue::LevelPass(), 4);
  EXPECT_EQ(GlobalValue::SavedCoins(), 0);
  EXPECT_EQ(r.loads, 1);
  // The controller's own gift video, tapped twice.
  r.frames(2);
  r.button(RewardId::GiftCoins)->onClick.invoke();
  r.button(RewardId::GiftCoins)->onClick.invoke();
  r.sdk->finishRewarded();
  r.frames(2);
  EXPECT_EQ(GlobalValue::SavedCoins(), 100);
  EXPECT_EQ(r.sdk->rewardedShows, 2);
  EXPECT_EQ(GlobalValue::LevelPass(), 4);
}

TEST(RewardVideoAdController, TheDebugPanelShowsTheNewestMessagesAndItsButtonsWork) {
  RewardWorld r(Platform::Android, /*debugPanel=*/true);
  GameObject* panel = r.world->find("RewardDebugPanel");
  ASSERT_NE(panel, nullptr);
  auto child = [&](const char* name) { return &panel->transform().find(name)->gameObject(); };
  const std::string& shown = child("Messages")->getComponent<UiText>()->text;
  EXPECT_EQ(shown.rfind("Rewarded Ad loaded successfully\n", 0), 0u) << shown;
  EXPECT_NE(shown.find("AdLoader initialized. Requesting first ad..."), std::string::npos);
  EXPECT_TRUE(child("Show Ad (ID 1)")->activeSelf());
  const int requests = r.sdk->loadRequests;
  child("Request Ad")->getComponent<UiButton>()->onClick.invoke();
  EXPECT_EQ(r.sdk->loadRequests, requests + 1);
  EXPECT_FALSE(child("Show Ad (ID 2)")->activeSelf());  // nothing loaded until the answer comes
  r.frames(1);
  child("Show Ad (ID 2)")->getComponent<UiButton>()->onClick.invoke();
  EXPECT_TRUE(r.sdk->rewardedOnScreen());
  // A long session keeps the newest lines only.
  for (int i = 0; i < 100; ++i) r.controller().OnReward(50 + i);
  EXPECT_EQ(r.controller().debugMessage.rfind("Unknown reward ID: 149\n", 0), 0u);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), RewardVideoAdController::kDebugLinesKept);
}

TEST(GiftVideoAd, PaysItsOwnVideoOnceAndNothingForOthers) {
  RewardWorld r(Platform::Web);
  r.frames(2);
  GlobalValue::SavedCoins(20);
  GiftVideoAd* gift = GiftVideoAd::Instance.get();
  ASSERT_NE(gift, nullptr);
  // Someone else's coins video: not the gift's.
  GameBridgeAds::RewVideoShow(RewardId::GiftCoins);
  r.sdk->finishRewarded();
  r.frames(2);
  EXPECT_EQ(GlobalValue::SavedCoins(), 20);
  gift->WatchVideoAd();
  gift->WatchVideoAd();
  r.sdk->finishRewarded();
  r.frames(2);
  EXPECT_EQ(GlobalValue::SavedCoins(), 120);
  EXPECT_EQ(log::count("+100"), 1u);
  // A second gift button in the scene is paid for its own video, and the first is not paid again.
  GiftVideoAd& second = r.world->createObject("Gift2").addComponent<GiftVideoAd>();
  r.frames(2);
  second.WatchVideoAd();
  r.sdk->finishRewarded();
  r.frames(2);
  EXPECT_EQ(GlobalValue::SavedCoins(), 220);
  EXPECT_EQ(log::count("+100"), 2u);
  // Closed early: nothing.
  gift->WatchVideoAd();
  r.sdk->closeRewardedEarly();
  r.frames(2);
  EXPECT_EQ(GlobalValue::SavedCoins(), 220);
}

TEST(LevAdsButtonHideController, HidesTheButtonPastLevelTen) {
  for (auto [reached, visible] : {std::pair{0, true}, {10, true}, {11, false}, {18, false}}) {
    SCOPED_TRACE(reached);
    RewardWorld r(Platform::Android);
    GlobalValue::LevelPass(reached);
    GameObject& button = r.world->createObject("AdsButton");
    r.world->createObject("Hider").addComponent<LevAdsButtonHideController>().adsButton = &button;
    r.world->step();
    EXPECT_EQ(button.activeSelf(), visible);
  }
}

}  // namespace
}  // namespace fq
