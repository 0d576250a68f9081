#pragma once
// PhysicsSpace: the game's 2D physics, a thin layer over Box2D 2.4 that owns every Box2D object.
// Box2D's headers and callback classes stay inside physics_space_impl.h and the physics_space*.cpp
// files behind it; nothing outside sees a b2 type.
//
// What it owns and promises:
// - Bodies (static, kinematic, dynamic) and colliders (box, circle, polygon, chain, a group of
//   boxes), made from plain ...Def structs with defaults. Ids are index + generation: a destroyed
//   body or collider's id reads as invalid, never as a different thing.
// - A collider without a body sits on its own static body. A collider's shape is given in its
//   owner's local space and placed by a Pose (position, angle in degrees, signed scale); bounds()
//   come from that shape and pose, so they are right even while the collider is disabled.
// - Queries return results by value and never allocate: raycast, raycastAll (nearest first, into the
//   caller's buffer), linecast, boxCast, circleCast, overlapBox/Circle/Point (one, or all into a
//   buffer). They filter by layer mask only: to skip the caster's own collider, leave its layer out
//   of the mask. Settings decide whether triggers are found and what a ray that starts inside a
//   collider reports (see PhysicsSettings). Touching counts as overlapping.
// - Queries and the trigger pass walk trees of their own, not Box2D's broad phase: shapes on a body
//   or moved by a new pose sit in one tree per layer (solids and triggers apart), so a ray on the
//   ground's layers never descends through the enemies and shots; shapes that never moved sit in
//   one tree for all layers. A moving shape whose layer changes for the first time is seen on its
//   new layer once setLayer (the next sync) has run; from then on it is kept where every query
//   looks, and its live layer decides.
// - Triggers are our own pass after each step (Box2D makes no contacts between static and
//   kinematic bodies): movers look up the trees of the layers the matrix lets them meet, and
//   candidates are tested exactly. A pair is tested only when at least one side is on a
//   kinematic or dynamic body (two static colliders never report to each other, so a zone that
//   touches the level's ground stays quiet), the collision matrix lets the two layers meet, and
//   one side's owner hears the other's layer (setHearingSource).
//   Each pair reports enter once, stay on every later step, exit when the shapes part, and exit at
//   once when either side is disabled or destroyed. Callbacks go to both sides, lower creation
//   order first, exits before enters and stays, pairs in creation order.
// - Collision enter/exit between solid colliders (at least one dynamic) come from Box2D's contact
//   listener, are queued during the step and delivered after it, never inside it.
// - Exits of a collider that leaves the simulation are delivered inside the call that removed it,
//   while the collider still exists; later events of the same step for it are dropped.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/layers.h"

namespace fq {

class Collider2D;
class GameObject;

namespace detail {
template <class Tag>
struct PhysicsId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: no such thing
  constexpr bool valid() const { return generation != 0; }
  constexpr explicit operator bool() const { return valid(); }
  constexpr bool operator==(const PhysicsId&) const = default;
};
}  // namespace detail
using BodyId = detail::PhysicsId<struct BodyTag>;
using ColliderId = detail::PhysicsId<struct ColliderTag>;
using JointId = detail::PhysicsId<struct JointTag>;

struct Pose {
  Vec2 position;
  float angle = 0;  // degrees, counter-clockwise
  Vec2 scale{1, 1};
};

enum class BodyType : uint8_t { Static = 0, Kinematic = 1, Dynamic = 2 };

struct BodyDef {
  BodyType type = BodyType::Dynamic;
  Vec2 position;
  float angle = 0;
  Vec2 velocity;
  float angularVelocity = 0;  // degrees per second
  float gravityScale = 1;     // negative falls up
  float mass = 1;             // whatever the colliders' size
  float linearDrag = 0;
  float angularDrag = 0.05f;
  bool freezeRotation = false;
  bool freezeX = false;  // position x held where it is
  bool freezeY = false;
  bool continuous = false;  // fast bodies (grenades) sweep instead of tunnelling
};

enum class ShapeType : uint8_t { Box, Circle, Polygon, Chain, Boxes };

// A shape in its owner's local space. Spans are copied when the collider is made.
struct ShapeDef {
  ShapeType type = ShapeType::Box;
  Vec2 size{1, 1};               // Box
  float radius = 0.5f;           // Circle
  Vec2 offset;                   // Box, Circle, Polygon, Chain
  std::span<const Vec2> points;  // Polygon outline (convex or simple concave), Chain points
  bool closed = false;           // Chain: joins the last point to the first
  std::span<const Rect> rects;   // Boxes
};

struct ColliderDef {
  ShapeDef shape;
  Pose pose;    // the owner's world pose
  BodyId body;  // none: the collider gets its own static body
  int layer = 0;
  bool isTrigger = false;
  bool enabled = true;
  float friction = 0.4f;
  float bounciness = 0;
  Collider2D* component = nullptr;  // handed back in hits and callbacks, never dereferenced here
  GameObject* object = nullptr;
};

struct SpringJointDef {
  BodyId body;           // the body the spring pulls
  Vec2 anchor;           // on `body`, in its local space
  BodyId connectedBody;  // none: the spring is fixed to the world at connectedAnchor
  Vec2 connectedAnchor;  // local to connectedBody, or a world point
  float distance = 1;
  float frequency = 1;  // Hz; 0 makes the link rigid
  float dampingRatio = 0;
  bool enabled = true;
};

struct RayHit {
  bool hit = false;
  Vec2 point;
  Vec2 normal;
  Vec2 centroid;  // casts: where the cast shape's centre is at contact (the origin for rays)
  float distance = 0;
  float fraction = 0;  // distance / cast length
  ColliderId colliderId;
  Collider2D* collider = nullptr;
  GameObject* object = nullptr;
  explicit operator bool() const { return hit; }
};

struct OverlapHit {
  bool hit = false;
  ColliderId colliderId;
  Collider2D* collider = nullptr;
  GameObject* object = nullptr;
  explicit operator bool() const { return hit; }
};

enum class ContactPhase : uint8_t { Enter, Stay, Exit };

struct CollisionInfo {
  Vec2 point;             // a contact point in world space
  Vec2 normal;            // from self towards other
  Vec2 relativeVelocity;  // other's velocity minus self's, at the contact
};

// Receives trigger and collision callbacks, once for each side of a pair.
class ContactListener {
 public:
  virtual ~ContactListener() = default;
  virtual void onTrigger(ContactPhase phase, ColliderId self, ColliderId other) = 0;
  virtual void onCollision(ContactPhase phase, ColliderId self, ColliderId other, const CollisionInfo& info) = 0;
  // After Box2D's solver and before any contact callback of the step (bodies' poses are final).
  virtual void onStepSolved() {}
};

// World bounds of a shape placed by a pose (what a collider's bounds are, enabled or not).
Rect shapeBounds(const ShapeDef& shape, const Pose& pose);

class PhysicsSpace {
 public:
  explicit PhysicsSpace(const PhysicsSettings& settings = {});
  ~PhysicsSpace();
  PhysicsSpace(const PhysicsSpace&) = delete;
  PhysicsSpace& operator=(const PhysicsSpace&) = delete;

  PhysicsSettings& settings() { return settings_; }
  const PhysicsSettings& settings() const { return settings_; }
  void setGravity(Vec2 g);
  Vec2 gravity() const { return settings_.gravity; }
  // Rows of the collision matrix (bit j of row i: layers i and j collide). Default: all collide.
  void setCollisionMatrix(const std::array<uint32_t, kLayerCount>& rows);
  bool layersCollide(int a, int b) const;
  void setListener(ContactListener* l) { listener_ = l; }
  // Where a collider's layer is read from when it has an owner object (the object's own layer);
  // without it, the layer given at creation or by setLayer.
  void setLayerSource(int (*fn)(const GameObject*));
  // Which layers an owner object wants trigger reports from, as bits. A trigger pair is made only
  // when one side hears the other's layer. Without a source, or for colliders without an owner,
  // every collider hears every layer.
  void setHearingSource(uint32_t (*fn)(const GameObject*));

  // One fixed step: Box2D's solver, then collision callbacks, then the trigger pass and its
  // callbacks. Callbacks may create, destroy, enable and disable anything.
  void step(float dt);

  // ---- bodies ----
  BodyId createBody(const BodyDef& def);
  // Its colliders stay, each back on a static body of its own; its joints go.
  void destroyBody(BodyId id);
  bool isValid(BodyId id) const;
  BodyType bodyType(BodyId id) const;
  void setBodyType(BodyId id, BodyType t);
  Vec2 bodyPosition(BodyId id) const;
  float bodyAngle(BodyId id) const;
  void setBodyPose(BodyId id, Vec2 position, float angle);  // a teleport
  Vec2 velocity(BodyId id) const;
  void setVelocity(BodyId id, Vec2 v);
  float angularVelocity(BodyId id) const;
  void setAngularVelocity(BodyId id, float degreesPerSecond);
  float gravityScale(BodyId id) const;
  void setGravityScale(BodyId id, float s);
  float mass(BodyId id) const;
  void setMass(BodyId id, float m);
  void setDrag(BodyId id, float linear, float angular);
  void setFreeze(BodyId id, bool rotation, bool x, bool y);
  // A continuous force for the next step only: velocity changes by F * dt / mass.
  void addForce(BodyId id, Vec2 force);
  void addForceAtPosition(BodyId id, Vec2 force, Vec2 worldPoint);
  // An instant change of momentum: velocity changes by J / mass.
  void addImpulse(BodyId id, Vec2 impulse);
  void addTorque(BodyId id, float torque);
  bool isAwake(BodyId id) const;

  // ---- colliders ----
  ColliderId createCollider(const ColliderDef& def);
  void destroyCollider(ColliderId id);  // exits delivered before it returns
  bool isValid(ColliderId id) const;
  void setEnabled(ColliderId id, bool enabled);  // disabling delivers exits before it returns
  bool isEnabled(ColliderId id) const;
  // Enabled, alive and not being removed (false while its own exits are delivered).
  bool inSimulation(ColliderId id) const;
  void setTrigger(ColliderId id, bool trigger);
  bool isTrigger(ColliderId id) const;
  void setLayer(ColliderId id, int layer);
  int layer(ColliderId id) const;
  void setFriction(ColliderId id, float friction, float bounciness);
  // Owner's world pose. On a body, the collider keeps its place on the body as the body moves; a
  // new pose that changes that place or the scale rebuilds the Box2D shapes.
  void setPose(ColliderId id, const Pose& pose);
  Pose pose(ColliderId id) const;  // where it is now (on a body: where the body has carried it)
  void setShape(ColliderId id, const ShapeDef& shape);
  void setBox(ColliderId id, Vec2 size, Vec2 offset);
  void setCircle(ColliderId id, float radius, Vec2 offset);
  void attach(ColliderId id, BodyId body);  // none: back on its own static body
  BodyId body(ColliderId id) const;
  BodyType attachedBodyType(ColliderId id) const;  // Static without a body
  Rect bounds(ColliderId id) const;
  Collider2D* component(ColliderId id) const;
  GameObject* object(ColliderId id) const;
  void setOwner(ColliderId id, Collider2D* component, GameObject* object);
  size_t colliderCount() const;
  // How many Box2D shapes back the collider (0 while disabled or degenerate).
  int shapeCount(ColliderId id) const;

  // ---- joints ----
  JointId createSpringJoint(const SpringJointDef& def);
  void destroyJoint(JointId id);
  bool isValid(JointId id) const;
  void setJointEnabled(JointId id, bool enabled);
  bool isJointEnabled(JointId id) const;
  void setSpring(JointId id, float distance, float frequency, float dampingRatio);

  // ---- queries ----
  // `length` may be infinite (cast 100,000 units). A zero direction finds only what contains the origin.
  RayHit raycast(Vec2 origin, Vec2 direction, float length, LayerMask mask = kDefaultQueryMask) const;
  // One hit per collider, nearest first; when more hit than fit, the nearest are kept.
  int raycastAll(Vec2 origin, Vec2 direction, float length, LayerMask mask, std::span<RayHit> out) const;
  RayHit linecast(Vec2 from, Vec2 to, LayerMask mask = kDefaultQueryMask) const;
  RayHit boxCast(Vec2 center, Vec2 size, float angle, Vec2 direction, float distance,
                 LayerMask mask = kDefaultQueryMask) const;
  RayHit circleCast(Vec2 center, float radius, Vec2 direction, float distance,
                    LayerMask mask = kDefaultQueryMask) const;
  // Single results: the first collider in creation order.
  OverlapHit overlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask = kDefaultQueryMask) const;
  OverlapHit overlapCircle(Vec2 center, float radius, LayerMask mask = kDefaultQueryMask) const;
  OverlapHit overlapPoint(Vec2 point, LayerMask mask = kDefaultQueryMask) const;
  // All results in creation order; the count is what was written.
  int overlapBoxAll(Vec2 center, Vec2 size, float angle, LayerMask mask, std::span<OverlapHit> out) const;
  int overlapCircleAll(Vec2 center, float radius, LayerMask mask, std::span<OverlapHit> out) const;
  int overlapPointAll(Vec2 point, LayerMask mask, std::span<OverlapHit> out) const;
  // Does this collider's shape touch anything on `mask` (itself excluded)?
  bool isTouching(ColliderId id, LayerMask mask) const;

  // Trigger pairs alive after the last step (for tests and the developer console).
  size_t triggerPairCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  PhysicsSettings settings_;
  ContactListener* listener_ = nullptr;
};

}  // namespace fq
