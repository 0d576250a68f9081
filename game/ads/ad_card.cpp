#include "game/ads/ad_card.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/runner.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widgets.h"
#include "game/core/pause_reasons.h"
#include "game/localization/localization.h"

namespace fq {

FQ_REGISTER(AdCard) {
  b.order(-900);  // reads the keys before the level's own handlers could act on them
  b.field("countdownSeconds", &AdCard::countdownSeconds);
  b.field("countdownText", &AdCard::countdownText);
  b.field("closeButton", &AdCard::closeButton);
  b.field("runner", &AdCard::runner);
  b.field("coin", &AdCard::coin);
  b.field("progressBar", &AdCard::progressBar);
  b.method("Close", &AdCard::Close);
}

namespace {
std::string fill(std::string text, int n) {
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(n));
  return text;
}
}  // namespace

void AdCard::bind(std::shared_ptr<ads::FullscreenAd> ad, bool rewarded) {
  ad_ = std::move(ad);
  rewarded_ = rewarded;
}

void AdCard::awake() {
  pause::Hold(world(), pause::kAdvert, pause::All, /*acrossScenes=*/true);
  held_ = true;
}

void AdCard::start() {
  if (UiButton* b = closeButton.get()) {
    b->gameObject().setActive(false);
    Handle<AdCard> self(this);
    clickSub_ = b->onClick.subscribe(this, [self] {
      // Closed in lateUpdate, after the input router: the Space or A that clicked must not reach
      // the hero once the level runs again.
      if (AdCard* c = self.get(); c && c->countdownOver()) c->closeRequested_ = true;
    });
  }
  if (ad_ && !reported_) {
    reported_ = true;
    auto ad = ad_;  // a handler may destroy the advert (and this card) while we report
    ad->OnAdShown.invoke();
    const ads::ImpressionData data{R"({"network":"local","format":")" +
                                   std::string(rewarded_ ? "rewarded" : "interstitial") + R"("})"};
    ad->OnAdImpression.invoke(&data);
  }
  if (!closed_) refresh();
}

void AdCard::RunToEnd() {
  if (elapsed_ < countdownSeconds) elapsed_ = countdownSeconds;
  refresh();
}

void AdCard::refresh() {
  const float total = std::max(0.001f, countdownSeconds);
  const double t = std::min<double>(elapsed_, total);
  if (UiRect* r = progressBar.get()) {
    // The strip fills from the left across its parent's width.
    r->anchorMax.x = float(t / total);
  }
  if (UiRect* r = runner.get()) {
    // A runner crossing the frame with a little hop every half second.
    const double phase = std::fmod(elapsed_ * 0.35, 1.0);
    r->setAnchoredPosition({float(-340 + 680 * phase), float(-70 + 18 * std::abs(std::sin(elapsed_ * 2 * 3.14159)))});
  }
  if (UiRect* r = coin.get()) {
    // Spinning: the width breathes between edge-on and face-on.
    const float w = 64.0f * float(std::abs(std::cos(elapsed_ * 3.0)));
    r->setSizeDelta({std::max(6.0f, w), 64.0f});
  }
  const int left = int(std::ceil(total - t - 1e-6));
  if (!countdownOver()) {
    if (left != shownSecond_) {
      shownSecond_ = left;
      if (UiText* txt = countdownText.get())
        txt->setText(fill(Localization::GetText(rewarded_ ? "ADCARD_REWARD_IN" : "ADCARD_CLOSE_IN"), left));
    }
    return;
  }
  if (endShown_ || !reported_) return;
  endShown_ = true;
  if (rewarded_ && ad_ && reported_) {
    auto ad = ad_;
    static_cast<ads::RewardedAd&>(*ad).OnRewarded.invoke(ads::Reward{1, "reward"});
    if (closed_) return;
  }
  if (UiText* txt = countdownText.get())
    txt->setText(Localization::GetText(rewarded_ ? "ADCARD_REWARDED" : "ADCARD_CAN_CLOSE"));
  if (UiButton* b = closeButton.get()) {
    b->gameObject().setActive(true);
    if (UiSystem* ui = uiSystemOf(world())) {
      before_ = ui->selected();
      ui->select(b);
    }
  }
}

void AdCard::update() {
  if (closed_) return;
  // Time stands still under the card: its clock is the real one.
  elapsed_ += world().time().unscaledDeltaTime;
  refresh();
}

void AdCard::lateUpdate() {
  // Keys are read late, after the level's input router had this frame: the Playing a close gives
  // back must not let the same Escape reach the level's pause key.
  if (closed_) return;
  if (closeRequested_) {
    Close();
    return;
  }
  if (InputSubsystem* in = world().subsystem<InputSubsystem>()) {
    const Input& input = in->input;
    if (input.pressed(Key::Escape) || input.pressed(GamepadButton::B)) {
      Close();
      return;
    }
    if (countdownOver() &&
        (input.pressed(Key::Return) || input.pressed(Key::Space) || input.pressed(GamepadButton::A))) {
      Close();
      return;
    }
  }
}

void AdCard::giveBackSelection() {
  UiSystem* ui = uiSystemOf(world());
  UiButton* b = closeButton.get();
  if (ui && b && ui->selected() == b) ui->select(before_.get());
}

void AdCard::Close() {
  if (closed_) return;
  closed_ = true;
  giveBackSelection();
  auto ad = std::move(ad_);
  if (held_) pause::Release(world(), pause::kAdvert);
  held_ = false;
  world().destroy(&gameObject());
  if (ad) ad->OnAdDismissed.invoke();
}

void AdCard::Withdraw() {
  if (closed_) return;
  closed_ = true;
  giveBackSelection();
  ad_.reset();
  if (held_) pause::Release(world(), pause::kAdvert);
  held_ = false;
  world().destroy(&gameObject());
}

void AdCard::onDestroy() {
  if (UiButton* b = closeButton.get(); b && clickSub_) b->onClick.unsubscribe(clickSub_);
  clickSub_ = 0;
  // Removed some other way (the world ends): never leave the game frozen.
  if (held_) pause::Release(world(), pause::kAdvert);
  held_ = false;
}

}  // namespace fq
