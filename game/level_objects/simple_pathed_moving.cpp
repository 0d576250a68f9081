/*
 * Moves the object by adding, frame by frame, the difference between where the path says it should
 * be and where it stands. The start sequence raises isPlaying after the delay, and until then
 * update does nothing. Progress is kept in fromWaypointIndex and percentBetweenWaypoints, which
 * the shared path helpers advance.
 */
#include "game/level_objects/simple_pathed_moving.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/level_objects/platform_path.h"

namespace fq {

FQ_REGISTER(SimplePathedMoving) {
  b.field("delayOnStart", &SimplePathedMoving::delayOnStart);
  b.field("localWaypoints", &SimplePathedMoving::localWaypoints);
  b.field("speed", &SimplePathedMoving::speed);
  b.field("cyclic", &SimplePathedMoving::cyclic);
  b.field("waitTime", &SimplePathedMoving::waitTime);
  b.field("easeAmount", &SimplePathedMoving::easeAmount);
  b.field("fromWaypointIndex", &SimplePathedMoving::fromWaypointIndex);
  b.field("isLoop", &SimplePathedMoving::isLoop);
}

void SimplePathedMoving::start() { startSequence(startMoving()); }

Sequence SimplePathedMoving::startMoving() {
  if (delayOnStart > 0) co_await seconds(delayOnStart);
  if (localWaypoints.size() < 2) co_return;
  isPlaying = true;
  // The position is read here, after the delay, so an object moved in the meantime takes its path
  // from the new place.
  buildGlobalWaypoints(localWaypoints, transform().position(), globalWaypoints);
}

float SimplePathedMoving::Ease(float x) const { return platformEase(x, easeAmount); }

Vec3 SimplePathedMoving::CalculatePlatformMovement() {
  const double now = time().time;
  if (now < nextMoveTime) return {};
  PathStep step = advanceAlongPath(globalWaypoints, fromWaypointIndex, percentBetweenWaypoints, time().deltaTime, speed,
                                   easeAmount);
  if (!step.moved) return {};
  if (step.segmentDone &&
      finishSegment(globalWaypoints, fromWaypointIndex, percentBetweenWaypoints, cyclic, now, waitTime, nextMoveTime) &&
      !isLoop)
    setEnabled(false);
  // Measured from the actual position, so a shift from elsewhere is made good by the next step. It
  // is returned even when the component has just been disabled, so the final step is still
  // applied.
  return step.position - transform().position();
}

void SimplePathedMoving::update() {
  if (!isPlaying || isStop) return;
  // World axes: a saw that spins as it goes would leave its path if moved along its own axes.
  const Vec3 v = CalculatePlatformMovement();
  transform().translate(Vec2{v.x, v.y});
}

void SimplePathedMoving::IOnStopMovingOn() {
  log::info("IOnStopMovingOn");
  isStop = true;
}

void SimplePathedMoving::IOnStopMovingOff() { isStop = false; }

}  // namespace fq
