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

namespace fq {

// Reward ids shared by every rewarded-video consumer.
namespace RewardId {
constexpr int GiftCoins = 0;
constexpr int NextLevel = 1;
constexpr int FreeLives = 2;
}  // namespace RewardId

// A rewarded video earned: the reward id and the ticket RewVideoShow returned for that show.
struct RewardGrant {
  int id;
  uint64_t show;
};

class GameBridgeAds final : public Component {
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

  // Raised with the reward id when a rewarded video has been watched to the end.
  static inline Event<int> RewardVideoEvent;
  // The same moment, raised first, with the ticket of the show that earned it.
  static inline Event<const RewardGrant&> RewardGranted;
  // A rewarded video became ready (true) or stopped being ready (false).
  static inline Event<bool> RewardedReadyChanged;
  // A full-screen advert went on screen / is gone (dismissed or failed to show).
  static inline Event<> AdOpened;
  static inline Event<> AdClosed;

  // Starts the rewarded video for `id`; returns the show's ticket (never 0), or 0 when nothing can
  // be shown now (not loaded, or an advert already on screen: "RewardedAd is not ready yet").
  static uint64_t RewVideoShow(int id);
  static bool RewVideoReady();
  // The interstitial, under the 60 s throttle.
  static void FullscreenShow();
  static bool AdOnScreen();

  void _FullscreenShow();
  void ShowInterstitial();
  uint64_t ShowRewardedAd(int id);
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
