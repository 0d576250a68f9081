/*
 * Runs a hazard through waiting, shaking, falling and shattering, and back to waiting. update
 * looks for the hero until Work starts the shake sequence, which raises isMoving when its
 * countdown ends; from then on update calls fall, which moves the object and its passengers and
 * tests for a landing. RespawnPos is the way back from any of these states. isWorked marks an
 * object that has been set off, and isMoving one that may fall.
 */
#include "game/level_objects/stand_falling_spiked_object.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "game/flow/sound_manager.h"
#include "game/level_objects/kit_common.h"
#include "game/level_objects/platform_path.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(StandFallingSpikedObject) {
  b.field("respawnType", &StandFallingSpikedObject::respawnType);
  b.field("delayRespawn", &StandFallingSpikedObject::delayRespawn);
  b.field("passengerMask", &StandFallingSpikedObject::passengerMask);
  b.field("speed", &StandFallingSpikedObject::speed);
  b.field("cyclic", &StandFallingSpikedObject::cyclic);
  b.field("waitTime", &StandFallingSpikedObject::waitTime);
  b.field("easeAmount", &StandFallingSpikedObject::easeAmount);
  b.field("isLoop", &StandFallingSpikedObject::isLoop);
  b.field("destroyFX", &StandFallingSpikedObject::destroyFX);
  b.field("fallingDelay", &StandFallingSpikedObject::fallingDelay);
  b.field("detectPlayerDistanceX", &StandFallingSpikedObject::detectPlayerDistanceX);
  b.field("detectPlayerDistanceY", &StandFallingSpikedObject::detectPlayerDistanceY);
  b.field("soundFalling", &StandFallingSpikedObject::soundFalling);
  b.field("soundDestroy", &StandFallingSpikedObject::soundDestroy);
  b.method("Work", &StandFallingSpikedObject::Work);
  b.method("RespawnPos", &StandFallingSpikedObject::RespawnPos);
}

void StandFallingSpikedObject::buildPath() {
  // Only these two points make up the path, so the fall is straight down. The progress fields are
  // reset with them, or a second fall would carry on from where the last one ended.
  globalWaypoints.assign({oriPos, oriPos + Vec3{0, -100, 0}});
  fromWaypointIndex = 0;
  percentBetweenWaypoints = 0;
  nextMoveTime = 0;
}

void StandFallingSpikedObject::start() {
  RaycastController::start();
  // Must be stored before buildPath, which starts the path from it.
  oriPos = transform().position();
  buildPath();
}

void StandFallingSpikedObject::Work() {
  // Lets one set-off through until RespawnPos clears the flag, so a hero who stays in range does
  // not start further shakes or timed returns.
  if (isWorked) return;
  startSequence(ShakeCo());
  if (respawnType == RespawnType::AfterTime) invoke(&StandFallingSpikedObject::RespawnPos, delayRespawn);
}

Sequence StandFallingSpikedObject::ShakeCo() {
  isWorked = true;
  while (isStop) co_await nextFrame();
  kit::animTrigger(getComponent<Animator>(), "shake");
  float counter = fallingDelay;
  // Counted down frame by frame, not in a single wait, so that isStop can hold the countdown and
  // let it go on with the time that was left.
  while (counter > 0) {
    counter -= time().deltaTime;
    co_await nextFrame();
    while (isStop) co_await nextFrame();
  }
  isMoving = true;
  SoundManager::PlaySfx(soundFalling);
}

void StandFallingSpikedObject::RespawnPos() {
  // Comes first, since a shake still running would later set isMoving and drop the object that has
  // just been put back.
  stopAllSequences();
  // A return from the hero's respawn makes a pending timed one pointless; a later set-off
  // schedules its own.
  cancelInvoke(&StandFallingSpikedObject::RespawnPos);
  transform().setPosition(oriPos);
  buildPath();
  isWorked = false;
  isMoving = false;
  kit::animTrigger(getComponent<Animator>(), "reset");
  // Undoes both ways a fall can end: the component disabled at the end of the path, or the object
  // made inactive by shattering.
  setEnabled(true);
  gameObject().setActive(true);
  // The object was moved by its transform, so its colliders are brought to the new place as well.
  PassengerCarrier::SyncColliders(gameObject());
}

Vec3 StandFallingSpikedObject::CalculatePlatformMovement() {
  const double now = time().time;
  if (now < nextMoveTime) return {};
  PathStep step = advanceAlongPath(globalWaypoints, fromWaypointIndex, percentBetweenWaypoints, time().deltaTime, speed,
                                   easeAmount);
  if (!step.moved) return {};
  // Switches itself off at the end of the path only when neither cyclic nor isLoop is set.
  if (step.segmentDone &&
      finishSegment(globalWaypoints, fromWaypointIndex, percentBetweenWaypoints, cyclic, now, waitTime, nextMoveTime) &&
      !cyclic && !isLoop)
    setEnabled(false);
  return step.position - transform().position();
}

void StandFallingSpikedObject::update() {
  if (!isWorked) {
    const Player* p = kit::hero();
    if (!p) return;
    const Controller2D* c = p->controller.get();
    // Standing on the object sets it off whatever the detection distances are.
    if (c && c->collisions.below && c->closestHit().object == &gameObject()) {
      Work();
      return;
    }
    const Vec3 me = transform().position(), him = p->transform().position();
    // The distances are half-widths of a box and include its edge, and the hero must be lower.
    // With 3 and 5, a block at (0, 10) is set off by a hero at (2, 6) but not by one at (2, 11) or
    // (4, 6).
    if (std::fabs(me.x - him.x) <= detectPlayerDistanceX && std::fabs(me.y - him.y) <= detectPlayerDistanceY &&
        me.y > him.y)
      Work();
    return;
  }
  if (!isStop && isMoving) fall();
}

void StandFallingSpikedObject::fall() {
  const PhysicsWorld* pw = PhysicsWorld::of(world());
  if (!pw) return;
  // The ray origins must match the current position before passengers are looked for.
  UpdateRaycastOrigins();
  const Vec3 v = CalculatePlatformMovement();
  passengers.Calculate(*pw, *this, v, passengerMask);
  // Passengers are moved in two passes, one before the object's own step and one after it. The
  // colliders are synced in between so that the second pass meets the object in its new place.
  passengers.Move(true);
  transform().translate(Vec2{v.x, v.y});
  PassengerCarrier::SyncColliders(gameObject());
  passengers.Move(false);

  const Vec2 at = transform().position2();
  // The ground is looked for in a small circle one unit below the centre, platforms in a wider one
  // around the centre itself. The second search runs only if the first found nothing.
  if (!shatterOn("Ground", at + Vec2{0, -1}, 0.2f, Vec3{0, -1, 0})) shatterOn("Platform", at, 0.5f, Vec3{});
}

// True when any collider of the layer was found, whether it broke the object or not (its own
// collider and other spiked objects do not).
bool StandFallingSpikedObject::shatterOn(const char* layer, Vec2 centre, float radius, Vec3 fxOffset) {
  // Not checked for null because fall has already returned without a physics world; any new caller
  // must check too.
  const PhysicsWorld* pw = PhysicsWorld::of(world());
  std::array<OverlapHit, 8> hits;
  const int n = pw->overlapCircleAll(centre, radius, LayerMask::getMask({layer}), hits);
  for (int i = 0; i < n; ++i) {
    const GameObject* o = hits[static_cast<size_t>(i)].object;
    if (!o || o->getComponent<StandFallingSpikedObject>()) continue;
    kit::spawn(world(), destroyFX, transform().position() + fxOffset, 0);
    SoundManager::PlaySfx(soundDestroy);
    stopAllSequences();
    // isWorked and isMoving stay set and a pending timed return is not cancelled, since RespawnPos
    // is what makes the object ready again.
    gameObject().setActive(false);
    break;  // one landing, one shatter
  }
  return n > 0;
}

}  // namespace fq
