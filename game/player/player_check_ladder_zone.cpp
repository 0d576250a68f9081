/*
 * Looks for a ladder under the hero's box each frame and answers questions about ladders for the
 * mover and the hero. The update overlaps the box with the ladder layers and records the result in
 * the zone flag and the current ladder, which the climbing queries then combine with the hero's
 * movement mode. Nothing here starts a climb; losing the ladder only ends one. A drop-off sets a
 * flag that makes the update skip its overlap, so the hero counts as off the ladder while the flag
 * stands.
 */
#include "game/player/player_check_ladder_zone.h"

#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(Ladder8DirsZone) {}

FQ_REGISTER(PlayerCheckLadderZone) {
  b.order(PlayerCheckLadderZone::kExecutionOrder);
  b.field("layerAsLadder", &PlayerCheckLadderZone::layerAsLadder);
  b.field("climbSpeed", &PlayerCheckLadderZone::climbSpeed);
  b.field("grabReach", &PlayerCheckLadderZone::grabReach);
  b.method("JumpOffFromLadder", &PlayerCheckLadderZone::JumpOffFromLadder);
}

void PlayerCheckLadderZone::awake() {
  // A hero made without ladder data still finds the project's ladders.
  if (layerAsLadder.value == 0) layerAsLadder = LayerMask::getMask({"Ladder"});
  player = getComponent<Player>();
}

void PlayerCheckLadderZone::start() {
  // Second chance to find the hero, for when awake ran before it could be found.
  if (!player) player = getComponent<Player>();
}

Player* PlayerCheckLadderZone::hero() const { return player.get(); }

bool PlayerCheckLadderZone::isClimbing() const {
  const Player* p = hero();
  return p && p->moveMode() == MoveMode::Ladder;
}

bool PlayerCheckLadderZone::currentIsLadder8Dir() const {
  const GameObject* l = currentLadder.get();
  return l && l->getComponent<Ladder8DirsZone>();
}

bool PlayerCheckLadderZone::checkLadderWithPoint(Vec2 point) const {
  const PhysicsWorld* pw = PhysicsWorld::of(world());
  return pw && pw->overlapCircle(point, 0.01f, layerAsLadder);
}

bool PlayerCheckLadderZone::ladderRay(bool above, float dx) const {
  const PhysicsWorld* pw = PhysicsWorld::of(world());
  const Player* p = hero();
  const BoxCollider2D* box = p ? p->boxCollider() : nullptr;
  if (!pw || !box) return false;
  const Rect b = box->bounds();
  const float x = transform().position().x + dx;
  if (above) return pw->raycast(Vec2{x, b.y + b.h}, Vec2{0, 1}, 0.1f, layerAsLadder).hit;
  // With y pointing up, b.y is the box's bottom edge. A bottom at y = 2 gives a ray from 1.5 down
  // to 1.4.
  return pw->raycast(Vec2{x, b.y - 0.5f}, Vec2{0, -1}, 0.1f, layerAsLadder).hit;
}

bool PlayerCheckLadderZone::isLadderAbove() const { return ladderRay(true, 0); }
bool PlayerCheckLadderZone::isLadderBelow() const { return ladderRay(false, 0); }

bool PlayerCheckLadderZone::ladderAboveToGrab() const {
  // The middle ray goes first and the side rays run only if it misses. With the hero at x = 5 and
  // a reach of 0.4, the rays stand at 5, 4.6 and 5.4. A reach of 0 skips the sides, which would
  // only repeat the middle.
  return ladderRay(true, 0) || (grabReach > 0 && (ladderRay(true, -grabReach) || ladderRay(true, grabReach)));
}

bool PlayerCheckLadderZone::ladderBelowToGrab() const {
  return ladderRay(false, 0) || (grabReach > 0 && (ladderRay(false, -grabReach) || ladderRay(false, grabReach)));
}

void PlayerCheckLadderZone::stopClimbing() {
  // The mode test matters because the update calls this on each frame without a ladder; unguarded,
  // it would end a dash, a rope ride or any other mode.
  if (Player* p = hero(); p && p->moveMode() == MoveMode::Ladder) p->enterMode(MoveMode::Ground);
}

void PlayerCheckLadderZone::leaveLadder() {
  isInLadderZone = false;
  stopClimbing();
  // If the box still overlaps the ladder, the next update records it again, but the hero stays off
  // it because the update does not enter the ladder mode.
  currentLadder = Handle<GameObject>{};
}

void PlayerCheckLadderZone::JumpOffFromLadder() {
  // Without this flag the next update would find the same ladder again while the hero is still
  // falling past it.
  fallingOffFromLadder = true;
  if (Player* p = hero())
    if (Controller2D* c = p->controller.get()) c->HandlePhysic = false;
  leaveLadder();
}

void PlayerCheckLadderZone::update() {
  Player* p = hero();
  const PhysicsWorld* pw = PhysicsWorld::of(world());
  const BoxCollider2D* box = p ? p->boxCollider() : nullptr;
  OverlapHit hit;
  if (pw && box && !fallingOffFromLadder) {
    const Rect b = box->bounds();
    hit = pw->overlapBox(Vec2{b.x + b.w * 0.5f, b.y + b.h * 0.5f}, Vec2{b.w, b.h}, 0, layerAsLadder);
  }
  if (hit && hit.object) {
    isInLadderZone = true;
    currentLadder = hit.object;
  } else {
    isInLadderZone = false;
    stopClimbing();
    currentLadder = Handle<GameObject>{};
  }
  // Computed last, since the branches above may have just ended the climb or changed the ladder.
  isClimbingLadder8Dir = isClimbing() && currentIsLadder8Dir();
}

}  // namespace fq
