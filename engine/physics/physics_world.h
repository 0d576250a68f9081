#pragma once
// PhysicsWorld: the physics Subsystem of a World. It owns the PhysicsSpace, keeps the collider,
// body and joint components in step with their objects' transforms, runs the fixed step and turns
// the space's contact reports into the components' onTriggerEnter/Stay/Exit and
// onCollisionEnter/Exit.
//
// Promises:
// - Transforms are read into the space at the start of every frame and before every physics
//   step; dynamic and kinematic bodies write their pose back after each step, before any
//   callback runs. A collider moved by transform is seen by queries from the next sync on; call
//   syncTransforms() (or Collider2D::syncTransform()) when a query in the same frame must see it.
// - Layers are read live from the owning object, so a layer change counts at the next query; the
//   one exception is the very first layer change of a collider that moves (on a body, or moved by
//   its transform), which a query on the new layer alone sees from the next sync on.
// - Callbacks go to the components of the collider's own object (a child collider reports to its
//   child, not to the body's object), in component order, only while that object is active in the
//   hierarchy and the component is enabled; an object deactivated during a dispatch gets nothing
//   more from it.
// - Trigger pairs need a Rigidbody2D (kinematic is enough) on at least one side: the hero and
//   enemies carry a kinematic one; zones, pick-ups and level geometry need none.
// - Level geometry can be made in bulk: one object with one collider holding many shapes.
// - Install it before objects are built: a collider enabled in a world without a PhysicsWorld
//   stays out of physics, and template layer names resolve through the table it installs.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics_space.h"

namespace fq {

class Collider2D;
class Rigidbody2D;
class SpringJoint2D;

struct Collision2D {
  Collider2D* collider = nullptr;       // the other collider
  Collider2D* otherCollider = nullptr;  // ours
  GameObject* gameObject = nullptr;     // the other collider's object
  Rigidbody2D* rigidbody = nullptr;     // the other collider's body, if it has one
  Vec2 point;
  Vec2 normal;            // from us towards the other
  Vec2 relativeVelocity;  // the other's velocity minus ours
};

class PhysicsWorld final : public Subsystem, private ContactListener {
 public:
  // Settings and collision matrix come from `table`; also makes template layer names resolve.
  explicit PhysicsWorld(World& world, const ProjectTable& table = projectTable());
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;

  static PhysicsWorld* of(const World& world) { return world.subsystem<PhysicsWorld>(); }
  // Adds a PhysicsWorld to `world` unless it has one.
  static PhysicsWorld& install(World& world);

  World& world() const { return world_; }
  PhysicsSpace& space() { return space_; }
  const PhysicsSpace& space() const { return space_; }
  PhysicsSettings& settings() { return space_.settings(); }
  Vec2 gravity() const { return space_.gravity(); }
  void setGravity(Vec2 g) { space_.setGravity(g); }

  void syncTransforms();

  // ---- queries (see PhysicsSpace) ----
  RayHit raycast(Vec2 origin, Vec2 dir, float length, LayerMask mask = kDefaultQueryMask) const {
    return space_.raycast(origin, dir, length, mask);
  }
  int raycastAll(Vec2 origin, Vec2 dir, float length, LayerMask mask, std::span<RayHit> out) const {
    return space_.raycastAll(origin, dir, length, mask, out);
  }
  RayHit linecast(Vec2 from, Vec2 to, LayerMask mask = kDefaultQueryMask) const {
    return space_.linecast(from, to, mask);
  }
  RayHit boxCast(Vec2 center, Vec2 size, float angle, Vec2 dir, float distance,
                 LayerMask mask = kDefaultQueryMask) const {
    return space_.boxCast(center, size, angle, dir, distance, mask);
  }
  RayHit circleCast(Vec2 center, float radius, Vec2 dir, float distance, LayerMask mask = kDefaultQueryMask) const {
    return space_.circleCast(center, radius, dir, distance, mask);
  }
  OverlapHit overlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask = kDefaultQueryMask) const {
    return space_.overlapBox(center, size, angle, mask);
  }
  OverlapHit overlapCircle(Vec2 center, float radius, LayerMask mask = kDefaultQueryMask) const {
    return space_.overlapCircle(center, radius, mask);
  }
  OverlapHit overlapPoint(Vec2 p, LayerMask mask = kDefaultQueryMask) const { return space_.overlapPoint(p, mask); }
  int overlapBoxAll(Vec2 center, Vec2 size, float angle, LayerMask mask, std::span<OverlapHit> out) const {
    return space_.overlapBoxAll(center, size, angle, mask, out);
  }
  int overlapCircleAll(Vec2 center, float radius, LayerMask mask, std::span<OverlapHit> out) const {
    return space_.overlapCircleAll(center, radius, mask, out);
  }
  int overlapPointAll(Vec2 p, LayerMask mask, std::span<OverlapHit> out) const {
    return space_.overlapPointAll(p, mask, out);
  }

  // ---- level geometry in bulk: one static object (named `name`, on `layer`, tagged `tag`) whose
  // one collider holds every shape. An unknown layer name is logged and becomes "Default". ----
  GameObject& createStaticBoxes(std::string_view layer, std::string_view tag, std::span<const Rect> rects,
                                std::string name = "Static boxes", GameObject* parent = nullptr);
  GameObject& createStaticChain(std::string_view layer, std::string_view tag, std::span<const Vec2> points, bool closed,
                                std::string name = "Static chain", GameObject* parent = nullptr);
  GameObject& createStaticPolygon(std::string_view layer, std::string_view tag, std::span<const Vec2> points,
                                  std::string name = "Static polygon", GameObject* parent = nullptr);

  // ---- Subsystem ----
  void frameBegin(World&) override;
  // Colliders moved in update are synced before the late step, where movers cast their rays.
  void afterUpdate(World&) override { syncTransforms(); }
  void physicsStep(World&, float dt) override;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  friend class SpringJoint2D;

  void onTrigger(ContactPhase phase, ColliderId self, ColliderId other) override;
  void onCollision(ContactPhase phase, ColliderId self, ColliderId other, const CollisionInfo& info) override;
  void onStepSolved() override;
  bool leaving(ContactPhase phase, ColliderId self) const;
  GameObject& makeStatic(std::string_view layer, std::string_view tag, std::string name, GameObject* parent);

  template <class T>
  static void addTo(std::vector<T*>& v, T* x) {
    v.push_back(x);
  }
  template <class T>
  static void removeFrom(std::vector<T*>& v, T* x) {
    std::erase(v, x);
  }

  World& world_;
  PhysicsSpace space_;
  std::vector<Collider2D*> colliders_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<SpringJoint2D*> joints_;
};

}  // namespace fq
