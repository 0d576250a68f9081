#pragma once
// Controller2D: the collision mover shared by every body that moves itself (the hero, enemies,
// bosses, pushed boxes, moving items) and by platforms that carry passengers. The caller hands it
// a displacement for this call (velocity x frame time); it casts short rays from the edges of the
// body's box, shortens the move where they hit, climbs and descends slopes up to 80 degrees, lets
// the hero through one-way platforms (tag "Through") from below and down through them on request,
// translates the object and records the contacts of the move in `collisions`.
//
// Promises: at most horizontalRayCount + verticalRayCount + 2 ray casts per move and no heap
// allocation. The body's own colliders never block it, even when its layer is in its masks.
// With `HandlePhysic` false a move ignores all geometry.
#include "engine/core/math.h"
#include "engine/physics/physics_space.h"
#include "game/player/raycast_controller.h"

namespace fq {

class Player;

// What the mover asks of the hero's ladder checker while the hero climbs (walls and ladders).
// Looked up once on the mover's own object; without one the hero never counts as climbing.
class IControllerLadder {
 public:
  virtual ~IControllerLadder() = default;
  virtual bool isClimbingLadder() const = 0;       // on any ladder
  virtual bool isClimbingPlainLadder() const = 0;  // on a ladder that is not an eight-direction zone
  virtual bool isLadderAbove() const = 0;
  virtual bool isLadderBelow() const = 0;
  virtual void stopClimbing() = 0;
};

class Controller2D : public RaycastController {
  FQ_COMPONENT(Controller2D, RaycastController)

 public:
  struct CollisionInfo {
    bool above = false, below = false;
    bool left = false, right = false;
    RayHit ClosestHit;  // the last ray hit that blocked a move; kept across moves
    bool climbingSlope = false;
    bool descendingSlope = false;
    float slopeAngle = 0, slopeAngleOld = 0;
    Vec3 velocityOld;
    int faceDir = 1;
    bool fallingThroughPlatform = false;

    // Start of every move: ClosestHit, faceDir and fallingThroughPlatform are kept.
    void Reset();
  };

  float maxClimbAngle = 80;
  float maxDescendAngle = 80;
  float checkGroundAheadLength = 0.35f;
  CollisionInfo collisions;
  Vec2 playerInput;
  bool HandlePhysic = true;
  bool inverseGravity = false;  // the body's "down" is world up: swaps which side counts as below
  bool ownerIsPlayer = false;
  bool isFallingOutTheLadder = false;

  // Enemies, bosses, moving items and platform passengers.
  Vec3 Move(Vec3 velocity, bool standingOnPlatform);
  // The hero every late step (isPlayer true, with its input) and a pushed box (the hero's input).
  // Returns the displacement that was applied.
  Vec3 Move(Vec3 velocity, Vec2 input, bool standingOnPlatform, bool isPlayer);

  // A downward probe of checkGroundAheadLength from the front foot finds ground that is not ours.
  bool isGrounedAhead(bool isFacingRight) const;

  void ResetFallingThroughPlatform();
  void ResetFallOutLadder();

  // The hero's ladder checker on this object, if it has one.
  IControllerLadder* ladder() const { return ladder_.get(); }

  // collisions.ClosestHit, read safely: it is kept across frames, so the object it names may have
  // been destroyed since; then its object and collider read as null.
  RayHit closestHit() const;

  void awake() override;
  void start() override;

 private:
  void HorizontalCollisions(Vec3& velocity);
  void VerticalCollisions(Vec3& velocity);
  void DescendSlope(Vec3& velocity);
  // Step 3d/4 of the vertical rules: leave the ladder onto what is under the hero's feet.
  void stepOffLadder();
  void findCompanions();
  bool heroClimbing() const;
  bool heroOnPlainLadder() const;
  // First hit along the ray that is not one of this body's own colliders.
  RayHit cast(Vec2 origin, Vec2 dir, float length, LayerMask mask) const;

  void keepClosestHit(const RayHit& hit);

  Handle<Player> player_;
  Handle<IControllerLadder> ladder_;
  Handle<GameObject> closestObject_;
  Handle<Collider2D> closestCollider_;
  int enemyLayer_ = -1;
};

}  // namespace fq
