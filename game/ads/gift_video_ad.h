#pragma once
// GiftVideoAd: 100 coins for watching a rewarded video.
//
// What it promises: coins are paid only for the video this object asked for, once per video;
// rewards of other screens' videos, and any id but the gift coins, are not its business.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/object.h"

namespace fq {

struct RewardGrant;

class GiftVideoAd final : public Component {
  FQ_COMPONENT(GiftVideoAd, Component)
 public:
  static constexpr int kGiftCoins = 100;
  static inline Handle<GiftVideoAd> Instance;

  void WatchVideoAd();
  void OnReward(int id);

  // The ticket of the video asked for and not yet paid (0: none).
  uint64_t pendingShow() const { return show_; }

  void awake() override;
  void onDestroy() override;

 private:
  void onGranted(const RewardGrant& g);
  SubscriptionId subscription_ = 0;
  uint64_t show_ = 0;
};

}  // namespace fq
