/*
 * Turns a pair of scene-callable methods into one named hold on the game, with paused_ making
 * repeated or unmatched calls do nothing.
 */
#include "game/menu/additional_pause.h"

#include "engine/core/world.h"
#include "game/core/pause_reasons.h"

namespace fq {

FQ_REGISTER(AdditionalPause) {
  b.method("PauseGame", &AdditionalPause::PauseGame);
  b.method("ResumeGame", &AdditionalPause::ResumeGame);
}

void AdditionalPause::PauseGame() {
  if (paused_) return;
  paused_ = true;
  // Read before the hold, which itself acts on the volume.
  previousVolume = world().masterVolume().value();
  pause::Hold(world(), kReason, pause::All);
}

void AdditionalPause::ResumeGame() {
  if (!paused_) return;
  paused_ = false;
  pause::Release(world(), kReason);
}

void AdditionalPause::onDestroy() { ResumeGame(); }

}  // namespace fq
