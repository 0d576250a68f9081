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

namespace {
constexpr float kSkin = RaycastController::skinWidth;
}

void PlatformController::start() {
  RaycastController::start();
  buildGlobalWaypoints(localWaypoints, transform().position(), globalWaypoints);
  if (autoStart) isPlaying = true;
}

float PlatformController::Ease(float x) const { return platformEase(x, easeAmount); }

Vec3 PlatformController::CalculatePlatformMovement() {
  if (GameObject* target = followTarget.get()) return target->transform().position() - transform().position();
  const double now = time().time;
  if (now < nextMoveTime) return {};
  PathStep step = advanceAlongPath(globalWaypoints, fromWaypointIndex, percentBetweenWaypoints, time().deltaTime, speed,
                                   easeAmount);
  if (!step.moved) return {};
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

void PlatformController::addPassenger(GameObject* o, Vec3 velocity, bool standing, bool before) {
  Handle<GameObject> h(o);
  if (std::find(handled_.begin(), handled_.end(), h) != handled_.end()) return;
  handled_.push_back(h);
  passengerMovement.emplace_back(h, velocity, standing, before);
  isStanding = true;
}

void PlatformController::CalculatePassengerMovement(Vec3 velocity) {
  handled_.clear();
  passengerMovement.clear();
  isStanding = false;
  const PhysicsWorld* pw = physics();
  if (!pw) return;

  const float directionX = velocity.x >= 0 ? 1.0f : -1.0f;
  const float directionY = velocity.y >= 0 ? 1.0f : -1.0f;
  auto cast = [&](Vec2 origin, Vec2 dir, float length) { return pw->raycast(origin, dir, length, passengerMask); };
  auto counts = [](const RayHit& hit) { return hit && hit.distance != 0 && hit.object; };

  if (velocity.y != 0) {
    const float rayLength = std::fabs(velocity.y) + kSkin;
    for (int i = 0; i < verticalRayCount; ++i) {
      Vec2 origin = directionY == -1 ? raycastOrigins.bottomLeft : raycastOrigins.topLeft;
      origin += Vec2{verticalRaySpacing * static_cast<float>(i), 0};
      RayHit hit = cast(origin, Vec2{0, directionY}, rayLength);
      if (!counts(hit)) continue;
      const float pushX = directionY == 1 ? velocity.x : 0;
      const float pushY = velocity.y - (hit.distance - kSkin) * directionY;
      addPassenger(hit.object, Vec3{pushX, pushY, 0}, directionY == 1, true);
    }
  }

  if (velocity.x != 0) {
    const float rayLength = std::fabs(velocity.x) + kSkin;
    for (int i = 0; i < horizontalRayCount; ++i) {
      Vec2 origin = directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
      origin += Vec2{0, horizontalRaySpacing * static_cast<float>(i)};
      RayHit hit = cast(origin, Vec2{directionX, 0}, rayLength);
      if (!counts(hit)) continue;
      const float pushX = velocity.x - (hit.distance - kSkin) * directionX;
      addPassenger(hit.object, Vec3{pushX, -kSkin, 0}, false, true);
    }
  }

  if (directionY == -1 || (velocity.y == 0 && velocity.x != 0)) {
    const float rayLength = kSkin * 2;
    for (int i = 0; i < verticalRayCount; ++i) {
      Vec2 origin = raycastOrigins.topLeft + Vec2{verticalRaySpacing * static_cast<float>(i), 0};
      RayHit hit = cast(origin, Vec2::up(), rayLength);
      if (!counts(hit)) continue;
      addPassenger(hit.object, Vec3{velocity.x, velocity.y, 0}, true, false);
    }
  }
}

Controller2D* PlatformController::passengerMover(const Handle<GameObject>& o) {
  for (auto& [key, mover] : passengerDictionary)
    if (key == o) return mover.get();
  // A new passenger: forget the ones that no longer exist (a hero replaced on respawn) first.
  std::erase_if(passengerDictionary, [](const auto& e) { return !e.first; });
  Handle<Controller2D> mover(o ? o->getComponent<Controller2D>() : nullptr);
  passengerDictionary.emplace_back(o, mover);
  return mover.get();
}

void PlatformController::syncColliders(GameObject& o) {
  for (const auto& c : o.components())
    if (c && c->type().isA(Collider2D::staticType())) static_cast<Collider2D*>(c.get())->syncTransform();
}

void PlatformController::MovePassengers(bool beforeMovePlatform) {
  for (const PassengerMovement& p : passengerMovement) {
    Controller2D* mover = passengerMover(p.transform);
    if (!mover || p.moveBeforePlatform != beforeMovePlatform) continue;
    mover->Move(p.velocity, p.standingOnPlatform);
    // Later rays this frame (other platforms, enemies) must find the rider where it now is.
    syncColliders(mover->gameObject());
  }
}

void PlatformController::lateUpdate() {
  if (!isPlaying || isStop || !allowMoving) return;
  UpdateRaycastOrigins();
  const Vec3 velocity = CalculatePlatformMovement();
  CalculatePassengerMovement(velocity);
  MovePassengers(true);
  if (!moveWhenPlayer || isStanding) {
    transform().translate(Vec2{velocity.x, velocity.y});
    // The riders move themselves after us in this late step: their rays must meet the platform
    // where it stands now, not where the frame began.
    syncColliders(gameObject());
  }
  MovePassengers(false);
  _tempVelocity = {velocity.x, velocity.y};
}

void PlatformController::IOnStopMovingOn() {
  log::info("IOnStopMovingOn");
  isStop = true;
}

void PlatformController::IOnStopMovingOff() { isStop = false; }

}  // namespace fq
