#include "game/ads/timer_before_ads.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widgets.h"
#include "game/ads/ad_sdk.h"
#include "game/ads/game_bridge_ads.h"
#include "game/core/pause_reasons.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_map_type.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(TimerBeforeAds) {
  b.field("secondsPanelObject", &TimerBeforeAds::secondsPanelObject);
  b.field("secondObjects", &TimerBeforeAds::secondObjects);
  b.field("realtimeSeconds", &TimerBeforeAds::realtimeSeconds);
  b.field("onShowTimer", &TimerBeforeAds::onShowTimer);
  b.field("onHideTimer", &TimerBeforeAds::onHideTimer);
  b.field("continueButton", &TimerBeforeAds::continueButton);
  b.field("backGround", &TimerBeforeAds::backGround);
  b.field("fullscreenAdInterval", &TimerBeforeAds::fullscreenAdInterval);
  b.field("waitForFooting", &TimerBeforeAds::waitForFooting);
  b.method("ContinueGame", &TimerBeforeAds::ContinueGame);
}

void TimerBeforeAds::setActive(Handle<GameObject> o, bool on) {
  if (GameObject* g = o.get()) g->setActive(on);
}

void TimerBeforeAds::showAll(bool on) {
  for (const Handle<GameObject>& o : secondObjects) setActive(o, on);
}

void TimerBeforeAds::start() {
  if (UiButton* b = continueButton.get()) {
    Handle<TimerBeforeAds> self(this);
    // Continued late in the frame, after the input router: the Space or A that pressed continue
    // must not also make the hero jump once time runs again.
    clickSub_ = b->onClick.subscribe(this, [self] {
      if (TimerBeforeAds* t = self.get()) t->continueAsked_ = true;
    });
  }
  setActive(secondsPanelObject, false);
  showAll(false);
  lastAdTime = world().time().time;
  if (secondObjects.empty()) {
    log::error("Fill in the array 'secondObjects'");
    return;
  }
  startSequence(CheckLoop());
}

void TimerBeforeAds::lateUpdate() {
  if (!continueAsked_) return;
  continueAsked_ = false;
  ContinueGame();
}

void TimerBeforeAds::onDestroy() {
  if (UiButton* b = continueButton.get(); b && clickSub_) b->onClick.unsubscribe(clickSub_);
  clickSub_ = 0;
  // The hold belongs to this scene and ends with it anyway; a timer removed mid-countdown must not
  // leave play frozen in its own scene either.
  if (frozen_) pause::Release(world(), pause::kAdCountdown);
  frozen_ = false;
}

bool TimerBeforeAds::safeMoment() const {
  if (!waitForFooting) return true;
  const GameManager* gm = GameManager::Instance.get();
  if (!gm) return true;  // not a level: nothing to interrupt
  if (gm->State != GameState::Playing) return false;
  const Player* hero = gm->Player.get();
  if (!hero || !hero->isGrounded()) return false;
  const LevelMapType* map = LevelMapType::Instance.get();
  return !(map && map->levelType == LevelMapType::LEVELTYPE::BossFight);
}

Sequence TimerBeforeAds::CheckLoop() {
  for (;;) {
    // Without a network, or with adverts switched off, there is nothing to wait for: play goes on.
    const ads::AdSdk* sdk = ads::Sdk(world());
    if (!sdk || sdk->AdvertsOff()) lastAdTime = world().time().time;
    if (world().time().time - lastAdTime >= fullscreenAdInterval) {
      // Due: from here the moment is checked every frame, so the freeze comes as the hero lands.
      while (!safeMoment()) {
        co_await nextFrame();
        const ads::AdSdk* now = ads::Sdk(world());
        if (!now || now->AdvertsOff()) break;
      }
      if (const ads::AdSdk* now = ads::Sdk(world()); !now || now->AdvertsOff()) {
        lastAdTime = world().time().time;
        continue;
      }
      pause::Hold(world(), pause::kAdCountdown, pause::Time);
      frozen_ = true;
      // The screen below takes no click and no key until continue.
      if (UiImage* bg = backGround.get()) bg->gameObject().setActive(true);
      if (UiSystem* ui = uiSystemOf(world())) {
        selectedBefore_ = ui->selected();
        ui->select(nullptr);
      }
      onShowTimer.invoke();
      objSecCounter = 0;
      setActive(secondsPanelObject, true);
      startSequence(Countdown());
      co_await (realtimeSeconds ? realSeconds(1) : seconds(1));
      co_return;
    }
    co_await (realtimeSeconds ? realSeconds(1) : seconds(1));
  }
}

Sequence TimerBeforeAds::Countdown() {
  const int count = static_cast<int>(secondObjects.size());
  while (objSecCounter < count) {
    showAll(false);
    setActive(secondObjects[objSecCounter], true);
    ++objSecCounter;
    co_await realSeconds(1);
  }
  showAll(false);
  GameBridgeAds::FullscreenShow();
  lastAdTime = world().time().time;
  if (UiImage* bg = backGround.get()) bg->gameObject().setActive(true);
  if (UiButton* b = continueButton.get()) {
    b->gameObject().setActive(true);
    // Keyboard and gamepad players have no pointer: Return, Space or A must reach continue.
    if (UiSystem* ui = uiSystemOf(world())) ui->select(b);
  }
  startSequence(BackUp());
  setActive(secondsPanelObject, false);
  onHideTimer.invoke();
  objSecCounter = 0;
  startSequence(CheckLoop());
}

Sequence TimerBeforeAds::BackUp() {
  co_await realSeconds(2.5);
  if (objSecCounter != 0) {
    setActive(secondsPanelObject, false);
    onHideTimer.invoke();
    objSecCounter = 0;
  }
}

void TimerBeforeAds::ContinueGame() {
  pause::Release(world(), pause::kAdCountdown);
  frozen_ = false;
  if (UiButton* b = continueButton.get()) {
    if (UiSystem* ui = uiSystemOf(world()); ui && (ui->selected() == b || !ui->selected())) {
      UiSelectable* before = selectedBefore_.get();
      ui->select(before && before->isInteractable() ? before : nullptr);
    }
    b->gameObject().setActive(false);
  }
  selectedBefore_ = nullptr;
  if (UiImage* bg = backGround.get()) bg->gameObject().setActive(false);
}

}  // namespace fq
