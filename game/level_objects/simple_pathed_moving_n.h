#pragma once
// SimplePathedMovingN: the physics-step variant of SimplePathedMoving, with a public gate
// (allowMoving) and a flag that tells when the last waypoint has been reached (finishWay). Moves
// in world space, by the physics step's time.
#include <vector>

#include "engine/core/component.h"
#include "game/core/game_types.h"

namespace fq {

class SimplePathedMovingN : public Component, public IListener {
  FQ_COMPONENT(SimplePathedMovingN, Component)

 public:
  bool isLoop = true;
  std::vector<Vec3> localWaypoints;
  std::vector<Vec3> globalWaypoints;
  float speed = 0;
  bool cyclic = false;
  float waitTime = 0;
  float easeAmount = 0;  // below 0 counts as 0
  int fromWaypointIndex = 0;
  float percentBetweenWaypoints = 0;
  float nextMoveTime = 0;
  bool allowMoving = true;
  bool finishWay = false;
  bool isStop = false;

  float Ease(float x) const;
  Vec3 CalculatePlatformMovement();

  void start() override;
  void fixedUpdate() override;

  void IOnStopMovingOn() override;
  void IOnStopMovingOff() override;
  void IOnRespawnPractice() {}
};

}  // namespace fq
