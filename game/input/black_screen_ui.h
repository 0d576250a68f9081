#pragma once
// BlackScreenUI: the one full-screen fade overlay of a level (static `instance`): Show(timer,
// colour) fades it in from clear, Hide(timer) fades it out. The god and shield pick-ups and
// buttons flash it white.
//
// FadeCanvasGroup is the shared transparency fade: a smooth ease in and out (3s^2 - 2s^3) on
// frame time. Several fades may run on one group at once; each sets the opacity every frame
// until it ends, and the last to end leaves its value. A fade whose group is gone ends without
// a final value; a duration of 0 or less (or not a number) lands on the target at once.
// An overlay hidden mid-fade (the HUD under a pause panel) stops its fades with it; it then
// lands on where its last fade was going, so a white flash never stays white.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "game/core/input_links.h"

namespace fq {

class UiCanvasGroup;
class UiImage;

// Smoothstep of s kept within 0..1.
float smoothFade(float s);

// Starts the fade as a timed sequence owned by `owner`.
SequenceId FadeCanvasGroup(Component& owner, UiCanvasGroup& target, float duration, float targetAlpha);

class BlackScreenUI final : public Component, public IScreenFlash {
  FQ_COMPONENT(BlackScreenUI, Component)
 public:
  static inline Handle<BlackScreenUI> instance;
  Handle<UiCanvasGroup> canvas;
  Handle<UiImage> image;

  void Show(float timer);
  void Show(float timer, Color color);
  void Hide(float timer);
  // Show over 0.3 s in `color`, wait 0.1 s, hide over 0.3 s.
  void Flash(Color color) override;

  void awake() override;
  void start() override;
  void onDisable() override;

 private:
  Sequence FlashCo(Color color);
  float endAlpha_ = -1;  // where the last fade started was going; below 0: none started
};

}  // namespace fq
