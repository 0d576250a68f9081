#pragma once
// ResetBoundCamera: a trigger that closes the area behind the hero. Once the hero has passed
// through it, the camera's horizontal limits slide to a window around the trigger (2 units behind
// it on the side the hero came from, a set distance ahead), then it removes itself. The hero takes
// no control while the limits slide and gets back the control it had when the slide began.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fq {

class CameraFollow;
class Collider2D;
class Player;

class ResetBoundCamera final : public Component {
  FQ_COMPONENT(ResetBoundCamera, Component)
 public:
  bool canUseAgain = true;
  float distanceLocalRight = 15;
  float distanceLocalLeft = 15;
  float slideSpeed = 10;
  bool isActive = false;
  float startMinX = 0, startMaxX = 0;
  bool moveDir = false;
  Handle<CameraFollow> targetCamera;
  float leftPoint = 0, rightPoint = 0;

  void onTriggerEnter(Collider2D& other) override;
  void onTriggerExit(Collider2D& other) override;
  void update() override;

 private:
  void finishSlide();
  Handle<fq::Player> slidingPlayer_;
  bool wasPlaying_ = false;  // the hero's isPlaying when the slide began, given back at the end
  bool prepared_ = false;
};

}  // namespace fq
