#pragma once
// BlackScreen: a full-screen black cover over everything, the UI included (its own screen canvas
// sorted above every other one). Show(t) fades it in from clear to black over t seconds, Hide(t)
// from black to clear. The fades run on real time, so they also play while the game is paused or
// slowed down.
//
// What it promises:
// - A fade starts from the ends (0 for Show, 1 for Hide), whatever the cover showed before; a new
//   fade replaces the one under way. t <= 0 jumps to the end at once.
// - While clear the cover takes no pointer (it never blocks the buttons under it); while it covers
//   the screen it does.
// - It builds its canvas and image itself when its object has none, so a bare object works; a
//   cover it made starts clear, an authored image keeps its alpha.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace fq {

class UiImage;
class Canvas;

class BlackScreen final : public Component {
  FQ_COMPONENT(BlackScreen, Component)
 public:
  static constexpr int kSortOrder = 1000;

  Handle<UiImage> image;  // found or made in awake

  void Show(float time);
  void Hide(float time);
  float alpha() const;  // 0 clear .. 1 black
  bool isFading() const { return fade_ != 0; }

  void awake() override;

 private:
  void setAlpha(float a);
  Sequence FadeCo(float from, float to, float time);
  void begin(float from, float to, float time);
  SequenceId fade_ = 0;
};

}  // namespace fq
