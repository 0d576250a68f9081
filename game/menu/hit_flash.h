#pragma once
// HitFlash: the short red flash over the screen when the current hero loses health.
//
// What it promises:
// - It flashes only for a drop in health of the same hero it watched the frame before: the level's
//   first frame, a replaced or respawned hero (a fresh copy at full health) and any heal only
//   re-read the health, they never flash.
// - The flash is the ScreenFlash it drives (red, translucent, a fifth of a second, on real time so
//   a pause right after a hit does not freeze the screen red).
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fq {

class Player;
class ScreenFlash;

class HitFlash final : public Component {
  FQ_COMPONENT(HitFlash, Component)
 public:
  static constexpr int kExecutionOrder = 310;  // after everything that can hurt the hero this frame

  Handle<ScreenFlash> flash;  // a ScreenFlash in the HUD; one is searched among the children if unset
  float duration = 0.2f;

  int flashCount() const { return flashes_; }

  void start() override;
  void onEnable() override;
  void lateUpdate() override;

 private:
  Handle<Player> watched_;
  int lastHealth_ = 0;
  int flashes_ = 0;
};

}  // namespace fq
