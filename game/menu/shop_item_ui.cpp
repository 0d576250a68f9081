/*
 * Pays coins for a watched video and keeps the card's texts current. WatchVideo stores the id of
 * the show it asked for, the grant event returns through onGranted, and a matching id leads to
 * BuyRAD. UpdateStatus runs every frame on a watchVideo card but compares against a cached amount
 * and language first; BuyRAD clears shown_ to force a rebuild.
 */
#include "game/menu/shop_item_ui.h"

#include <fmt/format.h>

#include <climits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/ui_widgets.h"
#include "game/core/advert_link.h"
#include "game/flow/sound_manager.h"
#include "game/localization/localization.h"
#include "game/persistence/global_value.h"

namespace fq {

FQ_REGISTER(ShopItemUI) {
  b.field("Trigger_ShowRewardedAD", &ShopItemUI::Trigger_ShowRewardedAD);
  b.field("itemType", &ShopItemUI::itemType);
  b.field("rewarded", &ShopItemUI::rewarded);
  b.field("price", &ShopItemUI::price);
  b.field("watchVideocontainer", &ShopItemUI::watchVideocontainer);
  b.field("soundRewarded", &ShopItemUI::soundRewarded);
  b.field("priceTxt", &ShopItemUI::priceTxt);
  b.field("rewardedTxt", &ShopItemUI::rewardedTxt);
  b.field("rewardTimeCountDownTxt", &ShopItemUI::rewardTimeCountDownTxt);
  b.method("WatchVideo", &ShopItemUI::WatchVideo);
  b.method("BuyRAD", &ShopItemUI::BuyRAD);
  b.method("UpdateStatus", &ShopItemUI::UpdateStatus);
}

void ShopItemUI::awake() {
  Handle<ShopItemUI> self(this);
  // The callback holds a handle instead of a raw pointer, so a grant arriving after the card is
  // gone finds null and is dropped.
  IAdvertService::RewardGranted.subscribe(this, [self](const RewardGrant& g) {
    if (ShopItemUI* card = self.get()) card->onGranted(g);
  });
  if (UiText* n = rewardTimeCountDownTxt.get()) n->setText("");
}

void ShopItemUI::update() {
  if (itemType == ITEM_TYPE::watchVideo) UpdateStatus();
}

void ShopItemUI::UpdateStatus() {
  // Built again only when the amount or the language changed, not every frame.
  if (shown_ && shownRewarded_ == rewarded && shownLanguage_ == Localization::CurrentLanguage()) return;
  shown_ = true;
  shownRewarded_ = rewarded;
  shownLanguage_ = Localization::CurrentLanguage();
  if (UiText* t = priceTxt.get()) t->setText(Localization::GetText("FREE"));
  if (UiText* t = rewardedTxt.get()) t->setText(fmt::format("+{}", rewarded));
}

void ShopItemUI::WatchVideo() {
  SoundManager::Click();
  // One video at a time: a second tap while ours is on its way asks for nothing more.
  if (pendingShow_ != 0 && IAdvertService::AdOnScreen()) return;
  // Zero means no show started. A new request replaces the id of an earlier one that was never
  // granted, so a late grant for that one no longer matches.
  pendingShow_ = IAdvertService::RewVideoShow(RewardId::GiftCoins);
  if (UiText* n = rewardTimeCountDownTxt.get())
    n->setText(pendingShow_ == 0 ? Localization::GetText("VIDEONOTAVAILABLE") : std::string());
}

void ShopItemUI::onGranted(const RewardGrant& g) {
  if (pendingShow_ == 0 || g.show != pendingShow_) return;
  // Cleared before paying, so a repeated grant of the same show fails the test above.
  pendingShow_ = 0;
  BuyRAD();
}

void ShopItemUI::BuyRAD() {
  const int coins = GlobalValue::SavedCoins();
  // Compared before adding, because signed overflow is undefined: with rewarded 100, a balance of
  // INT_MAX - 50 becomes INT_MAX.
  GlobalValue::SavedCoins(coins > INT_MAX - rewarded ? INT_MAX : coins + rewarded);
  SoundManager::PlaySfx(soundRewarded);
  shown_ = false;
  UpdateStatus();
}

}  // namespace fq
