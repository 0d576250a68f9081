#pragma once
// SimplePathedMoving: an object (a saw blade, a decoration) that moves along waypoints with the
// platforms' timing and easing but carries nobody. It starts after delayOnStart; with fewer than
// two waypoints it never starts. The path is walked in world space, so a turned object (a
// spinning saw) stays on it.
#include <vector>

#include "engine/core/component.h"
#include "game/core/game_types.h"

namespace fq {

class SimplePathedMoving : public Component, public IListener {
  FQ_COMPONENT(SimplePathedMoving, Component)

 public:
  float delayOnStart = 0;
  std::vector<Vec3> localWaypoints;
  std::vector<Vec3> globalWaypoints;
  float speed = 0;
  bool cyclic = false;
  float waitTime = 0;
  float easeAmount = 0;  // below 0 counts as 0
  int fromWaypointIndex = 0;
  float percentBetweenWaypoints = 0;
  float nextMoveTime = 0;
  bool isLoop = true;
  bool isPlaying = false;
  bool isStop = false;

  float Ease(float x) const;
  Vec3 CalculatePlatformMovement();

  void start() override;
  void update() override;

  void IOnStopMovingOn() override;
  void IOnStopMovingOff() override;

 private:
  Sequence startMoving();
};

}  // namespace fq
