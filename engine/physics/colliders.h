#pragma once
// The physics components: colliders (box, circle, polygon, edge, and the bulk static shapes of
// level geometry), Rigidbody2D and SpringJoint2D. Their tunable fields are reflected, so
// templates and level files set them; writing a field at run time takes effect at the next sync
// (the setters apply at once).
//
// A collider joins the nearest Rigidbody2D on its object or an ancestor; without one it is static
// and follows its transform. Facing flips (negative x scale) mirror every shape. bounds() is
// computed from the fields and the transform, so it is right while the collider is disabled.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/physics_world.h"

namespace fq {

class Collider2D : public Component {
  FQ_COMPONENT(Collider2D, Component)

 public:
  bool isTrigger = false;
  Vec2 offset;
  float friction = 0.4f;
  float bounciness = 0;

  ColliderId id() const { return id_; }
  // World bounds from the shape and the current transform.
  Rect bounds() const;
  Rigidbody2D* attachedRigidbody() const;
  bool isTouchingLayers(LayerMask mask = LayerMask::all()) const;

  void setTrigger(bool trigger);
  void setOffset(Vec2 o);
  // Pushes this collider's transform and fields into the space now.
  void syncTransform();

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 protected:
  // The shape in the object's local space; spans point into the component.
  virtual ShapeDef shape() const = 0;
  // True when the shape fields differ from what the space has; remembers them when asked to.
  virtual bool shapeChanged(bool remember) = 0;
  void refreshShape();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;
  void sync();
  void rehome();
  Pose currentPose() const;

  PhysicsWorld* physics_ = nullptr;
  ColliderId id_;
  bool pushedTrigger_ = false;
  float pushedFriction_ = 0.4f, pushedBounciness_ = 0;
  int pushedLayer_ = 0;
  // The world pose of the last transform chain read: every sync asks, few objects have moved.
  mutable Pose pose_;
  mutable uint64_t poseStamp_ = 0;
};

class BoxCollider2D : public Collider2D {
  FQ_COMPONENT(BoxCollider2D, Collider2D)

 public:
  Vec2 size{1, 1};
  void setSize(Vec2 s);

 protected:
  ShapeDef shape() const override;
  bool shapeChanged(bool remember) override;

 private:
  Vec2 pushedSize_{1, 1}, pushedOffset_;
};

class CircleCollider2D : public Collider2D {
  FQ_COMPONENT(CircleCollider2D, Collider2D)

 public:
  float radius = 0.5f;
  void setRadius(float r);

 protected:
  ShapeDef shape() const override;
  bool shapeChanged(bool remember) override;

 private:
  float pushedRadius_ = 0.5f;
  Vec2 pushedOffset_;
};

// A convex outline, or a simple concave one (split into convex pieces).
class PolygonCollider2D : public Collider2D {
  FQ_COMPONENT(PolygonCollider2D, Collider2D)

 public:
  std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  void setPoints(std::vector<Vec2> p);

 protected:
  ShapeDef shape() const override;
  bool shapeChanged(bool remember) override;

 private:
  std::vector<Vec2> pushedPoints_;
  Vec2 pushedOffset_;
};

// A chain of segments; no inside, hit from both sides.
class EdgeCollider2D : public Collider2D {
  FQ_COMPONENT(EdgeCollider2D, Collider2D)

 public:
  std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};
  bool closed = false;
  void setPoints(std::vector<Vec2> p);

 protected:
  ShapeDef shape() const override;
  bool shapeChanged(bool remember) override;

 private:
  std::vector<Vec2> pushedPoints_;
  Vec2 pushedOffset_;
  bool pushedClosed_ = false;
};

// Many static shapes as one collider: merged tile rectangles, a level chain or a level polygon.
// Made by PhysicsWorld::createStatic*; not meant for templates.
class StaticShapes2D : public Collider2D {
  FQ_COMPONENT(StaticShapes2D, Collider2D)

 public:
  StaticShapes2D() = default;
  StaticShapes2D(ShapeType type, std::vector<Rect> rects, std::vector<Vec2> points, bool closed);
  ShapeType kind() const { return kind_; }
  size_t rectCount() const { return rects_.size(); }

 protected:
  ShapeDef shape() const override;
  bool shapeChanged(bool) override { return false; }

 private:
  ShapeType kind_ = ShapeType::Boxes;
  std::vector<Rect> rects_;
  std::vector<Vec2> points_;
  bool closed_ = false;
};

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D : public Component {
  FQ_COMPONENT(Rigidbody2D, Component)

 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float mass = 1;
  float linearDrag = 0;
  float angularDrag = 0.05f;
  float gravityScale = 1;
  bool freezeRotation = false;
  bool freezePositionX = false;
  bool freezePositionY = false;
  bool continuous = false;

  BodyId id() const { return id_; }
  bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
  void setKinematic(bool k) { setBodyType(k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
  void setBodyType(RigidbodyType2D t);
  void setGravityScale(float s);
  void setMass(float m);
  void setFreeze(bool rotation, bool x, bool y);

  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);
  Vec2 position() const;
  float rotation() const;

  // A continuous force over the next physics step: velocity changes by F * dt / mass.
  void addForce(Vec2 force);
  void addRelativeForce(Vec2 localForce);
  void addForceAtPosition(Vec2 force, Vec2 worldPoint);
  // Velocity changes by J / mass at once.
  void addImpulse(Vec2 impulse);
  void addTorque(float torque);

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;
  void pushFields();
  void syncIn();
  void writeBack();
  BodyDef def() const;
  static void rehomeBelow(GameObject& o, bool includeInactive);

  PhysicsWorld* physics_ = nullptr;
  BodyId id_;
  Vec2 pendingVelocity_;
  float pendingAngular_ = 0;
  Vec2 lastPosition_;
  float lastAngle_ = 0;
  Vec2 readPosition_;  // the transform's world pose when its stamp was readStamp_
  float readAngle_ = 0;
  uint64_t readStamp_ = 0;
  RigidbodyType2D pushedType_ = RigidbodyType2D::Dynamic;
  float pushedMass_ = 1, pushedLinearDrag_ = 0, pushedAngularDrag_ = 0.05f, pushedGravity_ = 1;
  bool pushedFreezeR_ = false, pushedFreezeX_ = false, pushedFreezeY_ = false;
};

// Pulls its object's Rigidbody2D towards a connected body or a fixed world point.
class SpringJoint2D : public Component {
  FQ_COMPONENT(SpringJoint2D, Component)

 public:
  Handle<Rigidbody2D> connectedBody;  // none: connectedAnchor is a world point
  Vec2 anchor;                        // local to this object
  Vec2 connectedAnchor;               // local to the connected body, or world
  bool autoConfigureDistance = true;  // distance = the anchors' distance when the joint is made
  float distance = 1;
  float frequency = 1;  // Hz; 0 is rigid
  float dampingRatio = 0;

  JointId id() const { return id_; }
  bool isActive() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class PhysicsWorld;
  void sync();
  void tryCreate();
  void release();

  PhysicsWorld* physics_ = nullptr;
  JointId id_;
  float pushedDistance_ = 1, pushedFrequency_ = 1, pushedDamping_ = 0;
};

}  // namespace fq
