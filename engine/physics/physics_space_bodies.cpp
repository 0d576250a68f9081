// Body and joint records: creation, destruction and the per-body settings.
#include <array>
#include <span>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/physics_space_impl.h"

namespace fq {

using namespace physics_detail;

// The slot may have served an earlier body, so the record's fields are set again and its collider
// list is emptied. Angles arrive in degrees and Box2D takes radians: 180 becomes about 3.14.
BodyId PhysicsSpace::createBody(const BodyDef& def) {
  Impl& m = *impl_;
  uint32_t slot = m.bodies.acquire();
  Impl::BodyRec& b = m.bodies[slot];
  b.type = def.type;
  // Zero, negative and NaN masses all fail this test and become 1.
  b.mass = def.mass > 0 ? def.mass : 1.0f;
  b.freezeX = def.freezeX;
  b.freezeY = def.freezeY;
  b.colliders.clear();
  b2BodyDef bd;
  bd.type = def.type == BodyType::Static      ? b2_staticBody
            : def.type == BodyType::Kinematic ? b2_kinematicBody
                                              : b2_dynamicBody;
  bd.position = toB2(def.position);
  bd.angle = def.angle * kDeg2Rad;
  bd.linearVelocity = toB2(def.velocity);
  bd.angularVelocity = def.angularVelocity * kDeg2Rad;
  bd.gravityScale = def.gravityScale;
  bd.linearDamping = def.linearDrag;
  bd.angularDamping = def.angularDrag;
  bd.fixedRotation = def.freezeRotation;
  bd.bullet = def.continuous;
  b.body = m.world->CreateBody(&bd);
  m.applyMass(b);
  return m.bodyIdOf(slot);
}

// Takes the body apart in a fixed order: joints, colliders, then the b2Body. Box2D's DestroyBody
// also frees any joints and fixtures still attached, which would leave our joint and collider
// records pointing at freed memory.
void PhysicsSpace::destroyBody(BodyId id) {
  Impl& m = *impl_;
  Impl::BodyRec* b = m.bodyRec(id);
  if (!b) return;
  for (size_t i = 0; i < m.joints.size(); ++i) {
    Impl::JointRec& j = m.joints[i];
    if (j.alive && (j.def.body == id || j.def.connectedBody == id))
      destroyJoint({static_cast<uint32_t>(i), j.generation});
  }
  // Detaching edits the list, and its callbacks may destroy more bodies: work from a copy, on the
  // stack for the usual handful.
  std::array<uint32_t, 16> few;
  std::vector<uint32_t> many;
  std::span<uint32_t> attached;
  if (b->colliders.size() <= few.size()) {
    std::copy(b->colliders.begin(), b->colliders.end(), few.begin());
    attached = std::span<uint32_t>(few.data(), b->colliders.size());
  } else {
    many = b->colliders;
    attached = many;
  }
  for (uint32_t slot : attached) attach(m.idOf(slot), {});
  // A callback may have destroyed this same body during the detaching; the lookup then gives null,
  // and going on would release the slot twice.
  b = m.bodyRec(id);  // callbacks may have run
  if (!b) return;
  m.world->DestroyBody(b->body);
  b->body = nullptr;
  m.bodies.release(id.index);
}

bool PhysicsSpace::isValid(BodyId id) const { return impl_->bodyRec(id) != nullptr; }

// An id that no longer resolves reads as Static; the other getters likewise answer with zeros.
BodyType PhysicsSpace::bodyType(BodyId id) const {
  auto* b = impl_->bodyRec(id);
  return b ? b->type : BodyType::Static;
}

void PhysicsSpace::setBodyType(BodyId id, BodyType t) {
  auto* b = impl_->bodyRec(id);
  if (!b || b->type == t) return;
  b->type = t;
  b->body->SetType(t == BodyType::Static      ? b2_staticBody
                   : t == BodyType::Kinematic ? b2_kinematicBody
                                              : b2_dynamicBody);
  b->body->SetAwake(true);
  // Box2D's SetType recomputes mass from the fixtures, so the mass kept in the record has to be
  // applied again.
  impl_->applyMass(*b);
}

Vec2 PhysicsSpace::bodyPosition(BodyId id) const {
  auto* b = impl_->bodyRec(id);
  return b ? fromB2(b->body->GetPosition()) : Vec2{};
}

float PhysicsSpace::bodyAngle(BodyId id) const {
  auto* b = impl_->bodyRec(id);
  return b ? b->body->GetAngle() * kRad2Deg : 0.0f;
}

// Refreshes the colliders at once instead of leaving it to the end of the next step. The held
// position moves too, so a frozen axis is held at the new place.
void PhysicsSpace::setBodyPose(BodyId id, Vec2 position, float angle) {
  auto* b = impl_->bodyRec(id);
  if (!b) return;
  b->body->SetTransform(toB2(position), angle * kDeg2Rad);
  b->heldPosition = position;
  b->body->SetAwake(true);
  impl_->refreshBody(*b);
}

Vec2 PhysicsSpace::velocity(BodyId id) const {
  auto* b = impl_->bodyRec(id);
  return b ? fromB2(b->body->GetLinearVelocity()) : Vec2{};
}

void PhysicsSpace::setVelocity(BodyId id, Vec2 v) {
  auto* b = impl_->bodyRec(id);
  if (!b || b->type == BodyType::Static) return;
  b->body->SetLinearVelocity(toB2(v));
  // SetLinearVelocity wakes a sleeping body only for a non-zero velocity; this call covers zero as
  // well.
  b->body->SetAwake(true);
}

float PhysicsSpace::angularVelocity(BodyId id) const {
  auto* b = impl_->bodyRec(id);
  return b ? b->body->GetAngularVelocity() * kRad2Deg : 0.0f;
}

void PhysicsSpace::setAngularVelocity(BodyId id, float dps) {
  auto* b = impl_->bodyRec(id);
  if (!b || b->type == BodyType::Static) return;
  b->body->SetAngularVelocity(dps * kDeg2Rad);
  b->body->SetAwake(true);
}

float PhysicsSpace::gravityScale(BodyId id) const {
  auto* b = impl_->bodyRec(id);
  return b ? b->body->GetGravityScale() : 0.0f;
}

void PhysicsSpace::setGravityScale(BodyId id, float s) {
  auto* b = impl_->bodyRec(id);
  if (!b) return;
  b->body->SetGravityScale(s);
  // Changing the scale does not wake a body in Box2D, so one asleep at scale 0 would keep hanging
  // in place after a change to 1.
  b->body->SetAwake(true);
}

float PhysicsSpace::mass(BodyId id) const {
  auto* b = impl_->bodyRec(id);
  // Answers from the record, because Box2D itself reports 0 for static and kinematic bodies.
  return b ? b->mass : 0.0f;
}

void PhysicsSpace::setMass(BodyId id, float mass) {
  auto* b = impl_->bodyRec(id);
  // Written as a negated test so that NaN is refused along with zero and negatives. The old mass
  // stays, whereas createBody falls back to 1.
  if (!b || !(mass > 0)) return;
  b->mass = mass;
  impl_->applyMass(*b);
}

void PhysicsSpace::setDrag(BodyId id, float linear, float angular) {
  auto* b = impl_->bodyRec(id);
  if (!b) return;
  // Negative damping would speed the body up, so -0.5 is stored as 0.
  b->body->SetLinearDamping(std::max(linear, 0.0f));
  b->body->SetAngularDamping(std::max(angular, 0.0f));
}

// The x and y flags are only recorded here and take effect in step(); rotation is Box2D's own
// fixed-rotation flag.
void PhysicsSpace::setFreeze(BodyId id, bool rotation, bool x, bool y) {
  auto* b = impl_->bodyRec(id);
  if (!b) return;
  b->freezeX = x;
  b->freezeY = y;
  if (b->body->IsFixedRotation() != rotation) {
    b->body->SetFixedRotation(rotation);
    impl_->applyMass(*b);  // Box2D recomputes mass from density when rotation is (un)frozen
  }
}

void PhysicsSpace::addForce(BodyId id, Vec2 force) {
  auto* b = impl_->bodyRec(id);
  // `true` wakes a sleeping body, which would otherwise ignore the force. Static and kinematic
  // bodies are left alone.
  if (b && b->type == BodyType::Dynamic) b->body->ApplyForceToCenter(toB2(force), true);
}

void PhysicsSpace::addForceAtPosition(BodyId id, Vec2 force, Vec2 worldPoint) {
  auto* b = impl_->bodyRec(id);
  // A point away from the centre of mass also turns the body.
  if (b && b->type == BodyType::Dynamic) b->body->ApplyForce(toB2(force), toB2(worldPoint), true);
}

void PhysicsSpace::addImpulse(BodyId id, Vec2 impulse) {
  auto* b = impl_->bodyRec(id);
  // Changes velocity at once, without waiting for a step: an impulse of 6 on a mass of 2 adds 3.
  if (b && b->type == BodyType::Dynamic) b->body->ApplyLinearImpulseToCenter(toB2(impulse), true);
}

void PhysicsSpace::addTorque(BodyId id, float torque) {
  auto* b = impl_->bodyRec(id);
  if (b && b->type == BodyType::Dynamic) b->body->ApplyTorque(torque, true);
}

bool PhysicsSpace::isAwake(BodyId id) const {
  auto* b = impl_->bodyRec(id);
  return b && b->body->IsAwake();
}

namespace {
// Makes the Box2D joint for a spring, with `a` as the pulled body and `b` as the connected one or
// the ground. Anchors are local to their bodies; the ground sits unrotated at the origin, so a
// world point serves there unchanged.
void buildSpring(b2World& world, b2Body* a, b2Body* b, const SpringJointDef& d, b2Joint*& out) {
  b2DistanceJointDef jd;
  jd.bodyA = a;
  jd.bodyB = b;
  jd.localAnchorA = toB2(d.anchor);
  jd.localAnchorB = toB2(d.connectedAnchor);
  // Keeps the rest length above zero, since a distance joint needs some length to have a
  // direction.
  jd.length = std::max(d.distance, b2_linearSlop);
  // With a frequency, the limits are opened wide and `length` is only where the spring rests.
  // Stiffness and damping are worked out from the two bodies' current masses.
  if (d.frequency > 0) {
    jd.minLength = 0;
    jd.maxLength = b2_maxFloat;
    b2LinearStiffness(jd.stiffness, jd.damping, d.frequency, d.dampingRatio, a, b);
  } else {
    // Equal limits and no stiffness make a rigid rod: a distance of 2 holds the anchors exactly 2
    // apart.
    jd.minLength = jd.maxLength = jd.length;
  }
  jd.collideConnected = false;
  out = world.CreateJoint(&jd);
}
}  // namespace

JointId PhysicsSpace::createSpringJoint(const SpringJointDef& def) {
  Impl& m = *impl_;
  if (!m.bodyRec(def.body)) {
    log::error("Spring joint: its body does not exist");
    return {};
  }
  uint32_t slot = m.joints.acquire();
  Impl::JointRec& j = m.joints[slot];
  j.def = def;
  // Stored as disabled first, because setJointEnabled returns early when the state already matches
  // and would then never build the joint.
  j.def.enabled = false;
  JointId id{slot, j.generation};
  setJointEnabled(id, def.enabled);
  return id;
}

void PhysicsSpace::destroyJoint(JointId id) {
  Impl& m = *impl_;
  Impl::JointRec* j = m.jointRec(id);
  if (!j) return;
  // A disabled joint has a valid record but no Box2D joint, hence the null test.
  if (j->joint) m.world->DestroyJoint(j->joint);
  j->joint = nullptr;
  m.joints.release(id.index);
}

bool PhysicsSpace::isValid(JointId id) const { return const_cast<Impl&>(*impl_).jointRec(id) != nullptr; }

// Disabling destroys the Box2D joint but keeps the record, so enabling can build a new one from
// the stored def.
void PhysicsSpace::setJointEnabled(JointId id, bool enabled) {
  Impl& m = *impl_;
  Impl::JointRec* j = m.jointRec(id);
  if (!j || j->def.enabled == enabled) return;
  j->def.enabled = enabled;
  if (!enabled) {
    if (j->joint) m.world->DestroyJoint(j->joint);
    j->joint = nullptr;
    return;
  }
  auto* a = m.bodyRec(j->def.body);
  auto* b = m.bodyRec(j->def.connectedBody);
  if (!a) return;
  // An empty connectedBody resolves to null and so ties the spring to the ground.
  buildSpring(*m.world, a->body, b ? b->body : m.ground, j->def, j->joint);
  // Creating a joint does not wake bodies in Box2D, so a sleeping body would not feel the spring.
  a->body->SetAwake(true);
}

bool PhysicsSpace::isJointEnabled(JointId id) const {
  auto* j = const_cast<Impl&>(*impl_).jointRec(id);
  return j && j->def.enabled;
}

void PhysicsSpace::setSpring(JointId id, float distance, float frequency, float dampingRatio) {
  Impl::JointRec* j = impl_->jointRec(id);
  if (!j) return;
  j->def.distance = distance;
  j->def.frequency = frequency;
  j->def.dampingRatio = dampingRatio;
  // Switching off and on rebuilds the joint with the new values; a disabled joint just keeps them
  // until it is enabled.
  if (j->def.enabled) {
    setJointEnabled(id, false);
    setJointEnabled(id, true);
  }
}

}  // namespace fq
