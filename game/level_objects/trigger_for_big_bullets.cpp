/*
 * Releases placed projectiles when the hero enters a zone, and separately probes the surroundings
 * of a point with rays. The release runs once until a respawn rearms it through isWorked. The ray
 * sensor refreshes its State at start and on each update, independently of the trigger.
 */
#include "game/level_objects/trigger_for_big_bullets.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "game/flow/sound_manager.h"
#include "game/level_objects/kit_common.h"

namespace fq {

FQ_REGISTER(TriggerForBigBullets) {
  b.field("canUseAgain", &TriggerForBigBullets::canUseAgain);
  b.field("soundShowUp", &TriggerForBigBullets::soundShowUp);
  b.field("BigBullets", &TriggerForBigBullets::BigBullets);
}

FQ_REGISTER(RayCastCheckCollision) {
  b.field("RaycastPoint", &RayCastCheckCollision::RaycastPoint);
  b.field("CollisionMask", &RayCastCheckCollision::CollisionMask);
  b.field("rayLengthLeft", &RayCastCheckCollision::rayLengthLeft);
  b.field("rayLengthRight", &RayCastCheckCollision::rayLengthRight);
  b.field("rayLengthBottom", &RayCastCheckCollision::rayLengthBottom);
  b.field("rayBottomRange", &RayCastCheckCollision::rayBottomRange);
}

void TriggerForBigBullets::start() {
  for (auto& h : BigBullets)
    if (GameObject* o = h.get()) o->setActive(false);
}

void TriggerForBigBullets::onTriggerEnter(Collider2D& other) {
  if (isWorked || !kit::heroOf(other)) return;
  for (auto& h : BigBullets) {
    const GameObject* o = h.get();
    if (!o) continue;
    SpawnParams sp;
    sp.position = o->transform().position();
    sp.rotation = o->transform().rotation();
    // The hidden originals serve only as templates, so a rearmed trigger can release a fresh set
    // from the same places.
    if (GameObject* copy = world().clone(*o, sp)) copy->setActive(true);
  }
  SoundManager::PlaySfx(soundShowUp);
  isWorked = true;
}

void RayCastCheckCollision::check() {
  const PhysicsWorld* pw = PhysicsWorld::of(world());
  // With no physics world, State keeps its previous values.
  if (!pw) return;
  // Without a RaycastPoint the rays start from this object.
  const GameObject* from = RaycastPoint ? RaycastPoint.get() : &gameObject();
  const Vec2 p = from->transform().position2();
  State.isCollidingLeft = pw->raycast(p + Vec2{0, 0.2f}, Vec2{-1, 0}, rayLengthLeft, CollisionMask).hit;
  State.isCollidingRight = pw->raycast(p + Vec2{0, 0.2f}, Vec2{1, 0}, rayLengthRight, CollisionMask).hit;
  // The downward rays start half of rayBottomRange to each side: a range of 0.6 puts them 0.3 left
  // and right, and 0.1 below the point.
  State.isCollidingBottomLeft =
      pw->raycast(p + Vec2{-0.5f * rayBottomRange, -0.1f}, Vec2{0, -1}, rayLengthBottom, CollisionMask).hit;
  State.isCollidingBottomRight =
      pw->raycast(p + Vec2{0.5f * rayBottomRange, -0.1f}, Vec2{0, -1}, rayLengthBottom, CollisionMask).hit;
}

}  // namespace fq
