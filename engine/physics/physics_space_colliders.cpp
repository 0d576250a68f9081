// Collider records: creation, destruction, and what changes a collider after it is made.
#include <cstdlib>

#include "engine/physics/physics_space_impl.h"

namespace fq {

using namespace physics_detail;

// Keeps one record per collider in a reusable slot and carries changes to it through to Box2D.
// Creation fills the record, links it to its body, derives the pieces through setShape and only
// then enters the simulation, which builds the fixtures. Later edits look the id up first and do
// nothing if that fails. Friction and layer are applied to the existing fixtures, while shape,
// scale and trigger changes rebuild them. Destruction leaves the simulation first, so exit
// callbacks run while the record still exists, and gives the slot back last.
ColliderId PhysicsSpace::createCollider(const ColliderDef& def) {
  Impl& m = *impl_;
  uint32_t slot = m.colliders.acquire();
  Impl::ColliderRec& c = m.colliders[slot];
  uint32_t gen = c.generation;
  // A slot is reused as pooled objects switch on and off: its lists keep their storage.
  Impl::ColliderRec fresh;
  fresh.points.swap(c.points);
  fresh.pieceVerts.swap(c.pieceVerts);
  fresh.pieceCounts.swap(c.pieceCounts);
  fresh.fixtures.swap(c.fixtures);
  fresh.queryProxies.swap(c.queryProxies);
  // This resets every other field to its default, while the lists swapped into fresh come back
  // with their capacity for the clears below.
  c = std::move(fresh);
  c.points.clear();
  c.pieceVerts.clear();
  c.pieceCounts.clear();
  c.fixtures.clear();
  c.queryProxies.clear();
  // The assignment above overwrote the generation, which is what tells this collider from earlier
  // holders of the slot.
  c.generation = gen;
  c.alive = true;
  // Serials grow with age and, unlike slots, are not reused; the contact passes use them to key
  // and order pairs.
  c.serial = m.nextSerial++;
  c.pose = def.pose;
  // The layer is used as a shift into 32-bit masks, so it must stay in range: with 32 layers, 40
  // becomes 31.
  c.layer = std::clamp(def.layer, 0, kLayerCount - 1);
  c.trigger = def.isTrigger;
  c.enabled = def.enabled;
  c.friction = def.friction;
  c.bounciness = def.bounciness;
  c.component = def.component;
  c.object = def.object;
  ++m.liveColliders;
  ColliderId id = m.idOf(slot);
  if (auto* b = m.bodyRec(def.body)) {
    c.body = static_cast<int>(def.body.index);
    // This reads c.pose, so the pose has to be stored before the collider is linked to a body.
    c.rel = m.relativeTransform(c, b->body);
    b->colliders.push_back(slot);
  }
  setShape(id, def.shape);  // builds pieces and bounds
  m.enterSim(slot);
  return id;
}

void PhysicsSpace::destroyCollider(ColliderId id) {
  Impl& m = *impl_;
  Impl::ColliderRec* c = m.colliderRec(id);
  // Leaving the simulation runs exit callbacks, and one of them may destroy this same collider
  // again; the flag makes that inner call return at once.
  if (!c || c->destroying) return;
  c->destroying = true;
  m.leaveSim(id.index);
  c = &m.colliders[id.index];  // callbacks may have grown the table
  if (c->body >= 0) std::erase(m.bodies[c->body].colliders, id.index);
  if (c->own) m.world->DestroyBody(c->own);
  c->own = nullptr;
  c->destroying = false;
  c->points.clear();
  c->pieceVerts.clear();
  c->pieceCounts.clear();
  --m.liveColliders;
  m.colliders.release(id.index);
}

bool PhysicsSpace::isValid(ColliderId id) const { return impl_->colliderRec(id) != nullptr; }

void PhysicsSpace::setEnabled(ColliderId id, bool enabled) {
  Impl::ColliderRec* c = impl_->colliderRec(id);
  if (!c || c->enabled == enabled) return;
  // enterSim refuses a collider whose flag is off, so the flag is written before the call.
  c->enabled = enabled;
  if (enabled)
    impl_->enterSim(id.index);
  else
    impl_->leaveSim(id.index);
}

bool PhysicsSpace::isEnabled(ColliderId id) const {
  auto* c = impl_->colliderRec(id);
  return c && c->enabled;
}

bool PhysicsSpace::inSimulation(ColliderId id) const {
  auto* c = impl_->colliderRec(id);
  return c && c->sim;
}

void PhysicsSpace::setTrigger(ColliderId id, bool trigger) {
  Impl& m = *impl_;
  Impl::ColliderRec* c = m.colliderRec(id);
  if (!c || c->trigger == trigger) return;
  c->trigger = trigger;
  // Density and filter bits are fixed from the trigger flag when fixtures are built. The collider
  // stays in the simulation meanwhile, so no exit is delivered from here.
  m.rebuild(id.index);
}

bool PhysicsSpace::isTrigger(ColliderId id) const {
  auto* c = impl_->colliderRec(id);
  return c && c->trigger;
}

void PhysicsSpace::setLayer(ColliderId id, int layer) {
  Impl::ColliderRec* c = impl_->colliderRec(id);
  if (!c) return;
  layer = std::clamp(layer, 0, kLayerCount - 1);
  if (c->layer == layer) return;
  c->layer = layer;
  // Makes Box2D ask the contact filter again about existing contacts; otherwise a pair that the
  // matrix now forbids would go on colliding.
  for (b2Fixture* f : c->fixtures) f->Refilter();
  impl_->layerMoved(id.index);
}

int PhysicsSpace::layer(ColliderId id) const {
  auto* c = impl_->colliderRec(id);
  return c ? impl_->layerOf(*c) : 0;
}

void PhysicsSpace::setLayerSource(int (*fn)(const GameObject*)) { impl_->layerSource = fn; }

void PhysicsSpace::setHearingSource(uint32_t (*fn)(const GameObject*)) { impl_->hearingSource = fn; }

void PhysicsSpace::setFriction(ColliderId id, float friction, float bounciness) {
  Impl::ColliderRec* c = impl_->colliderRec(id);
  if (!c) return;
  c->friction = friction;
  c->bounciness = bounciness;
  for (b2Fixture* f : c->fixtures) {
    f->SetFriction(friction);
    f->SetRestitution(bounciness);
  }
}

void PhysicsSpace::setPose(ColliderId id, const Pose& pose) {
  Impl& m = *impl_;
  Impl::ColliderRec* c = m.colliderRec(id);
  if (!c) return;
  bool scaled = c->pose.scale != pose.scale;
  bool placed = c->pose.position != pose.position || c->pose.angle != pose.angle;
  // Most colliders are synced every step without having moved: the same pose (and, on a body, the
  // same body transform as last time) can only come to the same result.
  if (!scaled && !placed) {
    if (c->body < 0) return;
    const b2Transform& host = m.bodies[c->body].body->GetTransform();
    if (c->relHostKnown && host.p == c->relHost.p && host.q.s == c->relHost.q.s && host.q.c == c->relHost.q.c) return;
  }
  c->pose = pose;
  if (c->body >= 0) {
    // Remembers the host transform this pose was checked against, which is what the early return
    // above compares with next time.
    c->relHost = m.bodies[c->body].body->GetTransform();
    c->relHostKnown = true;
    b2Transform rel = m.relativeTransform(*c, m.bodies[c->body].body);
    // Children of a moving body drift by rounding as their transforms are recomposed; only a real
    // move on the body is worth rebuilding the shapes for.
    bool moved = b2Distance(rel.p, c->rel.p) > 1e-5f || std::fabs(rel.q.GetAngle() - c->rel.q.GetAngle()) > 1e-5f;
    // c->rel keeps the value the fixtures were built with, so slow drift adds up instead of being
    // lost: three steps of 0.000004 pass the 0.00001 limit on the third, and the shapes are
    // rebuilt then.
    if (!moved && !scaled) return;
    c->rel = rel;
    m.rebuild(id.index);
    return;
  }
  if (scaled) {
    m.rebuild(id.index);  // places its own body too
    return;
  }
  // Without a body of its own there is nothing to move yet; buildFixtures places the body from the
  // stored pose later.
  if (c->own) {
    // Fixtures on an own body are built relative to its origin, so moving the body is enough and
    // no rebuild is needed.
    c->own->SetTransform(toB2(pose.position), pose.angle * kDeg2Rad);
    if (placed && !c->moves) {
      // From now on it is a mover: out of the level's tree, into its layer's.
      c->moves = true;
      m.rebucket(id.index);
    } else {
      m.refreshQueryProxies(*c);
    }
  }
}

Pose PhysicsSpace::pose(ColliderId id) const {
  auto* c = impl_->colliderRec(id);
  return c ? impl_->worldPose(*c) : Pose{};
}

void PhysicsSpace::setShape(ColliderId id, const ShapeDef& shape) {
  Impl& m = *impl_;
  Impl::ColliderRec* c = m.colliderRec(id);
  if (!c) return;
  c->type = shape.type;
  c->size = {std::fabs(shape.size.x), std::fabs(shape.size.y)};
  c->radius = std::fabs(shape.radius);
  c->offset = shape.offset;
  c->closed = shape.closed;
  c->points.assign(shape.points.begin(), shape.points.end());
  // Boxes arrive as ready convex pieces, and computePieces would produce none for them. The offset
  // is added here: a rect from (0, 0) to (2, 1) with offset (1, 0) is stored as (1, 0), (3, 0),
  // (3, 1), (1, 1).
  if (shape.type == ShapeType::Boxes) {
    c->pieceVerts.clear();
    c->pieceCounts.clear();
    for (const Rect& r : shape.rects) {
      Vec2 lo = r.min() + shape.offset, hi = r.max() + shape.offset;
      for (Vec2 p : {lo, Vec2{hi.x, lo.y}, hi, Vec2{lo.x, hi.y}}) c->pieceVerts.push_back(p);
      c->pieceCounts.push_back(4);
    }
  } else {
    m.computePieces(*c);
  }
  // Does nothing outside the simulation; the fixtures are then built from this record on entry.
  m.rebuild(id.index);
}

void PhysicsSpace::setBox(ColliderId id, Vec2 size, Vec2 offset) {
  auto* c = impl_->colliderRec(id);
  if (!c || c->type != ShapeType::Box) return;
  // setShape stores absolute sizes, so the comparison does too: asking for (-2, 1) on a (2, 1) box
  // costs no rebuild.
  if (c->size == Vec2{std::fabs(size.x), std::fabs(size.y)} && c->offset == offset) return;
  ShapeDef s;
  s.type = ShapeType::Box;
  s.size = size;
  s.offset = offset;
  setShape(id, s);
}

void PhysicsSpace::setCircle(ColliderId id, float radius, Vec2 offset) {
  auto* c = impl_->colliderRec(id);
  if (!c || c->type != ShapeType::Circle) return;
  if (c->radius == std::fabs(radius) && c->offset == offset) return;
  ShapeDef s;
  s.type = ShapeType::Circle;
  s.radius = radius;
  s.offset = offset;
  setShape(id, s);
}

void PhysicsSpace::attach(ColliderId id, BodyId bodyId) {
  Impl& m = *impl_;
  Impl::ColliderRec* c = m.colliderRec(id);
  if (!c) return;
  // A body id that finds no record means detach, and the collider then stands on a static body of
  // its own.
  int target = m.bodyRec(bodyId) ? static_cast<int>(bodyId.index) : -1;
  if (c->body == target) return;
  bool wasSim = c->sim;
  // Must run while c->body still names the old host, which owns these fixtures and has its mass
  // worked out again.
  if (wasSim) m.destroyFixtures(*c);
  c->pose = m.worldPose(*c);  // where it is now, before it changes hosts
  if (c->body >= 0) std::erase(m.bodies[c->body].colliders, id.index);
  c->body = target;
  // The remembered host transform belonged to the old body, so the next setPose may not take its
  // shortcut.
  c->relHostKnown = false;
  if (target >= 0) {
    m.bodies[target].colliders.push_back(id.index);
    if (c->own) m.world->DestroyBody(c->own);
    c->own = nullptr;
    c->rel = m.relativeTransform(*c, m.bodies[target].body);
  } else if (c->own) {
    c->own->SetTransform(toB2(c->pose.position), c->pose.angle * kDeg2Rad);
  }
  if (wasSim) m.buildFixtures(id.index);
}

BodyId PhysicsSpace::body(ColliderId id) const {
  auto* c = impl_->colliderRec(id);
  return c && c->body >= 0 ? impl_->bodyIdOf(static_cast<uint32_t>(c->body)) : BodyId{};
}

BodyType PhysicsSpace::attachedBodyType(ColliderId id) const {
  auto* c = impl_->colliderRec(id);
  return c ? impl_->hostType(*c) : BodyType::Static;
}

Rect PhysicsSpace::bounds(ColliderId id) const {
  auto* c = impl_->colliderRec(id);
  return c ? impl_->computeBounds(*c) : Rect{};
}

Collider2D* PhysicsSpace::component(ColliderId id) const {
  auto* c = impl_->colliderRec(id);
  return c ? c->component : nullptr;
}

GameObject* PhysicsSpace::object(ColliderId id) const {
  auto* c = impl_->colliderRec(id);
  return c ? c->object : nullptr;
}

void PhysicsSpace::setOwner(ColliderId id, Collider2D* component, GameObject* object) {
  if (auto* c = impl_->colliderRec(id)) {
    c->component = component;
    c->object = object;
  }
}

size_t PhysicsSpace::colliderCount() const { return impl_->liveColliders; }

// Counts live fixtures, so it is 0 outside the simulation; a chain counts as one however many
// edges it has.
int PhysicsSpace::shapeCount(ColliderId id) const {
  auto* c = impl_->colliderRec(id);
  return c ? static_cast<int>(c->fixtures.size()) : 0;
}

}  // namespace fq
