/*
 * Moves the object along waypoints in fixedUpdate, on a path built in start from the starting
 * position. A step is taken while allowMoving is set and isStop is not; otherwise the progress
 * along the path stays as it was. At the end of the path the component disables itself unless
 * isLoop is set.
 */
#include "game/level_objects/simple_pathed_moving_n.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/level_objects/platform_path.h"

namespace fq {

FQ_REGISTER(SimplePathedMovingN) {
  b.field("isLoop", &SimplePathedMovingN::isLoop);
  b.field("localWaypoints", &SimplePathedMovingN::localWaypoints);
  b.field("speed", &SimplePathedMovingN::speed);
  b.field("cyclic", &SimplePathedMovingN::cyclic);
  b.field("waitTime", &SimplePathedMovingN::waitTime);
  b.field("easeAmount", &SimplePathedMovingN::easeAmount);
  b.field("fromWaypointIndex", &SimplePathedMovingN::fromWaypointIndex);
  b.field("allowMoving", &SimplePathedMovingN::allowMoving);
  b.method("IOnRespawnPractice", &SimplePathedMovingN::IOnRespawnPractice);
}

void SimplePathedMovingN::start() { buildGlobalWaypoints(localWaypoints, transform().position(), globalWaypoints); }

float SimplePathedMovingN::Ease(float x) const { return platformEase(x, easeAmount); }

Vec3 SimplePathedMovingN::CalculatePlatformMovement() {
  const double now = time().time;
  // nextMoveTime is a moment on the clock, not a countdown, so a wait at a waypoint goes on
  // running while isStop or allowMoving holds the object.
  if (now < nextMoveTime) return {};
  PathStep step = advanceAlongPath(globalWaypoints, fromWaypointIndex, percentBetweenWaypoints, time().deltaTime, speed,
                                   easeAmount);
  if (!step.moved) return {};
  if (step.segmentDone &&
      finishSegment(globalWaypoints, fromWaypointIndex, percentBetweenWaypoints, cyclic, now, waitTime, nextMoveTime)) {
    // Set with isLoop too and not cleared in this class, so a looping object keeps it from the
    // first time round.
    finishWay = true;
    if (!isLoop) setEnabled(false);
  }
  return step.position - transform().position();
}

void SimplePathedMovingN::fixedUpdate() {
  if (isStop || !allowMoving) return;
  const Vec3 v = CalculatePlatformMovement();
  transform().translate(Vec2{v.x, v.y});
}

void SimplePathedMovingN::IOnStopMovingOn() {
  log::info("IOnStopMovingOn");
  isStop = true;
}

void SimplePathedMovingN::IOnStopMovingOff() { isStop = false; }

}  // namespace fq
