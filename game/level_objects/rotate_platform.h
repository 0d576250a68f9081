#pragma once
// RotatePlatform: an arm that swings like a pendulum about its pivot between -workingAngle and
// +workingAngle from hanging straight down, and can drag another object (a platform, a spiked
// ball) to the arm's end. The arm is drawn by the object's LineRenderer from its point 0 (set in
// the level or template) to the end.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/game_types.h"

namespace fq {

class LineRenderer;

class RotatePlatform : public Component, public IListener {
  FQ_COMPONENT(RotatePlatform, Component)

 public:
  float workingAngle = 45;
  float speed = 10;
  Handle<GameObject> dot;
  Handle<GameObject> end;
  Handle<GameObject> target;
  float offset = 90;
  bool goRight = false;
  Handle<LineRenderer> lineRend;
  bool isStop = false;

  // The arm's angle in degrees plus offset: 0 when it hangs straight down (default offset).
  float armAngle() const;

  void start() override;
  void lateUpdate() override;

  void IOnStopMovingOn() override;
  void IOnStopMovingOff() override;
};

}  // namespace fq
