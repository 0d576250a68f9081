/*
 * Asks for an interstitial on each scene load unless a reward was earned too recently. The
 * bridge's RewardVideoEvent stamps lastRewardedAdTime, and sceneLoaded leads to ShowFullscreenAd,
 * which measures the time since that stamp on the real clock. Only the copy that claimed Instance
 * subscribes, so awake has to run before onEnable.
 */
#include "game/ads/ad_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/singleton.h"
#include "engine/core/world.h"
#include "game/ads/game_bridge_ads.h"

namespace fq {

FQ_REGISTER(AdManager) {
  b.order(-850);
  b.field("delayBetweenAds", &AdManager::delayBetweenAds);
  b.method("ShowFullscreenAd", &AdManager::ShowFullscreenAd);
}

void AdManager::awake() {
  if (!claimInstance(Instance, this, true)) return;
  owner_ = true;
  lastRewardedAdTime = kNoRewardYet;
}

void AdManager::onEnable() {
  // A copy that lost the claim subscribes to nothing, so it adds no second request to a scene
  // load.
  if (!owner_) return;
  Handle<AdManager> self(this);
  rewardSub_ = GameBridgeAds::RewardVideoEvent.subscribe(this, [self](int id) {
    if (AdManager* m = self.get()) m->OnRewardedAdCompleted(id);
  });
  sceneSub_ = world().sceneLoaded.subscribe(this, [self](const SceneInfo& s) {
    if (AdManager* m = self.get()) m->OnSceneLoaded(s);
  });
}

void AdManager::onDisable() {
  if (rewardSub_) GameBridgeAds::RewardVideoEvent.unsubscribe(rewardSub_);
  if (sceneSub_) world().sceneLoaded.unsubscribe(sceneSub_);
  // Zeroed ids make a repeated disable harmless and let onEnable subscribe afresh.
  rewardSub_ = sceneSub_ = 0;
}

void AdManager::onDestroy() {
  // A surplus copy going away must leave the live one's handle alone.
  if (Instance.get() == this) Instance = nullptr;
}

double AdManager::now() const { return world().time().unscaledTime; }

double AdManager::GetSecondsSinceLastRewarded() const { return now() - lastRewardedAdTime; }

// With a delay of 60 and a reward at 100 s, a load at 130 s is refused (30 < 60) and one at 160 s
// passes (60 >= 60).
bool AdManager::CanShowFullscreenAd() const { return GetSecondsSinceLastRewarded() >= delayBetweenAds; }

uint64_t AdManager::ShowRewardedAd(int id) { return GameBridgeAds::RewVideoShow(id); }

void AdManager::OnRewardedAdCompleted(int) {
  lastRewardedAdTime = now();
  log::info("Rewarded Video completed. Timer reset.");
}

void AdManager::OnSceneLoaded(const SceneInfo&) {
  LogTimeSinceLastRewarded("Scene loaded");
  ShowFullscreenAd();
}

void AdManager::ShowFullscreenAd() {
  LogTimeSinceLastRewarded("Attempting to show Fullscreen Ad");
  if (CanShowFullscreenAd()) {
    GameBridgeAds::FullscreenShow();
    log::info("Fullscreen Ad shown.");
  } else {
    log::info("Fullscreen Ad not shown due to time constraint.");
  }
}

void AdManager::LogTimeSinceLastRewarded(const char* context) const {
  if (lastRewardedAdTime == kNoRewardYet)
    log::info("{}: No Rewarded Video has been shown yet.", context);
  else
    log::info("{0}: {1:.2f} seconds since last Rewarded Video.", context, GetSecondsSinceLastRewarded());
}

}  // namespace fq
