#pragma once
// ObstacleRotate: a pendulum-like hazard swinging maxAngle to each side of its start. The phase
// comes from the game clock, so equal obstacles swing in step and a frozen one jumps to the
// current phase when released. A maxAngle of 0 (or less) does not swing.
#include "engine/core/component.h"
#include "game/core/game_types.h"

namespace fq {

class ObstacleRotate : public Component, public IListener {
  FQ_COMPONENT(ObstacleRotate, Component)
 public:
  float speed = 3;      // degrees per second of swing
  float maxAngle = 60;  // degrees each side
  float startZ = 0;     // runtime
  bool isStop = false;  // runtime

  // The z rotation at game time t.
  static float SwingAngle(float startZ, float speed, float maxAngle, double t);

  void IGameOver() override { isStop = true; }
  void IOnStopMovingOn() override;
  void IOnRespawn() override { isStop = false; }
  void IOnStopMovingOff() override { isStop = false; }

  void awake() override;
  void update() override;
};

}  // namespace fq
