/*
 * Carries a platform and its riders through one late step. lateUpdate() turns the path or the
 * follow target into a single displacement, works out the riders for it, moves those that go
 * before the platform, then the platform, then the rest. Both rider passes rely on the calculation
 * made just before them, so the order of these calls matters.
 */
#include "game/level_objects/platform_controller.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "game/level_objects/platform_path.h"
#include "game/persistence/global_value.h"
#include "game/player/controller2d.h"

namespace fq {

FQ_REGISTER(PlatformController) {
  b.order(PlatformController::kExecutionOrder);
  b.field("auto", &PlatformController::autoStart);
  b.field("moveWhenPlayer", &PlatformController::moveWhenPlayer);
  b.field("passengerMask", &PlatformController::passengerMask);
  b.field("localWaypoints", &PlatformController::localWaypoints);
  b.field("speed", &PlatformController::speed);
  b.field("cyclic", &PlatformController::cyclic);
  b.field("waitTime", &PlatformController::waitTime);
  b.field("easeAmount", &PlatformController::easeAmount);
  b.field("isLoop", &PlatformController::isLoop);
  b.field("soundEndPoint", &PlatformController::soundEndPoint);
  b.field("fromWaypointIndex", &PlatformController::fromWaypointIndex);
  b.field("followTarget", &PlatformController::followTarget);
  b.field("allowMoving", &PlatformController::allowMoving);
  b.field("ASource", &PlatformController::ASource);
  b.method("Play", &PlatformController::Play);
}

void PlatformController::start() {
  RaycastController::start();
  // Local waypoints are offsets from the starting position and are fixed in world space here: with
  // the platform at (10, 2), a local point (0, 3) becomes (10, 5).
  buildGlobalWaypoints(localWaypoints, transform().position(), globalWaypoints);
  if (autoStart) isPlaying = true;
}

float PlatformController::Ease(float x) const { return platformEase(x, easeAmount); }

Vec3 PlatformController::CalculatePlatformMovement() {
  // Following closes the whole gap in one frame; speed, waiting time and waypoints play no part.
  if (GameObject* target = followTarget.get()) return target->transform().position() - transform().position();
  const double now = time().time;
  if (now < nextMoveTime) return {};
  PathStep step = advanceAlongPath(globalWaypoints, fromWaypointIndex, percentBetweenWaypoints, time().deltaTime, speed,
                                   easeAmount);
  if (!step.moved) return {};
  // finishSegment() must stay ahead of the !cyclic test: it advances the index, and a cyclic path
  // that skipped the call would remain at the end of its segment.
  if (step.segmentDone &&
      finishSegment(globalWaypoints, fromWaypointIndex, percentBetweenWaypoints, cyclic, now, waitTime, nextMoveTime) &&
      !cyclic) {
    if (!isLoop) setEnabled(false);
    if (AudioSource* src = ASource.get()) {
      src->setClip(soundEndPoint);
      src->setVolume(GlobalValue::isSound ? 1.0f : 0.0f);
      src->play();
    }
  }
  return step.position - transform().position();
}

void PlatformController::CalculatePassengerMovement(Vec3 velocity) {
  const PhysicsWorld* pw = physics();
  if (!pw) {
    // Without clearing, the two rider passes of this frame would work from an earlier frame's
    // list.
    passengerMovement.clear();
    isStanding = false;
    return;
  }
  isStanding = Calculate(*pw, *this, velocity, passengerMask);
}

void PlatformController::MovePassengers(bool beforeMovePlatform) { Move(beforeMovePlatform); }

void PlatformController::lateUpdate() {
  // Progress along the path is kept while stopped, but nextMoveTime is an absolute time, so a wait
  // at a waypoint goes on running out.
  if (!isPlaying || isStop || !allowMoving) return;
  UpdateRaycastOrigins();
  const Vec3 velocity = CalculatePlatformMovement();
  CalculatePassengerMovement(velocity);
  MovePassengers(true);
  if (!moveWhenPlayer || isStanding) {
    transform().translate(Vec2{velocity.x, velocity.y});
    // The riders move themselves after us in this late step: their rays must meet the platform
    // where it stands now, not where the frame began.
    SyncColliders(gameObject());
  }
  MovePassengers(false);
  // This is the displacement of one frame, not a speed per second.
  _tempVelocity = {velocity.x, velocity.y};
}

void PlatformController::IOnStopMovingOn() {
  log::info("IOnStopMovingOn");
  isStop = true;
}

void PlatformController::IOnStopMovingOff() { isStop = false; }

}  // namespace fq
