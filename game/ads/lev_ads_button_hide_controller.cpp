/*
 * Once at start, switches the linked button off when the passed-level count is above 10; at
 * exactly 10 it stays on.
 */
#include "game/ads/lev_ads_button_hide_controller.h"

#include "engine/core/game_object.h"
#include "game/persistence/global_value.h"

namespace fq {

FQ_REGISTER(LevAdsButtonHideController) { b.field("adsButton", &LevAdsButtonHideController::adsButton); }

void LevAdsButtonHideController::start() {
  GameObject* button = adsButton.get();
  if (button && GlobalValue::LevelPass() > kHideAboveLevel) button->setActive(false);
}

}  // namespace fq
