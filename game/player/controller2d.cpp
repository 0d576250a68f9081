/*
 * Moves a body by a requested displacement after shortening and bending it against the geometry
 * its rays find. Move() refreshes the ray origins, clears the contacts and lets the descent,
 * horizontal and vertical passes edit the same velocity in turn, so a later pass works on what the
 * earlier ones left. The flags and slope angles in collisions carry results between the passes and
 * on to the next move. The ladder rules and dropping through one-way platforms belong to the
 * vertical pass, where delayed calls end the states it starts.
 */
#include "game/player/controller2d.h"

#include <array>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/trigger_hearing.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "game/player/player.h"

namespace fq {

namespace {

constexpr float kSkin = RaycastController::skinWidth;
constexpr const char* kThroughTag = "Through";

float signOf(float v) { return v >= 0 ? 1.0f : -1.0f; }

// Unsigned angle between a hit normal and an up direction, in degrees.
float slopeAngleOf(Vec2 normal, Vec2 up) { return angleBetween(normal, up); }

// Climbs the parent chain, so a collider on a child object also counts as the body's own; a null
// hit gives false.
bool isOwnObject(const GameObject* hit, const GameObject& self) {
  for (const GameObject* o = hit; o; o = o->parent())
    if (o == &self) return true;
  return false;
}

}  // namespace

FQ_REGISTER(Controller2D) {
  b.field("maxClimbAngle", &Controller2D::maxClimbAngle);
  b.field("maxDescendAngle", &Controller2D::maxDescendAngle);
  b.field("checkGroundAheadLength", &Controller2D::checkGroundAheadLength);
  b.field("HandlePhysic", &Controller2D::HandlePhysic);
  b.field("inverseGravity", &Controller2D::inverseGravity);
  b.method("ResetFallingThroughPlatform", &Controller2D::ResetFallingThroughPlatform);
  b.method("ResetFallOutLadder", &Controller2D::ResetFallOutLadder);
}

void Controller2D::CollisionInfo::Reset() {
  above = below = false;
  left = right = false;
  climbingSlope = false;
  descendingSlope = false;
  // Saved before the angle is cleared: HorizontalCollisions compares against it to tell a slope
  // just reached from one already being climbed.
  slopeAngleOld = slopeAngle;
  slopeAngle = 0;
}

void Controller2D::awake() {
  RaycastController::awake();
  enemyLayer_ = LayerMask::nameToLayer("Enemy");
  findCompanions();
}

void Controller2D::start() {
  RaycastController::start();
  collisions.faceDir = 1;
  // Components added after ours (objects built in code) are seen from here on.
  findCompanions();
}

void Controller2D::findCompanions() {
  // Only an empty handle is looked up, so the second call, from start(), keeps what awake() found.
  if (!player_) player_ = getComponent<Player>();
  if (!ladder_) ladder_ = gameObject().getComponent<IControllerLadder>();
}

Vec3 Controller2D::Move(Vec3 velocity, bool standingOnPlatform) {
  return Move(velocity, Vec2{}, standingOnPlatform, false);
}

Vec3 Controller2D::Move(Vec3 velocity, Vec2 input, bool standingOnPlatform, bool isPlayer) {
  ownerIsPlayer = isPlayer;
  CalculateRaySpacing();
  UpdateRaycastOrigins();
  collisions.Reset();
  // The untouched request, so that a climb can undo what the descent pass did to the velocity.
  collisions.velocityOld = velocity;
  playerInput = input;

  // Without horizontal motion the previous facing stays, and with it the side the horizontal rays
  // leave from.
  if (velocity.x != 0) collisions.faceDir = velocity.x >= 0 ? 1 : -1;
  // Goes first because it turns part of the sideways move into a drop, which the later passes must
  // then check.
  if (velocity.y < 0) DescendSlope(velocity);
  if (HandlePhysic) {
    // Always, also without horizontal motion: walls are found in the facing direction.
    HorizontalCollisions(velocity);
    if (velocity.y != 0) VerticalCollisions(velocity);
  }
  transform().translate(Vec2{velocity.x, velocity.y});
  // Set after the passes: a body carried upward casts its vertical rays up and finds no floor that
  // way.
  if (standingOnPlatform) collisions.below = true;
  return velocity;
}

RayHit Controller2D::cast(Vec2 origin, Vec2 dir, float length, LayerMask mask) const {
  const PhysicsWorld* pw = physics();
  // An empty hit reads as a free path, so without a physics world the passes shorten nothing.
  if (!pw) return {};
  RayHit hit = pw->raycast(origin, dir, length, mask);
  if (!hit || !isOwnObject(hit.object, gameObject())) return hit;
  // Our own box is on a layer of the mask (enemies standing on enemies): look past it.
  std::array<RayHit, 8> hits;
  int n = pw->raycastAll(origin, dir, length, mask, hits);
  for (int i = 0; i < n; ++i)
    if (!isOwnObject(hits[i].object, gameObject())) return hits[i];
  return {};
}

bool Controller2D::heroClimbing() const {
  const IControllerLadder* l = ladder_.get();
  return ownerIsPlayer && l && l->isClimbingLadder();
}

bool Controller2D::heroOnPlainLadder() const {
  const IControllerLadder* l = ladder_.get();
  // heroClimbing() has already checked the same handle, so l is not null once the && goes on.
  return heroClimbing() && l->isClimbingPlainLadder() && player_;
}

void Controller2D::stepOffLadder() {
  // This clears the player's own input; the copy in playerInput keeps its value for the remaining
  // rays of the move.
  if (Player* p = player_.get()) p->input.y = 0;
  collisions.below = true;
  transform().translate(Vec2{0, 0.03f});
  if (IControllerLadder* l = ladder_.get()) l->stopClimbing();
}

void Controller2D::HorizontalCollisions(Vec3& velocity) {
  const float directionX = static_cast<float>(collisions.faceDir);
  float rayLength = std::fabs(velocity.x) + kSkin;
  // A move shorter than the skin still looks 5 skins ahead, so a standing body finds the wall it
  // faces.
  if (std::fabs(velocity.x) < kSkin) rayLength = 5 * kSkin;

  const Vec2 up = transform().up();
  const Vec2 right = transform().right();
  for (int i = 0; i < horizontalRayCount; ++i) {
    Vec2 origin = directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
    origin += up * (horizontalRaySpacing * static_cast<float>(i));
    RayHit hit = cast(origin, right * directionX, rayLength, collisionMaskHorizontal);
    // Distance 0: we start inside it (a platform carried us into a wall); leave it alone.
    if (!hit || hit.distance == 0) continue;
    // The hero passes one-way platforms sideways; other bodies collide with them here.
    if (ownerIsPlayer && hit.object && hit.object->compareTag(kThroughTag)) continue;

    float slopeAngle = slopeAngleOf(hit.normal, up);
    // Only the lowest ray may start a climb, since it meets the foot of a slope. An upright wall
    // has a normal 90 degrees from up, above the default limit of 80, and goes on to the blocking
    // case.
    if (i == 0 && slopeAngle <= maxClimbAngle) {
      // Bottom of a valley: the descent has already bent the move, so the requested velocity is
      // restored before it is bent uphill.
      if (collisions.descendingSlope) {
        collisions.descendingSlope = false;
        velocity = collisions.velocityOld;
      }
      float distanceToSlopeStart = 0;
      // On a new slope the gap before its start is taken out of the move and added back
      // afterwards. With velocity.x 0.5, a gap of 0.1 and 30 degrees, 0.4 follows the slope:
      // climbY is 0.2, and velocity.x becomes 0.346, then 0.446.
      if (slopeAngle != collisions.slopeAngleOld) {
        distanceToSlopeStart = hit.distance - kSkin;
        velocity.x -= distanceToSlopeStart * directionX;
      }
      float moveDistance = std::fabs(velocity.x);
      float climbY = std::sin(slopeAngle * kDeg2Rad) * moveDistance;
      // A body already rising faster than the slope would lift it, as in a jump, keeps its
      // velocity and gets no ground contact here.
      if (velocity.y <= climbY) {
        velocity.y = climbY;
        velocity.x = std::cos(slopeAngle * kDeg2Rad) * moveDistance * signOf(velocity.x);
        collisions.below = true;
        collisions.climbingSlope = true;
        collisions.slopeAngle = slopeAngle;
      }
      velocity.x += distanceToSlopeStart * directionX;
    }
    // During a climb only a surface steeper than maxClimbAngle blocks; higher rays that hit the
    // climbed slope again must not stop the body.
    if (!collisions.climbingSlope || slopeAngle > maxClimbAngle) {
      velocity.x = (hit.distance - kSkin) * directionX;
      // The following rays reach no farther than this hit, so the last one accepted is also the
      // closest.
      rayLength = hit.distance;
      // The rise is worked out again from the shortened x to keep the body on the slope: at 45
      // degrees with x cut to 0.2, y becomes 0.2.
      if (collisions.climbingSlope) velocity.y = std::tan(collisions.slopeAngle * kDeg2Rad) * std::fabs(velocity.x);
      collisions.left = directionX == -1;
      collisions.right = directionX == 1;
      keepClosestHit(hit);
    }
    // A body without horizontal input (an enemy moving itself, a carried passenger) is not moved
    // sideways at all once a ray touches an enemy.
    if (playerInput.x == 0 && hit.object && hit.object->layer() == enemyLayer_) velocity.x = 0;
  }
}

void Controller2D::VerticalCollisions(Vec3& velocity) {
  const float directionY = velocity.y >= 0 ? 1.0f : -1.0f;
  float rayLength = std::fabs(velocity.y) + kSkin;
  const Vec2 up = transform().up();
  const Vec2 right = transform().right();

  for (int i = 0; i < verticalRayCount; ++i) {
    Vec2 origin = directionY == -1 ? raycastOrigins.bottomLeft : raycastOrigins.topLeft;
    // Cast from where the body will be after its horizontal move.
    origin += right * (verticalRaySpacing * static_cast<float>(i) + velocity.x);
    RayHit hit = cast(origin, up * directionY, rayLength, collisionMask);
    if (!hit) continue;

    if (hit.object && hit.object->compareTag(kThroughTag)) {
      if (ownerIsPlayer) {
        const float headward = inverseGravity ? -1.0f : 1.0f;
        // With normal gravity headward is 1, so a hero moving down (directionY -1) from outside
        // the platform lands on it; with inverseGravity the landing direction is 1.
        bool towardFeet = directionY != headward && hit.distance != 0;
        // Passing up through it, or out of one we are already inside, unless climbing down onto it.
        if (!towardFeet && !(velocity.y <= 0 && heroClimbing())) continue;
      }
      // Holds for the remaining rays and later moves until the delayed reset, even if the down
      // input has ended by then.
      if (collisions.fallingThroughPlatform) continue;
      if (ownerIsPlayer && playerInput.y == -1) {
        if (heroClimbing()) {
          // The ladder goes on below, so the climb continues through the platform.
          if (ladder_->isLadderBelow()) continue;
          stepOffLadder();
          // playerInput.y may stay at -1 after the climb ends; this flag keeps the same press from
          // also dropping the hero through the platform.
          isFallingOutTheLadder = true;
          invoke(&Controller2D::ResetFallOutLadder, 0.1);
          continue;
        }
        if (!isFallingOutTheLadder) {
          collisions.fallingThroughPlatform = true;
          invoke(&Controller2D::ResetFallingThroughPlatform, 0.25);
          continue;
        }
      }
    } else if (heroOnPlainLadder()) {
      // A ladder that continues in the pressed direction lets the hero climb through solid ground
      // as well.
      if (playerInput.y == 1 && ladder_->isLadderAbove()) continue;
      if (playerInput.y == -1) {
        if (ladder_->isLadderBelow()) continue;
        // Unlike the one-way case there is no continue: the ground just stepped onto goes on to
        // block the move.
        stepOffLadder();
      }
    }

    velocity.y = (hit.distance - kSkin) * directionY;
    rayLength = hit.distance;
    // A rise cut short by a ceiling must also cut x, or the body would leave the slope line: at 45
    // degrees with y cut to 0.1, x becomes 0.1.
    if (collisions.climbingSlope)
      velocity.x = velocity.y / std::tan(collisions.slopeAngle * kDeg2Rad) * signOf(velocity.x);
    bool hitBelow = directionY == -1, hitAbove = directionY == 1;
    // Upside down, the surface hit in the upward direction is the one the body stands on.
    if (inverseGravity) std::swap(hitBelow, hitAbove);
    collisions.below = hitBelow;
    collisions.above = hitAbove;
    keepClosestHit(hit);
  }

  // Looks ahead once more from the height reached by the climb. If the slope changes angle there,
  // x stops at the change, and the new angle becomes slopeAngleOld in the next move.
  if (collisions.climbingSlope) {
    const float directionX = signOf(velocity.x);
    float length = std::fabs(velocity.x) + kSkin;
    Vec2 origin = (directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight) + up * velocity.y;
    RayHit hit = cast(origin, right * directionX, length, collisionMask);
    if (hit) {
      float slopeAngle = slopeAngleOf(hit.normal, up);
      if (slopeAngle != collisions.slopeAngle) {
        velocity.x = (hit.distance - kSkin) * directionX;
        collisions.slopeAngle = slopeAngle;
      }
    }
  }
}

void Controller2D::DescendSlope(Vec3& velocity) {
  const float directionX = signOf(velocity.x);
  // The rear foot: the slope falls away in front of it.
  Vec2 origin = directionX == -1 ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
  // The ray has no length limit; the distance test below decides whether the slope is near enough
  // to follow.
  RayHit hit = cast(origin, Vec2::down(), INFINITY, collisionMask);
  if (!hit) return;
  float slopeAngle = slopeAngleOf(hit.normal, Vec2::up());
  if (slopeAngle == 0 || slopeAngle > maxDescendAngle) return;
  // A slope's normal leans to its downhill side, so the move goes down only when both point the
  // same way.
  if (signOf(hit.normal.x) != directionX) return;
  // The slope must lie within the drop this move can cover: at 45 degrees with velocity.x 0.2, the
  // gap under the foot may be at most 0.2.
  if (hit.distance - kSkin > std::tan(slopeAngle * kDeg2Rad) * std::fabs(velocity.x)) return;
  float moveDistance = std::fabs(velocity.x);
  velocity.y -= std::sin(slopeAngle * kDeg2Rad) * moveDistance;
  velocity.x = std::cos(slopeAngle * kDeg2Rad) * moveDistance * signOf(velocity.x);
  collisions.slopeAngle = slopeAngle;
  collisions.descendingSlope = true;
  collisions.below = true;
}

bool Controller2D::isGrounedAhead(bool isFacingRight) const {
  const PhysicsWorld* pw = physics();
  if (!pw) return false;
  // Reads the collider's present bounds instead of the ray origins of the last move, so no Move()
  // has to come first.
  Rect b = colliderBounds();
  Vec2 origin = isFacingRight ? Vec2{b.x + b.w - kSkin, b.y + kSkin} : Vec2{b.x + kSkin, b.y + kSkin};
  std::array<RayHit, 8> hits;
  int n = pw->raycastAll(origin, Vec2::down(), checkGroundAheadLength, collisionMask, hits);
  for (int i = 0; i < n; ++i)
    if (!isOwnObject(hits[i].object, gameObject())) return true;
  return false;
}

void Controller2D::ResetFallingThroughPlatform() { collisions.fallingThroughPlatform = false; }

void Controller2D::ResetFallOutLadder() { isFallingOutTheLadder = false; }

// Stores handles beside the pointers in the hit, because only the handles show later whether the
// object and collider still exist.
void Controller2D::keepClosestHit(const RayHit& hit) {
  collisions.ClosestHit = hit;
  closestObject_ = Handle<GameObject>(hit.object);
  closestCollider_ = Handle<Collider2D>(hit.collider);
}

RayHit Controller2D::closestHit() const {
  RayHit h = collisions.ClosestHit;
  // A set pointer with an empty handle means the object is gone; distance and normal still
  // describe the old contact.
  if (h.object && !closestObject_) h.object = nullptr;
  if (h.collider && !closestCollider_) h.collider = nullptr;
  return h;
}

// No trigger hooks: pairs made only for these would report to nobody.
[[maybe_unused]] static const bool fq_hears_Controller2D = declareTriggerHearing(Controller2D::staticType(), {});

}  // namespace fq
