#pragma once
// BloodScreenUI: the red overlay that flashes when the hero is hurt (static `instance`, the first
// one awake). Work() shows it at full opacity and fades it out over `fadeTime` with the shared
// smooth canvas fade; a hit during a fade starts it over from full, never stacking fades. The
// overlay starts clear. Its picture is what decides how much of the view it covers. The fade runs
// on game time and dies with the HUD when a panel hides it, so a pause (or any hiding of the HUD)
// clears the overlay rather than leaving the red under the panel and after it.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "game/core/game_types.h"
#include "game/core/input_links.h"

namespace fq {

class UiCanvasGroup;

class BloodScreenUI final : public Component, public IListener, public IHurtFlash {
  FQ_COMPONENT(BloodScreenUI, Component)
 public:
  static inline Handle<BloodScreenUI> instance;
  Handle<UiCanvasGroup> canvas;  // its own canvas group when unset
  float fadeTime = 1;

  void Work() override;
  int flashCount() const { return flashes_; }

  void IPause() override;

  void awake() override;
  void start() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void clear();
  SequenceId fade_ = 0;
  int flashes_ = 0;
};

}  // namespace fq
