#pragma once
// ShopItemReward: an item card of the shop that trades coins for lives, bullets or grenades.
//
// What it promises: a purchase with exactly the price leaves 0 coins; one coin short changes
// nothing at all. Every count goes through the mirrored persisted values, so it is in the save file.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/object.h"

namespace fq {

class GameObject;
class UiText;

class ShopItemReward final : public Component {
  FQ_COMPONENT(ShopItemReward, Component)
 public:
  enum class ItemType { Live = 0, NormalBullet = 1, Grenade = 2 };

  SceneEvent Trigger_ShowRewardedAD;  // for the scene's own handlers; never raised
  int itemID = 1;                     // not used
  ItemType itemType = ItemType::Live;
  int rewardedUnit = 1;
  Handle<UiText> rewardedAmountTxt;
  Handle<UiText> currentAmountTxt;
  AudioClipRef sound;
  int coinPrice = 1;
  Handle<UiText> coinTxt;
  Handle<GameObject> watchVideoBut;  // not used

  void UseCoin();
  void DoReward();
  void UpdateAmount();
  // The count of this card's kind as it is stored now.
  int currentAmount() const;

  void start() override;
  void onEnable() override;
};

}  // namespace fq
