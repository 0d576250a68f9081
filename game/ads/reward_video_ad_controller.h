#pragma once
// RewardVideoAdController: the run-long owner of the reward buttons. On platform `Web` it asks the
// bridge for each video; on platform `Android` it loads and shows rewarded videos itself through
// the advertising network. Its buttons are clickable exactly while a video is ready, and with
// `debugMode` Active it keeps an on-screen panel of its messages with buttons to request and show.
//
// What it promises:
// - Reward ids mean what RewardId says (0 gift coins, 1 next level, 2 free lives) here as in every
//   other consumer, and the controller acts only on a video it started itself, once: a reward
//   another screen asked for is not paid again here, and a double tap gives one reward.
// - Handlers are attached once per advert, the id is bound to the show; a failed load is retried
//   (on the next show request, and by itself after a capped back-off).
// - The button registry follows scene reloads: an entry whose button is gone is replaced by the
//   new button with that id.
// - One instance per run; later copies destroy themselves.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace fq {

namespace ads {
class RewardedAdLoader;
class RewardedAd;
struct Reward;
}  // namespace ads

class UiButton;
class GameObject;
struct RewardGrant;

class RewardVideoAdController final : public Component {
  FQ_COMPONENT(RewardVideoAdController, Component)
 public:
  enum class DebugRewardInfo { Disable = 0, Active = 1 };
  enum class Platform { Android = 0, Web = 1 };
  static constexpr int kRewardCoins = 100;
  static constexpr int kFreeLives = 3;
  static constexpr int kDebugLinesKept = 40;
  static constexpr float kRetryFirst = 2;  // seconds of real time before the first reload
  static constexpr float kRetryMost = 64;  // the back-off doubles up to this

  static inline Handle<RewardVideoAdController> Instance;
  std::string adUnitId = "demo-rewarded";
  std::map<int, Handle<UiButton>> adButtons;
  DebugRewardInfo debugMode = DebugRewardInfo::Disable;
  Platform currentPlatform = Platform::Android;
  std::unique_ptr<ads::RewardedAdLoader> rewardedAdLoader;
  std::shared_ptr<ads::RewardedAd> rewardedAd;
  std::string debugMessage;
  Vec2 scrollPosition;
  int currentRewardId = 0;

  RewardVideoAdController();
  ~RewardVideoAdController() override;

  void WatchVideoAd(int id);
  void RegisterAdButton(UiButton* button, int id);
  void RequestRewardedAd();
  void UpdateButtonStates(bool interactable);
  void UpdateButtonState(int id, bool interactable);
  void OnReward(int id);

  // A video can be asked for now (Web: the bridge has one; Android: ours is loaded).
  bool videoReady() const;
  // A show this controller started and that has not ended yet.
  bool showInFlight() const;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void DisplayMessage(const std::string& text);
  void onLoaded(const std::shared_ptr<ads::RewardedAd>& ad);
  void onFailedToLoad(const std::string& message);
  void attachHandlers(ads::RewardedAd& ad);
  void detachHandlers();
  void endShow();
  void onGranted(const RewardGrant& g);
  void onBridgeReady(bool ready);
  void buildDebugPanel();
  void refreshDebugPanel();
  Sequence RetryLater(float delay);

  bool owner_ = false;
  bool showing_ = false;  // Android: our video is on screen
  bool paidThisShow_ = false;
  int showRewardId_ = 0;  // the id bound to the show on screen
  uint64_t webShow_ = 0;  // Web: the bridge's ticket for our show
  float retryDelay_ = kRetryFirst;
  bool retryPending_ = false;
  SubscriptionId grantSub_ = 0;
  SubscriptionId readySub_ = 0;
  Handle<GameObject> debugPanel_;
};

}  // namespace fq
