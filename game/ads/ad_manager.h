#pragma once
// AdManager: the run-long pacer of full-screen adverts on scene changes. Every scene load asks the
// bridge for an interstitial, unless a rewarded video was earned less than `delayBetweenAds`
// seconds ago: a player who just sat through a video is not shown another one straight after.
//
// What it promises: the time since the last reward is measured on the world's real clock
// (monotonic, unaffected by pauses and by the time scale, frame-paced in headless runs); with no
// reward yet the first scene load always asks. One instance per run; later copies destroy
// themselves. The bridge keeps its own 60 s throttle on top of this rule.
#include <limits>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/object.h"

namespace fq {

struct SceneInfo;

class AdManager final : public Component {
  FQ_COMPONENT(AdManager, Component)
 public:
  // Stands for "no rewarded video earned yet": any real time is infinitely far from it.
  static constexpr double kNoRewardYet = -std::numeric_limits<double>::infinity();

  static inline Handle<AdManager> Instance;
  float delayBetweenAds = 60;                // seconds of real time
  double lastRewardedAdTime = kNoRewardYet;  // real time of the last earned reward

  void ShowFullscreenAd();
  bool CanShowFullscreenAd() const;
  // Forwards to the bridge; returns the show's ticket (0: nothing could be shown).
  uint64_t ShowRewardedAd(int id);
  double GetSecondsSinceLastRewarded() const;
  void OnRewardedAdCompleted(int id);
  void OnSceneLoaded(const SceneInfo& scene);

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void LogTimeSinceLastRewarded(const char* context) const;
  double now() const;
  SubscriptionId rewardSub_ = 0;
  SubscriptionId sceneSub_ = 0;
  bool owner_ = false;
};

}  // namespace fq
