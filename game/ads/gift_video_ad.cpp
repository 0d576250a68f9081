#include "game/ads/gift_video_ad.h"

#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/ads/game_bridge_ads.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/global_value.h"

namespace fq {

FQ_REGISTER(GiftVideoAd) { b.method("WatchVideoAd", &GiftVideoAd::WatchVideoAd); }

void GiftVideoAd::awake() {
  if (!Instance.get()) Instance = this;
  // Every gift button listens, not only the first: each pays only the show it asked for, so a
  // second one in the scene is paid for its own video and never for the other's.
  Handle<GiftVideoAd> self(this);
  subscription_ = GameBridgeAds::RewardGranted.subscribe(this, [self](const RewardGrant& g) {
    if (GiftVideoAd* gift = self.get()) gift->onGranted(g);
  });
}

void GiftVideoAd::onDestroy() {
  if (subscription_) GameBridgeAds::RewardGranted.unsubscribe(subscription_);
  subscription_ = 0;
  if (Instance.get() == this) Instance = nullptr;
}

void GiftVideoAd::WatchVideoAd() {
  // A second tap while our video is on screen would otherwise ask for (and pay) a second one.
  if (show_ != 0 && GameBridgeAds::AdOnScreen()) return;
  show_ = GameBridgeAds::RewVideoShow(RewardId::GiftCoins);
}

void GiftVideoAd::onGranted(const RewardGrant& g) {
  if (show_ == 0 || g.show != show_) return;
  show_ = 0;
  OnReward(g.id);
}

void GiftVideoAd::OnReward(int id) {
  if (id != RewardId::GiftCoins) return;
  const int coins = GlobalValue::SavedCoins();
  GlobalValue::SavedCoins(coins > std::numeric_limits<int>::max() - kGiftCoins ? std::numeric_limits<int>::max()
                                                                               : coins + kGiftCoins);
  log::info("+100");
  GameBridge::SaveProgress();
}

}  // namespace fq
