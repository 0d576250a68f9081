/*
 * Sells lives, bullets or grenades for coins from one shop card. UseCoin checks and lowers the
 * stored coin balance, then DoReward adds rewardedUnit to the stored count that itemType selects,
 * redraws the amount and plays the sound. The card keeps no count of its own: currentAmount reads
 * the stored value each time. Charging happens only in UseCoin, so a scene event bound to DoReward
 * grants without a price.
 */
#include "game/menu/shop_item_reward.h"

#include <fmt/format.h>

#include <climits>
#include <string>

#include "engine/ui/ui_widgets.h"
#include "game/flow/sound_manager.h"
#include "game/localization/localization.h"
#include "game/persistence/global_value.h"

namespace fq {

FQ_REGISTER(ShopItemReward) {
  b.field("Trigger_ShowRewardedAD", &ShopItemReward::Trigger_ShowRewardedAD);
  b.field("itemID", &ShopItemReward::itemID);
  b.field("itemType", &ShopItemReward::itemType);
  b.field("rewardedUnit", &ShopItemReward::rewardedUnit);
  b.field("rewardedAmountTxt", &ShopItemReward::rewardedAmountTxt);
  b.field("currentAmountTxt", &ShopItemReward::currentAmountTxt);
  b.field("sound", &ShopItemReward::sound);
  b.field("coinPrice", &ShopItemReward::coinPrice);
  b.field("coinTxt", &ShopItemReward::coinTxt);
  b.field("watchVideoBut", &ShopItemReward::watchVideoBut);
  b.method("UseCoin", &ShopItemReward::UseCoin);
  b.method("DoReward", &ShopItemReward::DoReward);
  b.method("UpdateAmount", &ShopItemReward::UpdateAmount);
}

// The stored count can change while the card is disabled, so it is read again here.
void ShopItemReward::onEnable() { UpdateAmount(); }

void ShopItemReward::start() {
  UpdateAmount();
  if (UiText* t = rewardedAmountTxt.get()) t->setText(fmt::format("x{}", rewardedUnit));
  if (UiText* t = coinTxt.get()) t->setText(std::to_string(coinPrice));
}

int ShopItemReward::currentAmount() const {
  switch (itemType) {
    case ItemType::Live:
      return GlobalValue::SavedLives();
    case ItemType::NormalBullet:
      return GlobalValue::normalBullet();
    case ItemType::Grenade:
      return GlobalValue::grenade();
  }
  return 0;
}

void ShopItemReward::UpdateAmount() {
  if (UiText* t = currentAmountTxt.get())
    t->setText(Localization::GetText("current") + std::to_string(currentAmount()));
}

void ShopItemReward::UseCoin() {
  const int coins = GlobalValue::SavedCoins();
  // Written as a comparison, not as coins - price >= 0, which overflows for a huge price.
  if (coins < coinPrice) return;
  // With 10 coins and a price of 10 this stores 0; with 9 the check above has already returned.
  GlobalValue::SavedCoins(coins - coinPrice);
  DoReward();
}

void ShopItemReward::DoReward() {
  // The limit test subtracts so that it cannot overflow itself, as long as rewardedUnit is not
  // negative. With rewardedUnit 5, a count of 7 becomes 12, and INT_MAX - 3 becomes INT_MAX.
  const int have = currentAmount();
  // A count at the top of the integer range stays there rather than wrapping negative.
  const int now = have > INT_MAX - rewardedUnit ? INT_MAX : have + rewardedUnit;
  switch (itemType) {
    case ItemType::Live:
      GlobalValue::SavedLives(now);
      break;
    case ItemType::NormalBullet:
      GlobalValue::normalBullet(now);
      break;
    case ItemType::Grenade:
      GlobalValue::grenade(now);
      break;
  }
  UpdateAmount();
  SoundManager::PlaySfx(sound);
}

}  // namespace fq
