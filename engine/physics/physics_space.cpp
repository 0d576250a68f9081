// Construction, settings and the step.
#include "engine/core/log.h"
#include "engine/physics/physics_space_impl.h"

namespace fq {

using namespace physics_detail;

// All matrix bits start set, so every pair of layers collides until setCollisionMatrix replaces
// the rows. `ground` comes from a default b2BodyDef, a static body at the origin, which gives
// springs without a connected body something to hang on.
PhysicsSpace::Impl::Impl(PhysicsSpace& s) : self(s) {
  matrix.fill(0xFFFFFFFFu);
  world = std::make_unique<b2World>(toB2(s.settings_.gravity));
  b2BodyDef gd;
  ground = world->CreateBody(&gd);
  filter.impl = this;
  world->SetContactFilter(&filter);
}

void PhysicsSpace::Impl::step(float dt) {
  if (stepping) {
    log::error("Physics: step() called from inside a physics callback; ignored");
    return;
  }
  stepping = true;
  // Box2D can lock rotation but not a single axis, so frozen axes are held by hand: remember the
  // position, clear the velocity, solve, then put both back. A freezeX body at x = 3 that a
  // contact pushes to 3.2 returns to 3, while its y moves freely.
  for (BodyRec& b : bodies) {
    if (!b.alive || b.type != BodyType::Dynamic || !(b.freezeX || b.freezeY)) continue;
    b.heldPosition = fromB2(b.body->GetPosition());
    b2Vec2 v = b.body->GetLinearVelocity();
    if (b.freezeX) v.x = 0;
    if (b.freezeY) v.y = 0;
    b.body->SetLinearVelocity(v);
  }
  world->Step(dt, kVelocityIterations, kPositionIterations);
  for (BodyRec& b : bodies) {
    if (!b.alive || b.type != BodyType::Dynamic || !(b.freezeX || b.freezeY)) continue;
    b2Vec2 p = b.body->GetPosition();
    b2Vec2 v = b.body->GetLinearVelocity();
    if (b.freezeX) p.x = b.heldPosition.x, v.x = 0;
    if (b.freezeY) p.y = b.heldPosition.y, v.y = 0;
    b.body->SetTransform(p, b.body->GetAngle());
    b.body->SetLinearVelocity(v);
  }
  // Must follow the correction above, so that refreshBody sees the final transforms.
  for (const BodyRec& b : bodies)
    if (b.alive && b.type != BodyType::Static) refreshBody(b);
  if (self.listener_) self.listener_->onStepSolved();
  contactPass();
  triggerPass();
  dispatch();
  // Cleared only after dispatch(), so a step() called from a callback is still refused.
  stepping = false;
}

PhysicsSpace::PhysicsSpace(const PhysicsSettings& settings) : settings_(settings) {
  // impl_ is declared before settings_, so it is built in the body, when the gravity that Impl
  // reads is already set.
  impl_ = std::make_unique<Impl>(*this);
}

PhysicsSpace::~PhysicsSpace() {
  listener_ = nullptr;  // no callbacks while tearing down
}

void PhysicsSpace::setGravity(Vec2 g) {
  settings_.gravity = g;
  impl_->world->SetGravity(toB2(g));
}

void PhysicsSpace::setCollisionMatrix(const std::array<uint32_t, kLayerCount>& rows) {
  impl_->matrix = rows;
  // Box2D re-tests its contacts against the new matrix on the next step.
  for (auto& c : impl_->colliders)
    for (b2Fixture* f : c.fixtures) f->Refilter();
}

bool PhysicsSpace::layersCollide(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return (impl_->matrix[a] >> b) & 1u;
}

void PhysicsSpace::step(float dt) { impl_->step(dt); }

}  // namespace fq
