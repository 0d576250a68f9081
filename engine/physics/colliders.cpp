/*
 * Mirrors collider, body and spring components into a PhysicsSpace. onEnable() creates the object
 * in the space from the component's fields, keeps its id and joins a list in PhysicsWorld;
 * onDisable() undoes this. While the id is live, syncing sends what differs from the pushed copies
 * of the values last sent, though a collider's pose goes every time. writeBack() carries simulated
 * body poses to the transforms. A collider belongs to the nearest live body at or above its
 * object, so a body that comes or goes makes the colliders below it choose again.
 */
#include "engine/physics/colliders.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/trigger_hearing.h"

namespace fq {

namespace {

// The nearest Rigidbody2D with a live body on the object or an ancestor.
Rigidbody2D* nearestBody(const GameObject& from) {
  // The search starts at the object itself and skips bodies without a valid id, such as disabled
  // ones: with a disabled body on the child and a live one on the parent, the parent's is
  // returned.
  for (const GameObject* o = &from; o; o = o->parent()) {
    const auto& comps = o->components();
    for (const auto& c : comps) {
      if (!c->type().isA(Rigidbody2D::staticType())) continue;
      auto* rb = static_cast<Rigidbody2D*>(c.get());
      if (rb->id().valid()) return rb;
    }
  }
  return nullptr;
}

BodyType toBodyType(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic:
      return BodyType::Kinematic;
    case RigidbodyType2D::Static:
      return BodyType::Static;
    default:
      return BodyType::Dynamic;
  }
}

}  // namespace

// ---- Collider2D -----------------------------------------------------------------------------------

FQ_REGISTER(Collider2D) {
  b.field("isTrigger", &Collider2D::isTrigger);
  b.field("offset", &Collider2D::offset);
  b.field("friction", &Collider2D::friction);
  b.field("bounciness", &Collider2D::bounciness);
}

Pose Collider2D::currentPose() const {
  const Transform& t = gameObject().transform();
  // The stamp tells whether the transform's pose changed since the last call; while it is the
  // same, the cached position, rotation and scale are returned without being worked out again.
  const uint64_t stamp = t.poseStamp();
  if (stamp != poseStamp_) {
    pose_ = Pose{t.position2(), t.rotation(), t.lossyScale().xy()};
    poseStamp_ = stamp;
  }
  return pose_;
}

// Worked out from the fields and the transform, not asked from the space, so it also answers while
// the collider is disabled or has unsent changes.
Rect Collider2D::bounds() const { return shapeBounds(shape(), currentPose()); }

Rigidbody2D* Collider2D::attachedRigidbody() const { return nearestBody(gameObject()); }

bool Collider2D::isTouchingLayers(LayerMask mask) const {
  return physics_ && id_ && physics_->space().isTouching(id_, mask);
}

// The value is sent at once and remembered as pushed, so the next sync() does not send it again.
// Without a live collider only the field matters, which onEnable() reads.
void Collider2D::setTrigger(bool trigger) {
  isTrigger = trigger;
  if (physics_ && id_) physics_->space().setTrigger(id_, trigger);
  pushedTrigger_ = trigger;
}

void Collider2D::setOffset(Vec2 o) {
  offset = o;
  refreshShape();
}

void Collider2D::refreshShape() {
  // shapeChanged(true) stands last because it also marks the current values as sent, so it runs
  // only when there is a collider to send them to.
  if (!physics_ || !id_ || !shapeChanged(true)) return;
  physics_->space().setShape(id_, shape());
}

void Collider2D::syncTransform() {
  // The body goes first, so a moved object has its body in the new place before its collider's
  // pose is sent.
  if (Rigidbody2D* rb = nearestBody(gameObject())) rb->syncIn();
  sync();
}

void Collider2D::onEnable() {
  physics_ = PhysicsWorld::of(world());
  if (!physics_ || id_) return;
  ColliderDef d;
  d.shape = shape();
  d.pose = currentPose();
  d.layer = gameObject().layer();
  d.isTrigger = isTrigger;
  d.friction = friction;
  d.bounciness = bounciness;
  d.component = this;
  d.object = &gameObject();
  // A body enabled later than this collider is not found here; its own onEnable() then attaches
  // the collider through rehome().
  if (Rigidbody2D* rb = nearestBody(gameObject())) d.body = rb->id();
  id_ = physics_->space().createCollider(d);
  // The collider was just created with these values, so they are noted as sent and the first
  // sync() does not repeat them.
  shapeChanged(true);
  pushedTrigger_ = isTrigger;
  pushedFriction_ = friction;
  pushedBounciness_ = bounciness;
  pushedLayer_ = d.layer;
  PhysicsWorld::addTo(physics_->colliders_, this);
}

void Collider2D::onDisable() {
  if (!physics_) return;
  PhysicsWorld::removeFrom(physics_->colliders_, this);
  // id_ is emptied before the collider is destroyed, so code run by the exit callbacks already
  // sees this component without a collider, and isTouchingLayers() returns false.
  ColliderId id = id_;
  id_ = {};
  // Exits reach both sides inside this call, while this component still exists.
  physics_->space().destroyCollider(id);
}

void Collider2D::onDestroy() { onDisable(); }

void Collider2D::sync() {
  if (!physics_ || !id_) return;
  PhysicsSpace& s = physics_->space();
  s.setPose(id_, currentPose());
  // Fields can be written directly, without the setters; these comparisons pick such changes up.
  int layer = gameObject().layer();
  if (layer != pushedLayer_) {
    pushedLayer_ = layer;
    s.setLayer(id_, layer);
  }
  if (isTrigger != pushedTrigger_) setTrigger(isTrigger);
  if (friction != pushedFriction_ || bounciness != pushedBounciness_) {
    pushedFriction_ = friction;
    pushedBounciness_ = bounciness;
    s.setFriction(id_, friction, bounciness);
  }
  refreshShape();
}

void Collider2D::rehome() {
  if (!physics_ || !id_) return;
  Rigidbody2D* rb = nearestBody(gameObject());
  // Without a live body above, the target is an empty id, meaning no body. A collider that already
  // has the right body returns early at the next test.
  BodyId target = rb ? rb->id() : BodyId{};
  if (physics_->space().body(id_) == target) return;
  // The pose is brought up to date first, so the collider joins its new body from where its object
  // is now, not from where the last sync() left it.
  physics_->space().setPose(id_, currentPose());
  physics_->space().attach(id_, target);
}

// ---- shapes ---------------------------------------------------------------------------------------

FQ_REGISTER(BoxCollider2D) { b.field("size", &BoxCollider2D::size); }

void BoxCollider2D::setSize(Vec2 s) {
  size = s;
  refreshShape();
}

ShapeDef BoxCollider2D::shape() const {
  ShapeDef s;
  s.type = ShapeType::Box;
  s.size = size;
  s.offset = offset;
  return s;
}

// With remember false this is a plain query; with true the current values also become the ones to
// compare with next time.
bool BoxCollider2D::shapeChanged(bool remember) {
  bool changed = size != pushedSize_ || offset != pushedOffset_;
  if (remember) pushedSize_ = size, pushedOffset_ = offset;
  return changed;
}

FQ_REGISTER(CircleCollider2D) { b.field("radius", &CircleCollider2D::radius); }

void CircleCollider2D::setRadius(float r) {
  radius = r;
  refreshShape();
}

ShapeDef CircleCollider2D::shape() const {
  ShapeDef s;
  s.type = ShapeType::Circle;
  s.radius = radius;
  s.offset = offset;
  return s;
}

bool CircleCollider2D::shapeChanged(bool remember) {
  bool changed = radius != pushedRadius_ || offset != pushedOffset_;
  if (remember) pushedRadius_ = radius, pushedOffset_ = offset;
  return changed;
}

FQ_REGISTER(PolygonCollider2D) { b.field("points", &PolygonCollider2D::points); }

void PolygonCollider2D::setPoints(std::vector<Vec2> p) {
  points = std::move(p);
  refreshShape();
}

ShapeDef PolygonCollider2D::shape() const {
  ShapeDef s;
  s.type = ShapeType::Polygon;
  s.points = points;
  s.offset = offset;
  return s;
}

bool PolygonCollider2D::shapeChanged(bool remember) {
  bool changed = points != pushedPoints_ || offset != pushedOffset_;
  // The point list is copied only when something changed, so an unchanged polygon costs each
  // sync() a comparison but no copy.
  if (remember && changed) pushedPoints_ = points, pushedOffset_ = offset;
  return changed;
}

FQ_REGISTER(EdgeCollider2D) {
  b.field("points", &EdgeCollider2D::points);
  b.field("closed", &EdgeCollider2D::closed);
}

void EdgeCollider2D::setPoints(std::vector<Vec2> p) {
  points = std::move(p);
  refreshShape();
}

ShapeDef EdgeCollider2D::shape() const {
  ShapeDef s;
  s.type = ShapeType::Chain;
  s.points = points;
  s.closed = closed;
  s.offset = offset;
  return s;
}

bool EdgeCollider2D::shapeChanged(bool remember) {
  bool changed = points != pushedPoints_ || offset != pushedOffset_ || closed != pushedClosed_;
  if (remember && changed) pushedPoints_ = points, pushedOffset_ = offset, pushedClosed_ = closed;
  return changed;
}

// Registers no fields of its own: the geometry comes in through the constructor.
FQ_REGISTER(StaticShapes2D) {}

StaticShapes2D::StaticShapes2D(ShapeType type, std::vector<Rect> rects, std::vector<Vec2> points, bool closed)
    : kind_(type), rects_(std::move(rects)), points_(std::move(points)), closed_(closed) {}

ShapeDef StaticShapes2D::shape() const {
  ShapeDef s;
  s.type = kind_;
  s.rects = rects_;
  s.points = points_;
  s.closed = closed_;
  s.offset = offset;
  return s;
}

// ---- Rigidbody2D ----------------------------------------------------------------------------------

FQ_REGISTER(Rigidbody2D) {
  b.field("bodyType", &Rigidbody2D::bodyType);
  b.field("mass", &Rigidbody2D::mass);
  b.field("linearDrag", &Rigidbody2D::linearDrag);
  b.field("angularDrag", &Rigidbody2D::angularDrag);
  b.field("gravityScale", &Rigidbody2D::gravityScale);
  b.field("freezeRotation", &Rigidbody2D::freezeRotation);
  b.field("freezePositionX", &Rigidbody2D::freezePositionX);
  b.field("freezePositionY", &Rigidbody2D::freezePositionY);
  b.field("continuous", &Rigidbody2D::continuous);
}

BodyDef Rigidbody2D::def() const {
  BodyDef d;
  d.type = toBodyType(bodyType);
  d.position = transform().position2();
  d.angle = transform().rotation();
  // The pending velocities hold what was set, or saved by onDisable(), while there was no live
  // body. A body disabled at (3, 0) thus starts again at (3, 0) unless setVelocity() changed it in
  // between.
  d.velocity = pendingVelocity_;
  d.angularVelocity = pendingAngular_;
  d.gravityScale = gravityScale;
  d.mass = mass;
  d.linearDrag = linearDrag;
  d.angularDrag = angularDrag;
  d.freezeRotation = freezeRotation;
  d.freezeX = freezePositionX;
  d.freezeY = freezePositionY;
  d.continuous = continuous;
  return d;
}

void Rigidbody2D::onEnable() {
  physics_ = PhysicsWorld::of(world());
  if (!physics_ || id_) return;
  BodyDef d = def();
  id_ = physics_->space().createBody(d);
  lastPosition_ = d.position;
  lastAngle_ = d.angle;
  pushedType_ = bodyType;
  pushedMass_ = mass;
  pushedLinearDrag_ = linearDrag;
  pushedAngularDrag_ = angularDrag;
  pushedGravity_ = gravityScale;
  pushedFreezeR_ = freezeRotation;
  pushedFreezeX_ = freezePositionX;
  pushedFreezeY_ = freezePositionY;
  PhysicsWorld::addTo(physics_->bodies_, this);
  // Must come after id_ is set, as nearestBody() ignores bodies without one.
  rehomeBelow(gameObject(), false);
}

// Every collider on the object and below it finds its body again (this one, or the next one up).
// Walked in place: pooled objects switch bodies on and off all the time, and a list would be
// allocated each time.
void Rigidbody2D::rehomeBelow(GameObject& o, bool includeInactive) {
  if (!includeInactive && !o.activeInHierarchy()) return;
  const auto& comps = o.components();
  for (size_t i = 0; i < comps.size(); ++i)
    if (Component* c = comps[i].get(); c->alive() && c->type().isA(Collider2D::staticType()))
      static_cast<Collider2D*>(c)->rehome();
  // A collider further down with a nearer live body keeps it, because rehome() searches upwards
  // from the collider's own object.
  for (Transform* ch : o.transform().children()) rehomeBelow(ch->gameObject(), includeInactive);
}

void Rigidbody2D::onDisable() {
  if (!physics_ || !id_) return;
  PhysicsWorld::removeFrom(physics_->bodies_, this);
  pendingVelocity_ = physics_->space().velocity(id_);
  pendingAngular_ = physics_->space().angularVelocity(id_);
  BodyId id = id_;
  // The order matters: with id_ empty, nearestBody() passes this body over and the colliders move
  // to the next one up or to none; only then is the old body destroyed. The walk includes inactive
  // objects so that none of their colliders stays behind on it.
  id_ = {};
  rehomeBelow(gameObject(), true);
  physics_->space().destroyBody(id);
}

void Rigidbody2D::onDestroy() { onDisable(); }

// Each assignment inside a call updates the pushed copy and passes the same value on. Callers must
// have checked physics_ and id_.
void Rigidbody2D::pushFields() {
  PhysicsSpace& s = physics_->space();
  if (bodyType != pushedType_) s.setBodyType(id_, toBodyType(pushedType_ = bodyType));
  if (mass != pushedMass_) s.setMass(id_, pushedMass_ = mass);
  if (linearDrag != pushedLinearDrag_ || angularDrag != pushedAngularDrag_)
    s.setDrag(id_, pushedLinearDrag_ = linearDrag, pushedAngularDrag_ = angularDrag);
  if (gravityScale != pushedGravity_) s.setGravityScale(id_, pushedGravity_ = gravityScale);
  if (freezeRotation != pushedFreezeR_ || freezePositionX != pushedFreezeX_ || freezePositionY != pushedFreezeY_)
    s.setFreeze(id_, pushedFreezeR_ = freezeRotation, pushedFreezeX_ = freezePositionX,
                pushedFreezeY_ = freezePositionY);
}

void Rigidbody2D::syncIn() {
  if (!physics_ || !id_) return;
  pushFields();
  const Transform& t = transform();
  if (const uint64_t stamp = t.poseStamp(); stamp != readStamp_) {
    readPosition_ = t.position2();
    readAngle_ = t.rotation();
    readStamp_ = stamp;
  }
  const Vec2 p = readPosition_;
  const float a = readAngle_;
  // Only a pose that differs from the last one exchanged counts as a move from outside. If
  // writeBack() left (5, 2) and nothing else wrote, p equals lastPosition_ and the simulation goes
  // on undisturbed; a script that sets (8, 2) moves the body there.
  if (p != lastPosition_ || a != lastAngle_) {
    physics_->space().setBodyPose(id_, p, a);
    lastPosition_ = p;
    lastAngle_ = a;
  }
}

void Rigidbody2D::writeBack() {
  if (!physics_ || !id_ || bodyType == RigidbodyType2D::Static) return;
  const PhysicsSpace& s = physics_->space();
  Vec2 p = s.bodyPosition(id_);
  float a = s.bodyAngle(id_);
  Transform& t = transform();
  if (p != lastPosition_) t.setPosition(p);
  if (a != lastAngle_) t.setRotation(a);
  // What the transform reads back after going through its parents, so the next sync does not
  // mistake rounding for a teleport.
  lastPosition_ = t.position2();
  lastAngle_ = t.rotation();
}

// Without a live body setting the field is enough, since def() reads it when onEnable() creates
// one. The setters below work the same way.
void Rigidbody2D::setBodyType(RigidbodyType2D t) {
  bodyType = t;
  if (physics_ && id_) pushFields();
}

void Rigidbody2D::setGravityScale(float s) {
  gravityScale = s;
  if (physics_ && id_) pushFields();
}

void Rigidbody2D::setMass(float m) {
  mass = m;
  if (physics_ && id_) pushFields();
}

void Rigidbody2D::setFreeze(bool rotation, bool x, bool y) {
  freezeRotation = rotation;
  freezePositionX = x;
  freezePositionY = y;
  if (physics_ && id_) pushFields();
}

Vec2 Rigidbody2D::velocity() const { return physics_ && id_ ? physics_->space().velocity(id_) : pendingVelocity_; }

// A live body takes the value directly and pendingVelocity_ is left alone; onDisable() later
// overwrites it from the body.
void Rigidbody2D::setVelocity(Vec2 v) {
  if (physics_ && id_)
    physics_->space().setVelocity(id_, v);
  else
    pendingVelocity_ = v;
}

float Rigidbody2D::angularVelocity() const {
  return physics_ && id_ ? physics_->space().angularVelocity(id_) : pendingAngular_;
}

void Rigidbody2D::setAngularVelocity(float dps) {
  if (physics_ && id_)
    physics_->space().setAngularVelocity(id_, dps);
  else
    pendingAngular_ = dps;
}

// The simulated position, which can differ from the transform until writeBack() has run.
Vec2 Rigidbody2D::position() const {
  return physics_ && id_ ? physics_->space().bodyPosition(id_) : transform().position2();
}

float Rigidbody2D::rotation() const {
  return physics_ && id_ ? physics_->space().bodyAngle(id_) : transform().rotation();
}

// Unlike a velocity, a force given without a live body is dropped, not kept for later.
void Rigidbody2D::addForce(Vec2 force) {
  if (physics_ && id_) physics_->space().addForce(id_, force);
}

void Rigidbody2D::addRelativeForce(Vec2 localForce) { addForce(rotate(localForce, rotation())); }

void Rigidbody2D::addForceAtPosition(Vec2 force, Vec2 worldPoint) {
  if (physics_ && id_) physics_->space().addForceAtPosition(id_, force, worldPoint);
}

void Rigidbody2D::addImpulse(Vec2 impulse) {
  if (physics_ && id_) physics_->space().addImpulse(id_, impulse);
}

void Rigidbody2D::addTorque(float torque) {
  if (physics_ && id_) physics_->space().addTorque(id_, torque);
}

// ---- SpringJoint2D --------------------------------------------------------------------------------

FQ_REGISTER(SpringJoint2D) {
  b.field("connectedBody", &SpringJoint2D::connectedBody);
  b.field("anchor", &SpringJoint2D::anchor);
  b.field("connectedAnchor", &SpringJoint2D::connectedAnchor);
  b.field("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance);
  b.field("distance", &SpringJoint2D::distance);
  b.field("frequency", &SpringJoint2D::frequency);
  b.field("dampingRatio", &SpringJoint2D::dampingRatio);
}

// The space is asked too, because id_ can still be set after the space has lost the joint; sync()
// relies on this to make it again.
bool SpringJoint2D::isActive() const { return physics_ && id_ && physics_->space().isValid(id_); }

void SpringJoint2D::onEnable() {
  physics_ = PhysicsWorld::of(world());
  if (!physics_) return;
  PhysicsWorld::addTo(physics_->joints_, this);
  tryCreate();
}

void SpringJoint2D::onDisable() {
  if (!physics_) return;
  PhysicsWorld::removeFrom(physics_->joints_, this);
  release();
}

void SpringJoint2D::onDestroy() { onDisable(); }

void SpringJoint2D::release() {
  if (physics_ && id_) physics_->space().destroyJoint(id_);
  id_ = {};
}

// Waits (made at a later sync) while its own body or the connected one is not in the space yet:
// components of one object are enabled one after the other.
void SpringJoint2D::tryCreate() {
  if (!physics_ || isActive()) return;
  Rigidbody2D* rb = getComponent<Rigidbody2D>();
  if (!rb || !rb->id()) return;
  Rigidbody2D* other = connectedBody.get();
  // A connectedBody left unset gives a null other and ties the joint to the fixed point
  // connectedAnchor. An expired one, whose target is gone, makes no joint at all, rather than one
  // tied to a fixed point.
  if (connectedBody.expired() || (other && !other->id())) return;
  PhysicsSpace& s = physics_->space();
  SpringJointDef d;
  d.body = rb->id();
  d.anchor = anchor;
  d.connectedBody = other ? other->id() : BodyId{};
  d.connectedAnchor = connectedAnchor;
  if (autoConfigureDistance) {
    // Both anchors are brought into world space and the gap between them becomes the spring's
    // distance, overwriting the field. A body at (0, 0) with angle 0, anchor (1, 0) and a fixed
    // connectedAnchor of (4, 4) gives 5. A joint made again is measured again.
    Vec2 a = s.bodyPosition(d.body) + rotate(anchor, s.bodyAngle(d.body));
    Vec2 b = other ? s.bodyPosition(d.connectedBody) + rotate(connectedAnchor, s.bodyAngle(d.connectedBody))
                   : connectedAnchor;
    distance = (a - b).length();
  }
  d.distance = distance;
  d.frequency = frequency;
  d.dampingRatio = dampingRatio;
  id_ = s.createSpringJoint(d);
  pushedDistance_ = distance;
  pushedFrequency_ = frequency;
  pushedDamping_ = dampingRatio;
}

void SpringJoint2D::sync() {
  if (!physics_) return;
  if (!isActive()) {
    // An id still held here is stale. tryCreate() takes the current settings, so nothing more
    // needs sending.
    id_ = {};
    tryCreate();
    return;
  }
  // A live joint follows only these three settings; the anchors and the connected body are read
  // when the joint is created.
  if (distance != pushedDistance_ || frequency != pushedFrequency_ || dampingRatio != pushedDamping_) {
    physics_->space().setSpring(id_, distance, frequency, dampingRatio);
    pushedDistance_ = distance;
    pushedFrequency_ = frequency;
    pushedDamping_ = dampingRatio;
  }
}

// No trigger hooks: pairs made only for these would report to nobody.
[[maybe_unused]] static const bool fq_hears_Collider2D = declareTriggerHearing(Collider2D::staticType(), {});
// The initialisers run for their side effect during static initialisation; the flags themselves
// are not read here. The empty list declares that the type has no trigger hooks.
[[maybe_unused]] static const bool fq_hears_BoxCollider2D = declareTriggerHearing(BoxCollider2D::staticType(), {});
[[maybe_unused]] static const bool fq_hears_CircleCollider2D =
    declareTriggerHearing(CircleCollider2D::staticType(), {});
[[maybe_unused]] static const bool fq_hears_PolygonCollider2D =
    declareTriggerHearing(PolygonCollider2D::staticType(), {});
[[maybe_unused]] static const bool fq_hears_EdgeCollider2D = declareTriggerHearing(EdgeCollider2D::staticType(), {});
[[maybe_unused]] static const bool fq_hears_StaticShapes2D = declareTriggerHearing(StaticShapes2D::staticType(), {});
[[maybe_unused]] static const bool fq_hears_Rigidbody2D = declareTriggerHearing(Rigidbody2D::staticType(), {});
[[maybe_unused]] static const bool fq_hears_SpringJoint2D = declareTriggerHearing(SpringJoint2D::staticType(), {});

}  // namespace fq
