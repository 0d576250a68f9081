#pragma once
// FPSDisplay: the frame-time and resolution read-out of the start-up scene. It lives once across
// scene changes (a later copy destroys itself); at start it asks for its frame rate and, unless its
// resolution is 0 x 0, for a full-screen resolution at that many lines (the screen's own aspect
// kept, as GameMode asks). Every frame it smooths the real frame time the main loop measured
// (the logic's fixed step where nothing measures it, as in headless runs).
//
// It only holds and words the figures; the developer tools draw them (top left, text height a
// fiftieth of the screen's) while the developer mode is on. The shipped start-up object asks for
// no resolution: GameMode already does, and two askers would fight over the window.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace fq {

class FPSDisplay final : public Component {
  FQ_COMPONENT(FPSDisplay, Component)
 public:
  static inline Handle<FPSDisplay> Instance;

  int setFPS = 60;
  float deltaTime = 0;  // smoothed frame time, seconds
  bool showInfor = true;
  Vec2 resolution{1280, 720};  // 0 x 0: leave the window as it is

  static constexpr Color kTextColor{0, 0, 0.5f, 1};
  // "16.7 ms (60 fps)"; a frame time of 0 or less reads as no rate rather than infinity.
  std::string frameTimeText() const;
  static std::string resolutionText(int width, int height);
  static int fontSize(int screenHeight) { return screenHeight / 50; }

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;
};

}  // namespace fq
