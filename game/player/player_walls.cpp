// Player: walls and ladders. The wall check of the frame, the wall stick and the three wall
// jumps, the ladder actions, the ladder side jump, the drop-off, and the hang under "ClimbOnTop"
// ceilings. The ladder detector itself is PlayerCheckLadderZone.
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "game/core/input_links.h"
#include "game/player/nested_field.h"
#include "game/player/player.h"
#include "game/player/player_check_ladder_zone.h"

namespace fq {

namespace {

// Runs once during static initialisation; the lambda returns a value only so that it can
// initialise a constant. The fields live inside Player::walls but are registered under flat names,
// while wallSliding and isClimbOnTop go through their setters, so writing either one can change
// the hero's mode.
[[maybe_unused]] const bool kWallFieldsRegistered = [] {
  TypeBuilder<Player> b{Player::staticType()};
  nestedField(b, "allowSlideWall", &Player::walls, &WallLadderState::allowSlideWall);
  nestedField(b, "allowJumpClimbSlideWall", &Player::walls, &WallLadderState::allowJumpClimbSlideWall);
  nestedField(b, "wallJumpClimb", &Player::walls, &WallLadderState::wallJumpClimb);
  nestedField(b, "wallJumpOff", &Player::walls, &WallLadderState::wallJumpOff);
  nestedField(b, "wallLeap", &Player::walls, &WallLadderState::wallLeap);
  nestedField(b, "wallSlideSpeedMax", &Player::walls, &WallLadderState::wallSlideSpeedMax);
  nestedField(b, "wallStickTime", &Player::walls, &WallLadderState::wallStickTime);
  nestedField(b, "wallClimbSound", &Player::walls, &WallLadderState::wallClimbSound);
  nestedField(b, "wallSlideSound", &Player::walls, &WallLadderState::wallSlideSound);
  nestedField(b, "allowGrabNextWall", &Player::walls, &WallLadderState::allowGrabNextWall);
  boolProperty(b, "wallSliding", &Player::wallSliding, &Player::setWallSliding);
  boolProperty(b, "isClimbOnTop", &Player::isClimbOnTop, &Player::setClimbOnTop);
  b.method("MoveUp", &Player::MoveUp);
  b.method("MoveDown", &Player::MoveDown);
  b.method("StopLadder", &Player::StopLadder);
  b.method("AllowCheckWall", &Player::AllowCheckWall);
  return true;
}();

}  // namespace

// The lookup is cached in a handle. While the handle is empty, each call searches again, and the
// result can be null, so callers test it.
PlayerCheckLadderZone* Player::ladderZone() const {
  if (!ladderZone_) ladderZone_ = getComponent<PlayerCheckLadderZone>();
  return ladderZone_.get();
}

bool Player::isClimbing() const { return mode_ == MoveMode::Ladder; }

// Turning the slide off acts only in Wall mode, so a call made while climbing or dashing leaves
// that mode alone. wallCheck depends on this, as it clears the slide before it looks at the mode.
void Player::setWallSliding(bool on) {
  if (on)
    enterMode(MoveMode::Wall);
  else if (mode_ == MoveMode::Wall)
    enterMode(MoveMode::Ground);
}

void Player::setClimbOnTop(bool on) {
  if (on)
    enterMode(MoveMode::ClimbOnTop);
  else if (mode_ == MoveMode::ClimbOnTop)
    enterMode(MoveMode::Ground);
}

// Tests the hero's whole box against the controller's collision mask. A missing physics world, box
// or controller also gives false, which the callers treat as free space.
bool Player::boxOverlapsGeometry() const {
  const PhysicsWorld* pw = PhysicsWorld::of(world());
  const BoxCollider2D* box = boxCollider();
  const Controller2D* c = controller.get();
  if (!pw || !box || !c) return false;
  const Rect b = box->bounds();
  return pw->overlapBox(Vec2{b.x + b.w * 0.5f, b.y + b.h * 0.5f}, Vec2{b.w, b.h}, 0, c->collisionMask).hit;
}

// ---- ladders ------------------------------------------------------------------------------------

void Player::snapToLadder() {
  const PlayerCheckLadderZone* z = ladderZone();
  const GameObject* l = z ? z->currentLadder.get() : nullptr;
  if (!l) return;
  const Vec3 p = transform().position();
  // Only x is taken from the ladder, so the hero keeps his height and depth when he grabs it.
  transform().setPosition(Vec3{l->transform().position().x, p.y, p.z});
}

void Player::MoveUp() {
  PlayerCheckLadderZone* z = ladderZone();
  // In the air, being in the zone is enough. On the ground there must also be a ladder above to
  // grab, or pressing up at the top end would start a climb with nothing to climb.
  if (isPlaying && z && z->isInLadderZone && !(isGrounded() && !z->ladderAboveToGrab())) {
    snapToLadder();
    enterMode(MoveMode::Ladder);
    velocity.y = z->climbSpeed;
  }
  // Does nothing after a grab, since the mode is then Ladder; otherwise pressing up lets go of a
  // ceiling.
  setClimbOnTop(false);
  input = Vec2{0, 1};
}

void Player::MoveDown() {
  PlayerCheckLadderZone* z = ladderZone();
  if (isPlaying && z && z->isInLadderZone) {
    // The mirror of MoveUp: a standing hero climbs down only if a ladder continues below him.
    // Inside the zone a refused grab changes nothing but the input.
    if (!isGrounded() || z->ladderBelowToGrab()) {
      snapToLadder();
      enterMode(MoveMode::Ladder);
      velocity.y = -z->climbSpeed;
    }
  } else {
    setClimbOnTop(false);
  }
  input = Vec2{0, -1};
}

void Player::StopLadder() {
  if (isPlaying && !isGrounded()) {
    velocity.x = 0;
    velocity.y = 0;
  }
}

// Left/right on a ladder. Returns true when the action ends here.
bool Player::sidewaysOnLadder(float dir) {
  const PlayerCheckLadderZone* z = ladderZone();
  if (!z) return false;
  const bool plain = isClimbing() && !z->currentIsLadder8Dir();
  // Inside geometry, a sideways press is swallowed both on a plain ladder and during the drop-off,
  // so the hero cannot leave the ladder into a wall.
  if ((plain || z->fallingOffFromLadder) && boxOverlapsGeometry()) return true;
  if (isClimbing() && z->currentIsLadder8Dir()) velocity.x = dir * z->climbSpeed;
  return false;
}

void Player::climbingStep() {
  if (!isClimbing()) return;
  const PlayerCheckLadderZone* z = ladderZone();
  // An eight-direction zone keeps the sideways climb the held direction asks for.
  velocity.x = z && z->currentIsLadder8Dir() ? input.x * z->climbSpeed : 0.0f;
  const BoxCollider2D* box = boxCollider();
  // Only upward motion can pass the top. The test point is the centre of the box, so the hop
  // starts when half of the hero is above the ladder.
  if (velocity.y > 0 && box && z) {
    const Rect b = box->bounds();
    if (!z->checkLadderWithPoint(Vec2{b.x + b.w * 0.5f, b.y + b.h * 0.5f})) {
      // Over the top: a hop onto whatever the ladder leads to.
      enterMode(MoveMode::Ground);
      velocity.y = minJumpVelocity;
    }
  }
}

// Finishes what ladderJump began: the drop-off flag stays set until the box is clear of geometry,
// and only then is HandlePhysic turned on.
void Player::updateLadderDropOff() {
  PlayerCheckLadderZone* z = ladderZone();
  if (!z || !z->fallingOffFromLadder) return;
  if (boxOverlapsGeometry()) return;
  z->fallingOffFromLadder = false;
  if (Controller2D* c = controller.get()) c->HandlePhysic = true;
}

// Returns true when the jump was a plain drop and is finished. False means either that there was
// no ladder to jump from or that the sideways leap has been set up here.
bool Player::ladderJump() {
  PlayerCheckLadderZone* z = ladderZone();
  if (!z || !isClimbing()) return false;
  const IMoveInput* ci = IMoveInput::current.get();
  const bool right = ci && ci->holdsRight();
  const bool left = ci && ci->holdsLeft();
  const PhysicsWorld* pw = PhysicsWorld::of(world());
  const Vec3 p = transform().position();
  const bool nearGround = pw && pw->overlapCircle(Vec2{p.x, p.y}, 1.25f, LayerMask::getMask({"Ground"})).hit;
  // Ground within 1.25 units of the hero's position forces the plain drop, even with a direction
  // held. Missing input counts as no direction.
  if (nearGround || (!right && !left)) {
    z->JumpOffFromLadder();
    return true;
  }
  z->leaveLadder();
  z->fallingOffFromLadder = true;
  // Right wins when both directions are held.
  const float dir = right ? 1.0f : -1.0f;
  input.x = dir;
  setFacing(dir > 0);
  velocity.x = moveSpeed * dir;
  velocity.y = maxJumpVelocity;
  playSfx(jumpSound, jumpSoundVolume);
  numberOfJumpLeft = numberOfJumpMax;
  return false;
}

// ---- walls --------------------------------------------------------------------------------------

void Player::AllowCheckWall() { walls.allowCheckWall = true; }

void Player::stopWallSlideSound() {
  if (AudioSource* s = wallSlideSource_.get(); s && s->isPlaying()) s->stop();
}

void Player::wallCheck() {
  // The slide is earned anew on each check. This must come before the mode test below, which
  // accepts only Ground and would otherwise turn away a hero still in Wall mode.
  setWallSliding(false);
  if (!walls.allowCheckWall || PlayerState == ::fq::PlayerState::Water) return;
  // Only the ordinary rules slide on walls: a climbing, flying or dashing hero does not.
  if (mode_ != MoveMode::Ground) return;
  const PhysicsWorld* pw = PhysicsWorld::of(world());
  const BoxCollider2D* box = boxCollider();
  Controller2D* c = controller.get();
  if (!pw || !box || !c) return;

  const Rect b = box->bounds();
  const float facing = isFacingRight() ? 1.0f : -1.0f;
  const Vec2 up = transform().up();
  // The ray leaves from the upper body, 0.3 of the box height above its centre, so a low step
  // beside the hero's feet does not count as a wall.
  const Vec2 origin = Vec2{b.x + b.w * 0.5f, b.y + b.h * 0.5f} + up * (0.3f * b.h);
  // Measured from the centre, 0.6 of the width reaches 0.1 of the width past the side: a box 1
  // wide sees walls up to 0.1 away.
  if (!pw->raycast(origin, transform().right() * facing, 0.6f * b.w, c->collisionMask).hit) return;

  const auto& col = c->collisions;
  // Stick time still left keeps the slide going without the contact, falling and pressing tests
  // below.
  bool slide = walls.timeToWallUnstick > 0;
  if (!slide) {
    // In a jump wall zone contact on either side will do; elsewhere it must be on the side
    // wallDirX names.
    const bool contact = walls.isInJumpWallZone ? (col.left || col.right)
                                                : ((col.left && wallDirX == -1) || (col.right && wallDirX == 1));
    const bool pressing =
        input.x == static_cast<float>(wallDirX) || (walls.isInJumpWallZone && walls.allowGrabNextWall);
    // A new slide starts only while falling with no floor underneath, so running into a wall on
    // the ground does not stick.
    slide = walls.allowSlideWall && contact && !col.below && velocity.y < 0 && pressing;
    if (!slide) stopWallSlideSound();
  }
  if (slide) {
    const RayHit hit = c->closestHit();
    const GameObject* wall = hit.object;
    if (wall && wall->layer() == LayerMask::nameToLayer("Ground") && !wall->compareTag("Through")) {
      setWallSliding(true);
      // With the default 0.25 s this first contact gets 0.5 s, and the flag is spent so that later
      // contacts get the plain time.
      if (walls.allowGrabNextWall) {
        walls.allowGrabNextWall = false;
        walls.timeToWallUnstick = 2 * walls.wallStickTime;
      }
      if (AudioSource* s = wallSlideSource_.get(); s && !s->isPlaying()) s->play();
    }
    if (walls.timeToWallUnstick <= 0) {
      walls.timeToWallUnstick = walls.wallStickTime;
    } else {
      // The hero is held still sideways while the time runs. At 0.02 s a frame, 0.25 s of not
      // pressing in lasts 13 frames; after that the slide has to pass the starting tests again.
      velocity.x = 0;
      velocityXSmoothing = 0;
      // Pressing toward the wall keeps at least the stick time: the first contact's double time
      // holds while the player still presses in.
      if (input.x != static_cast<float>(wallDirX))
        walls.timeToWallUnstick -= time().deltaTime;
      else
        walls.timeToWallUnstick = std::max(walls.timeToWallUnstick, walls.wallStickTime);
    }
  }
  const bool facingRight = isFacingRight();
  // No contact on the side the hero faces ends the slide, whatever was decided above.
  if ((!col.left && !facingRight) || (!col.right && facingRight)) {
    setWallSliding(false);
    stopWallSlideSound();
    walls.allowCheckWall = true;
  }
}

bool Player::wallJump() {
  const float toward = static_cast<float>(wallDirX);
  // Pressing toward the wall without the climb jump allowed uses up the action and does nothing.
  if (input.x == toward && !walls.allowJumpClimbSlideWall && !walls.isInJumpWallZone) return true;
  // Checks pause for 0.1 s, or the next one could catch the hero on the wall he is just leaving.
  walls.allowCheckWall = false;
  invoke(&Player::AllowCheckWall, 0.1);
  // Left-over stick time would make wallCheck resume the slide and zero the new sideways speed.
  walls.timeToWallUnstick = 0;
  playSfx(jumpSound, jumpSoundVolume);
  const float away = -toward;
  // Off the wall before turning: a hero on a wall does not turn.
  setWallSliding(false);
  stopWallSlideSound();
  // Default values give 15 * 1.5 = 22.5 sideways and 9 upward.
  if (walls.isInJumpWallZone && input.x == 0) {
    velocity.x = walls.wallLeap.x * away * 1.5f;
    velocity.y = walls.wallLeap.y;
    Flip();
  } else if (input.x != toward) {
    // With the wall on the right, away is -1: holding left gives (-15, 9), holding nothing gives
    // (-3, 6).
    const Vec2 v = input.x != 0 ? walls.wallLeap : walls.wallJumpOff;
    velocity.x = v.x * away;
    velocity.y = v.y;
    Flip();
  } else {
    // No Flip here: the hero still faces the wall, so he can come back to it higher up.
    velocity.x = walls.wallJumpClimb.x * away;
    velocity.y = walls.wallJumpClimb.y;
  }
  setClimbOnTop(false);
  return true;
}

// ---- ceiling hang -------------------------------------------------------------------------------

void Player::climbOnTopCheck() {
  if (isUsingJetpack()) return;
  const PhysicsWorld* pw = PhysicsWorld::of(world());
  const Controller2D* c = controller.get();
  if (!pw || !c) return;
  const Vec3 p = transform().position();
  // The first thing hit within 2 units above the hero must carry the tag; another object in
  // between hides the ceiling.
  auto ceilingAbove = [&] {
    const RayHit hit = pw->raycast(Vec2{p.x, p.y}, Vec2{0, 1}, 2.0f, c->collisionMask);
    return hit && hit.object && hit.object->compareTag("ClimbOnTop");
  };
  if (isClimbOnTop() && !ceilingAbove()) setClimbOnTop(false);
  if (c->collisions.above && walls.allowClimpOnTopAgain && mode_ == MoveMode::Ground && ceilingAbove()) {
    // Spent on the grab, so a hero who lets go does not catch the same ceiling again at once.
    walls.allowClimpOnTopAgain = false;
    setClimbOnTop(true);
  }
}

}  // namespace fq
