// Player: zip lines, rope points and dragging boxes.
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "game/flow/game_manager.h"
#include "game/player/nested_field.h"
#include "game/player/player.h"
#include "game/player/push_pull.h"
#include "game/player/rope_catcher.h"

namespace fq {

namespace {

[[maybe_unused]] const bool kRopeFieldsRegistered = [] {
  TypeBuilder<Player> b{Player::staticType()};
  nestedField(b, "GrabRopePoint", &Player::ropes, &RopeDragState::GrabRopePoint);
  nestedField(b, "catchRopePointRate", &Player::ropes, &RopeDragState::catchRopePointRate);
  b.field("pushPullObj", &Player::pushPullObj);
  // Reads come from isDragging, but writes go through setDragging, so setting it true runs
  // DragBegin and can still leave the hero not dragging when its checks refuse.
  boolProperty(b, "isDragging", &Player::isDragging, &Player::setDragging);
  b.method("ExitTheRope", &Player::ExitTheRope);
  b.method("DragBegin", &Player::DragBegin);
  b.method("DragStop", &Player::DragStop);
  return true;
}();

}  // namespace

// ---- zip line -----------------------------------------------------------------------------------

void Player::hangOnRope(GameObject& handleEnd) {
  if (isClimbing() || isSliding()) return;
  enterMode(MoveMode::Rope);
  transform().setParent(&handleEnd.transform(), true);
  // Only x and y snap to the handle. The z is read back after parenting, so the hero keeps its
  // depth relative to its new parent.
  transform().setLocalPosition(Vec3{0, 0, transform().localPosition().z});
  velocity = Vec3{};
}

void Player::ExitTheRope() {
  // The mode is reset only if it is still Rope, so a call made in another mode leaves that mode
  // alone. The parent and the tilt are cleared either way.
  if (mode_ == MoveMode::Rope) mode_ = MoveMode::Ground;
  if (transform().parent()) transform().setParent(nullptr, true);
  transform().setLocalRotation(0);
}

void Player::releaseZipLine() {
  ExitTheRope();
  if (RopeUI* ui = RopeUI::instance.get()) ui->ExitRope();
}

// ---- rope points --------------------------------------------------------------------------------

void Player::CatchRopePoint(GameObject* point) {
  if (!point) return;
  // The time compared here is stamped on release, not on the catch, so the hero does not grab
  // again the point it just let go of. With a rate of 0.5, a release at 10.0 blocks catches until
  // 10.5.
  if (time().time - ropes.lastTimeGrabRopePoint < ropes.catchRopePointRate) return;
  if (isUsingJetpack() || isClimbing() || isSliding() || isDogging() || isHaningRope()) return;
  ropes.ropePoint = point;
  enterMode(MoveMode::RopePoint);
  velocity = Vec3{};
}

void Player::releaseRopePoint() {
  if (mode_ == MoveMode::RopePoint) mode_ = MoveMode::Ground;
  // Jump calls this before it picks a jump. If that ends in airJump, which takes one off before
  // testing, a maximum of 2 leaves 1 and the jump goes through.
  numberOfJumpLeft = numberOfJumpMax;
  ropes.lastTimeGrabRopePoint = time().time;
}

// lateUpdate calls this after the controller's move, so the position set here has the last word
// for the frame.
void Player::holdRopePoint() {
  if (!isGrabRopePoint()) return;
  const GameObject* point = ropes.ropePoint.get();
  // The point can vanish while the hero hangs on it; letting go then returns the hero to Ground
  // mode.
  if (!point) {
    releaseRopePoint();
    return;
  }
  const Vec3 p = point->transform().position();
  const Vec3 me = transform().position();
  Vec3 hand = me;
  if (const GameObject* h = ropes.GrabRopePoint.get()) hand = h->transform().position();
  // Places the hero so that its hand, not its origin, meets the point: point x 10, hero 4 and hand
  // 4.5 give 9.5. Without a hand object the offset is zero.
  transform().setPosition(Vec3{p.x - (hand.x - me.x), p.y - (hand.y - me.y), me.z});
}

// ---- push and pull ------------------------------------------------------------------------------

PushPullObject* Player::pushPull() const { return pushPullObj.get(); }

void Player::setDragging(bool on) {
  if (on)
    DragBegin();
  else
    DragStop();
}

void Player::DragBegin() {
  PushPullObject* pp = pushPull();
  // Only a box the probe hits, and only one that knows how to be moved.
  GameObject* box = pp ? pp->hitBox() : nullptr;
  if (!box || mode_ != MoveMode::Ground) return;
  ropes.currentDragObj = box;
  enterMode(MoveMode::Drag);
}

void Player::DragStop() {
  // Safe to repeat: the mode changes only from Drag, and the box is detached and forgotten
  // whatever the mode.
  if (mode_ == MoveMode::Drag) mode_ = MoveMode::Ground;
  if (GameObject* box = ropes.currentDragObj.get(); box && box->transform().parent())
    box->transform().setParent(nullptr, true);
  ropes.currentDragObj = Handle<GameObject>{};
}

void Player::dragStep() {
  if (!isDragging()) return;
  GameObject* boxObj = ropes.currentDragObj.get();
  BoxSetup* box = boxObj ? boxObj->getComponent<BoxSetup>() : nullptr;
  if (!box) {
    DragStop();
    return;
  }
  const Controller2D* bc = box->controller.get();
  // A box stopped by a wall stops the hero too, before lateUpdate turns the velocity into
  // movement.
  if (bc && ((bc->collisions.right && input.x > 0) || (bc->collisions.left && input.x < 0))) velocity.x = 0;
  const float facing = isFacingRight() ? 1.0f : -1.0f;
  // moveSideways does not flip a dragging hero, so input against the facing means a pull.
  if (input.x != facing && input.x != 0) {
    // Pulling: the hero walks backwards, and stops against whatever is behind it.
    const PhysicsWorld* pw = PhysicsWorld::of(world());
    const Controller2D* c = controller.get();
    const Vec3 p = transform().position();
    if (pw && c && pw->raycast(Vec2{p.x, p.y}, Vec2{-facing, 0}, 0.7f, c->collisionMask).hit) velocity.x = 0;
  }
  // The same half that lateUpdate applies to the hero's own step, so the two keep pace: a velocity
  // of 4 counts as 2 for both.
  Vec3 v = velocity * 0.5f;
  if (inverseGravity) v.y = -v.y;
  box->MoveBox(v, input);
}

}  // namespace fq
