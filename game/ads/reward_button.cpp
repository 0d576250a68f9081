/*
 * Ties a UI button to the rewarded-video controller: start registers the button under its id, so
 * the controller can switch it on and off, and a click passes that id to WatchVideoAd.
 */
#include "game/ads/reward_button.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/ui_widgets.h"
#include "game/ads/reward_video_ad_controller.h"

namespace fq {

FQ_REGISTER(RewardButton) {
  b.field("id", &RewardButton::id);
  b.method("OnButtonClick", &RewardButton::OnButtonClick);
}

void RewardButton::start() {
  rewardVideoAdController = RewardVideoAdController::Instance;
  UiButton* button = getComponent<UiButton>();
  if (RewardVideoAdController* c = rewardVideoAdController.get())
    c->RegisterAdButton(button, id);
  else
    log::error("RewardVideoAdController instance not found!");
  // Clicks are wired even when no controller was found, because OnButtonClick looks for it again.
  // The handle keeps a late click from reaching a destroyed component.
  if (button) {
    Handle<RewardButton> self(this);
    button->onClick.subscribe(this, [self] {
      if (RewardButton* b = self.get()) b->OnButtonClick();
    });
  }
}

void RewardButton::OnButtonClick() {
  // The controller may have come up after this button started: look again before giving up.
  if (!rewardVideoAdController) rewardVideoAdController = RewardVideoAdController::Instance;
  if (RewardVideoAdController* c = rewardVideoAdController.get())
    c->WatchVideoAd(id);
  else
    log::error("RewardVideoAdController instance is null!");
}

}  // namespace fq
