#pragma once
// GameBridgeAds: the advert half of the bridge object (GameBridge keeps the save side). It sits on
// the same object, after GameBridge; where GameBridge destroys a later copy of the bridge, this
// half of the copy stays idle.
//
// It keeps one interstitial and one rewarded video loaded through the world's
// advertising network (game/ads/ad_sdk.h) and shows them on request:
// - A failed load is retried after a backoff that doubles up to a cap, and at once on the next
//   show request.
// - One full-screen advert at a time. A rewarded show returns a ticket; the reward is paid once,
//   to that ticket and the id given with it, however often the button was tapped.
// - An advert that fails to show is destroyed, a new one requested, and AdClosed raised, so
//   whoever paused for it resumes.
// - Interstitials are throttled to one request per 60 s of game time.
// - `message` keeps the newest kMessageLogSize messages only.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/object.h"
#include "game/ads/ad_sdk.h"
#include "game/core/advert_link.h"

namespace fq {

// The reward ids, RewardGrant, the shows' events (RewardGranted, AdOpened, ...), RewVideoShow and
// AdOnScreen come with IAdvertService (game/core/advert_link.h), which this is.
class GameBridgeAds final : public Component, public IAdvertService {
  FQ_COMPONENT(GameBridgeAds, Component)
 public:
  static inline Handle<GameBridgeAds> Instance;

  static constexpr float kInterstitialInterval = 60.0f;  // game seconds between interstitials
  static constexpr float kRetryFirst = 2.0f;             // real seconds before the first retry
  static constexpr float kRetryCap = 60.0f;              // the backoff never waits longer
  static constexpr size_t kMessageLogSize = 16;
  static constexpr std::string_view kMessageSeparator = "\n--------\n";

  std::string keyBanner;        // empty: "demo-banner"
  bool bannerActive = false;    // request a banner at start (the local network has none to give)
  std::string keyInterstitial;  // empty: "demo-interstitial"
  std::string keyReward;        // empty: "demo-rewarded"
  float timerInters = 0;        // game seconds until the next interstitial may show
  std::string message;          // advert messages, newest first
  int indexShowReward = 0;      // id of the video last asked for

  std::unique_ptr<ads::Banner> banner;
  std::unique_ptr<ads::InterstitialAdLoader> interstitialAdLoader;
  std::shared_ptr<ads::Interstitial> interstitial;
  std::unique_ptr<ads::RewardedAdLoader> rewardedAdLoader;
  std::shared_ptr<ads::RewardedAd> rewardedAd;

  // A rewarded show that cannot start now (not loaded, or an advert already on screen) logs
  // "RewardedAd is not ready yet".
  static bool RewVideoReady();
  // The interstitial, under the 60 s throttle.
  static void FullscreenShow();

  void _FullscreenShow();
  void ShowInterstitial();
  uint64_t ShowRewardedAd(int id) override;
  bool advertShowing() const override { return onScreen_; }
  void RequestInterstitial();
  void RequestRewardedAd();
  void RequestBanner();
  // Logs the text and puts it in front of `message`.
  void AddMessage(std::string text);

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  struct Retry {
    bool pending = false;
    double at = 0;  // real time of the next attempt
    float wait = 0;
  };
  void setupAdverts();
  void dropAdverts();
  void scheduleRetry(Retry& r);
  void attachCommon(ads::FullscreenAd& ad, bool rewardedKind);
  void endShow(bool rewardedKind);
  void setRewardedReady(bool ready);
  double realNow() const;

  std::deque<std::string> messages_;
  Retry interRetry_, rewardRetry_;
  bool onScreen_ = false;
  bool interLoading_ = false, rewardLoading_ = false;
  bool rewardedReady_ = false;
  uint64_t nextTicket_ = 0;
  uint64_t showTicket_ = 0;  // the rewarded show on screen (0 when none)
  int showId_ = 0;
  bool showPaid_ = false;
};

}  // namespace fq
