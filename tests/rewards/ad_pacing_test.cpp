// Full-screen advert pacing: the scene-load pacer's rule after a reward (on the real clock), and
// the countdown that freezes play every 180 s of game time until continue is pressed.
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
#include "game/ads/timer_before_ads.h"
#include "game/core/pause_reasons.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/persistence_subsystem.h"
#include "rewards/support/fake_ad_sdk.h"

namespace fq {
namespace {

constexpr int kFps = 60;

struct PacingWorld {
  std::filesystem::path folder;
  std::unique_ptr<World> world;
  test::FakeAdSdk* sdk = nullptr;
  InputSubsystem* input = nullptr;

  explicit PacingWorld(bool withBridge = true) {
    log::setEcho(false);
    log::clearRecent();
    static int counter = 0;
    folder = std::filesystem::temp_directory_path() /
             ("fq_rewards_pacing_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::create_directories(folder);
    world = std::make_unique<World>(7);
    World& w = *world;
    input = &w.addSubsystem(std::make_unique<InputSubsystem>());
    w.addSubsystem(std::make_unique<UiSystem>()).setInput(&input->input);
    PersistenceSubsystem::install(w, folder);
    sdk = &test::FakeAdSdk::install(w);
    std::vector<std::string> errors;
    EXPECT_TRUE(w.templates().loadFolder(FQ_CONTENT_DIR "/templates", errors)) << ::testing::PrintToString(errors);
    for (const char* name : {"Start", "Level A", "Level B"}) {
      SceneDef def;
      def.name = name;
      def.build = [withBridge, name](World& world, const std::shared_ptr<void>&, std::string&) {
        if (std::string_view(name) == "Start") {
          if (withBridge) {
            GameObject& bridge = world.createObject("GameBridge");
            bridge.addComponent<GameBridge>();
            bridge.addComponent<GameBridgeAds>();
          }
          world.createObject("AdManager").addComponent<AdManager>();
        }
        return true;
      };
      w.scenes().add(def);
    }
  }
  ~PacingWorld() {
    world.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  void seconds(double s) {
    for (int i = 0, n = static_cast<int>(s * kFps + 0.5); i < n; ++i) world->step();
  }
  void load(const char* scene) {
    world->loadScene(scene);
    world->step();
  }
};

TEST(AdManager, TheFirstSceneLoadAsksAndOnlyOneManagerCountsRewards) {
  PacingWorld p;
  ASSERT_TRUE(p.world->loadSceneNow("Start"));
  EXPECT_TRUE(log::contains("Scene loaded: No Rewarded Video has been shown yet."));
  EXPECT_TRUE(log::contains("Fullscreen Ad shown."));
  // A later copy of the manager (the start-up scene loaded again) gives way to the first.
  AdManager* first = AdManager::Instance.get();
  ASSERT_NE(first, nullptr);
  p.load("Start");
  p.world->step();
  EXPECT_EQ(AdManager::Instance.get(), first);
  std::vector<AdManager*> managers;
  p.world->findObjectsOfType(managers);
  EXPECT_EQ(managers.size(), 1u);
  log::clearRecent();
  GameBridgeAds::RewardVideoEvent.invoke(RewardId::GiftCoins);
  EXPECT_EQ(log::count("Rewarded Video completed. Timer reset."), 1);
}

TEST(AdManager, ASceneLoadAsksForAnAdvertOnlyOnceTheDelayAfterARewardHasPassed) {
  struct Case {
    double after;  // real seconds between the reward and the scene load
    bool paused;   // the game frozen the whole time (the delay is real time all the same)
    bool asks;
    const char* logged;
  };
  const Case cases[] = {
      {30, false, false, "Scene loaded: 30.00 seconds since last Rewarded Video."},
      {59.5, false, false, "Scene loaded: 59.50 seconds since last Rewarded Video."},
      {60, false, true, "Scene loaded: 60.00 seconds since last Rewarded Video."},
      {60, true, true, "Scene loaded: 60.00 seconds since last Rewarded Video."},
      {95.25, false, true, "Scene loaded: 95.25 seconds since last Rewarded Video."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.after << " s, paused " << c.paused);
    PacingWorld p;
    ASSERT_TRUE(p.world->loadSceneNow("Start"));
    p.seconds(1);
    // Any reward id restarts the clock: the manager does not care what the video paid.
    GameBridgeAds::RewardVideoEvent.invoke(c.paused ? RewardId::FreeLives : 7);
    ASSERT_TRUE(log::contains("Rewarded Video completed. Timer reset."));
    if (c.paused) p.world->timeScale().request("test-pause", 0);
    p.seconds(c.after - 1.0 / kFps);  // the load itself takes the last frame
    log::clearRecent();
    p.load("Level A");
    EXPECT_TRUE(log::contains(c.logged));
    EXPECT_TRUE(log::contains("Attempting to show Fullscreen Ad"));
    EXPECT_EQ(log::contains("Fullscreen Ad shown."), c.asks);
    EXPECT_EQ(log::contains("Fullscreen Ad not shown due to time constraint."), !c.asks);
  }
}

TEST(AdManager, ItsAdvertGoesThroughTheBridgeAndItsThrottle) {
  PacingWorld p;
  ASSERT_TRUE(p.world->loadSceneNow("Start"));  // asks before anything loaded: the bridge's minute starts
  p.seconds(61);
  p.load("Level A");
  EXPECT_EQ(p.sdk->interstitialShows, 1);
  p.sdk->dismissInterstitial();
  p.seconds(5);
  p.load("Level B");  // the manager asks; the bridge's 60 s of game time have not passed
  EXPECT_TRUE(log::contains("Fullscreen Ad shown."));
  EXPECT_EQ(p.sdk->interstitialShows, 1);
  p.seconds(60);
  p.load("Level A");
  EXPECT_EQ(p.sdk->interstitialShows, 2);
}

// ---- the countdown ----

struct Countdown {
  PacingWorld p;
  TimerBeforeAds* timer = nullptr;
  GameObject* root = nullptr;

  Countdown() {
    EXPECT_TRUE(p.world->loadSceneNow("Start"));
    p.seconds(1);
    p.sdk->dismissInterstitial();
    p.load("Level A");
    p.sdk->dismissInterstitial();
    root = p.world->instantiate("TimerBeforeAds");
    EXPECT_NE(root, nullptr);
    timer = root ? root->getComponent<TimerBeforeAds>() : nullptr;
    p.world->step();
  }
  bool shown(const char* path) const {
    Transform* t = root->transform().find(path);
    return t && t->gameObject().activeInHierarchy();
  }
  std::string visibleSeconds() const {
    std::string out;
    for (const char* s : {"SecondsPanel/Sec3", "SecondsPanel/Sec2", "SecondsPanel/Sec1"})
      if (shown(s)) out += std::string_view(s).back();
    return out;
  }
  bool frozen() const { return p.world->time().timeScale == 0; }
};

TEST(TimerBeforeAds, After180SecondsOfPlayEachSecondShowsThenTheAdvertThenContinue) {
  for (bool bridgeBlocks : {false, true}) {
    SCOPED_TRACE(bridgeBlocks ? "the bridge's 60 s limit blocks the advert" : "the advert shows");
    Countdown c;
    ASSERT_NE(c.timer, nullptr);
    EXPECT_EQ(c.visibleSeconds(), "");
    EXPECT_FALSE(c.shown("SecondsPanel"));
    EXPECT_FALSE(c.shown("ContinueBut"));
    EXPECT_FALSE(c.shown("BackGround"));
    if (bridgeBlocks) {
      c.p.seconds(150);
      GameBridgeAds::FullscreenShow();  // another advert, less than 60 s of play before the countdown's
      c.p.world->step();
      c.p.sdk->dismissInterstitial();
      c.p.seconds(28);
    } else {
      c.p.seconds(178);
    }
    const int showsBefore = c.p.sdk->interstitialShows;
    EXPECT_FALSE(c.frozen());
    int frames = 0;
    while (!c.frozen() && frames++ < 3 * kFps) c.p.world->step();
    ASSERT_TRUE(c.frozen());
    EXPECT_TRUE(pause::Held(*c.p.world, pause::kAdCountdown));
    EXPECT_TRUE(c.shown("SecondsPanel"));
    // From the first second the screen below is covered: a click anywhere lands on the countdown.
    EXPECT_TRUE(c.shown("BackGround"));
    if (UiSystem* ui = c.p.world->subsystem<UiSystem>()) {
      ui->layout(*c.p.world);
      UiRect* hit = ui->raycast({20, 700});
      ASSERT_NE(hit, nullptr);
      EXPECT_TRUE(hit->transform().isChildOf(c.root->transform()) || &hit->gameObject() == c.root);
    }
    // One badge a second, in order; game time stands still meanwhile.
    std::string seen;
    std::vector<int> runs;
    const double gameTime = c.p.world->time().time;
    for (int i = 0; i < 5 * kFps && !c.shown("ContinueBut"); ++i) {
      const std::string now = c.visibleSeconds();
      ASSERT_LE(now.size(), 1u) << "two badges at once";
      if (!now.empty() && (seen.empty() || seen.back() != now[0])) {
        seen += now;
        runs.push_back(0);
      }
      if (!now.empty()) ++runs.back();
      c.p.world->step();
    }
    EXPECT_EQ(seen, "321");
    for (int r : runs) EXPECT_NEAR(r, kFps, 1);
    EXPECT_EQ(c.p.world->time().time, gameTime);
    EXPECT_TRUE(c.shown("ContinueBut"));
    EXPECT_TRUE(c.shown("BackGround"));
    EXPECT_FALSE(c.shown("SecondsPanel"));
    EXPECT_EQ(c.p.sdk->interstitialShows, bridgeBlocks ? showsBefore : showsBefore + 1);
    c.p.sdk->dismissInterstitial();
    // However long the player waits, play stays frozen until continue is pressed.
    c.p.seconds(30);
    EXPECT_TRUE(c.frozen());
    EXPECT_TRUE(c.shown("ContinueBut"));
    // Return presses it: the keyboard reaches continue without a pointer.
    c.p.input->input.setKey(Key::Return, true);
    c.p.world->step();
    c.p.input->input.setKey(Key::Return, false);
    c.p.world->step();
    EXPECT_FALSE(c.frozen());
    EXPECT_FALSE(c.shown("ContinueBut"));
    EXPECT_FALSE(c.shown("BackGround"));
    EXPECT_FALSE(pause::Held(*c.p.world, pause::kAdCountdown));
    // The next countdown comes 180 s of play after this advert, not before.
    c.p.seconds(178);
    EXPECT_FALSE(c.frozen());
    c.p.seconds(3);
    EXPECT_TRUE(c.frozen());
  }
}

TEST(TimerBeforeAds, PausedTimeDoesNotCountAndAnEmptyListOnlyLogs) {
  Countdown c;
  ASSERT_NE(c.timer, nullptr);
  c.p.world->timeScale().request("menu-pause", 0);
  c.p.seconds(400);
  EXPECT_FALSE(c.shown("SecondsPanel"));
  c.p.world->timeScale().release("menu-pause");
  c.p.seconds(170);
  EXPECT_FALSE(c.frozen());
  EXPECT_FALSE(c.shown("SecondsPanel"));

  GameObject& bare = c.p.world->createObject("BareTimer");
  TimerBeforeAds& t = bare.addComponent<TimerBeforeAds>();
  c.p.world->step();
  EXPECT_TRUE(log::contains("Fill in the array 'secondObjects'"));
  t.fullscreenAdInterval = 0;
  c.p.seconds(3);
  EXPECT_FALSE(pause::Held(*c.p.world, pause::kAdCountdown));
}

// A run with adverts switched off never freezes play for a countdown; the 180 s count starts
// again from when they come back on.
TEST(TimerBeforeAds, AdvertsSwitchedOffNeverInterruptPlay) {
  Countdown c;
  ASSERT_NE(c.timer, nullptr);
  c.p.sdk->switchedOff = true;
  c.p.seconds(400);
  EXPECT_FALSE(c.frozen());
  EXPECT_FALSE(c.shown("SecondsPanel"));
  c.p.sdk->switchedOff = false;
  c.p.seconds(170);
  EXPECT_FALSE(c.frozen());
  c.p.seconds(15);
  EXPECT_TRUE(c.frozen());
}

}  // namespace
}  // namespace fq
