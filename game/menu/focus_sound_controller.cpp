/*
 * Turns the platform's focus events into one hold on volume and sound. awake claims the shared
 * handle and subscribes; from then on OnFocusChanged compares each event with wasFocused and calls
 * PauseSound or RestoreSound only on a real change. onDestroy undoes both the subscription and the
 * hold.
 */
#include "game/menu/focus_sound_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/core/world.h"
#include "game/core/pause_reasons.h"

namespace fq {

FQ_REGISTER(FocusSoundController) {
  b.field("wasFocused", &FocusSoundController::wasFocused);
  b.method("PauseSound", &FocusSoundController::PauseSound);
  b.method("RestoreSound", &FocusSoundController::RestoreSound);
}

FocusSoundController& FocusSoundController::Instance(World& world) {
  if (FocusSoundController* c = instance.get()) return *c;
  // Finds a controller that exists but has not claimed the handle yet, so that no second one is
  // made.
  if (FocusSoundController* c = world.findObjectOfType<FocusSoundController>(true)) return *c;
  return world.createObject("FocusSoundController").addComponent<FocusSoundController>();
}

void FocusSoundController::awake() {
  if (!claimInstance(instance, this, true)) return;
  listener_ = appEvents().addListener(this, [this](AppEvent e) {
    if (e == AppEvent::FocusLost)
      OnFocusChanged(false);
    else if (e == AppEvent::FocusGained)
      OnFocusChanged(true);
  });
  // Made while the window is already in the background.
  if (!appEvents().hasFocus()) OnFocusChanged(false);
}

void FocusSoundController::OnFocusChanged(bool focused) {
  if (!focused && wasFocused)
    PauseSound();
  else if (focused && !wasFocused)
    RestoreSound();
  // Stored last, because the tests above need the previous state.
  wasFocused = focused;
}

void FocusSoundController::PauseSound() {
  previousVolume = world().masterVolume().value();
  pause::Hold(world(), pause::kFocus, pause::Volume | pause::Sound, /*acrossScenes=*/true);
}

void FocusSoundController::RestoreSound() { pause::Release(world(), pause::kFocus); }

void FocusSoundController::onDestroy() {
  if (listener_) appEvents().removeListener(listener_);
  listener_ = 0;
  // A duplicate that lost the claim must not release the hold the surviving controller may still
  // have.
  if (instance.get() == this) RestoreSound();
}

}  // namespace fq
