#pragma once
// ShopItemUI: the shop's free coin card. Its button asks for the gift-coins video; the coins are
// paid once, and only when the bridge grants that very show (a reward for a video another screen
// asked for, or a second grant, pays nothing). Without a video the card says so and pays nothing.
#include <cstdint>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/object.h"

namespace fq {

class GameObject;
class UiText;
struct RewardGrant;

class ShopItemUI final : public Component {
  FQ_COMPONENT(ShopItemUI, Component)
 public:
  // Only watchVideo belongs to the shop; the other kinds are kept for the data's sake.
  enum class ITEM_TYPE { coinPack = 0, lives = 1, bullets = 2, watchVideo = 3 };

  SceneEvent Trigger_ShowRewardedAD;  // for the scene's own handlers; never raised
  ITEM_TYPE itemType = ITEM_TYPE::watchVideo;
  int rewarded = 100;
  float price = 100;  // not shown for watchVideo
  Handle<GameObject> watchVideocontainer;
  AudioClipRef soundRewarded;
  Handle<UiText> priceTxt;
  Handle<UiText> rewardedTxt;
  Handle<UiText> rewardTimeCountDownTxt;  // the "video not available" note

  // The button: asks the bridge for the gift-coins video.
  void WatchVideo();
  // Pays the coins (called for the granted show).
  void BuyRAD();
  void UpdateStatus();

  uint64_t pendingShow() const { return pendingShow_; }

  void awake() override;
  void update() override;

 private:
  void onGranted(const RewardGrant& g);

  uint64_t pendingShow_ = 0;
  bool shown_ = false;
  int shownRewarded_ = 0;
  std::string shownLanguage_;
};

}  // namespace fq
