/*
 * Ties a World's collider, body and joint components to a PhysicsSpace. A step first reads
 * transforms into the space and then runs it; the space calls back through the listener interface,
 * to write solved body poses out and to report contacts as pairs of collider ids. Those ids are
 * turned back into components, and the report goes to the enabled components of the receiving
 * object. The rest builds static level geometry, one object per call, from boxes, a chain or a
 * polygon.
 */
#include "engine/physics/physics_world.h"

#include "engine/core/log.h"
#include "engine/core/trigger_hearing.h"
#include "engine/physics/colliders.h"

namespace fq {

PhysicsWorld::PhysicsWorld(World& world, const ProjectTable& table) : world_(world), space_(table.physics) {
  space_.setCollisionMatrix(table.collisionMatrix);
  space_.setListener(this);
  space_.setLayerSource([](const GameObject* o) { return o->layer(); });
  std::array<std::string, kLayerCount> names = table.layers;
  resolveTriggerHearing(names);
  space_.setHearingSource([](const GameObject* o) { return triggerHearing(*o); });
  // The name table is captured by value, so the lookup depends on neither this object nor the
  // project table staying alive.
  world_.layerByName = [names](std::string_view n) -> int {
    // Unnamed slots are skipped, so an empty name gives -1 instead of matching the first unused
    // layer; if two layers share a name, the lower index wins.
    for (int i = 0; i < kLayerCount; ++i)
      if (!names[i].empty() && names[i] == n) return i;
    return -1;
  };
}

PhysicsWorld::~PhysicsWorld() {
  // space_ is a member and is destroyed after this body has run, so it is detached first and
  // cannot report to a listener that is being torn down.
  space_.setListener(nullptr);
  // Components that outlive us (a world torn down in an odd order) must not reach back.
  for (Collider2D* c : colliders_) c->physics_ = nullptr, c->id_ = {};
  for (Rigidbody2D* b : bodies_) b->physics_ = nullptr, b->id_ = {};
  for (SpringJoint2D* j : joints_) j->physics_ = nullptr, j->id_ = {};
}

PhysicsWorld& PhysicsWorld::install(World& world) {
  if (PhysicsWorld* p = of(world)) return *p;
  return world.addSubsystem(std::make_unique<PhysicsWorld>(world));
}

// The lists are walked with range loops, so nothing called from here may register or unregister a
// component: that would invalidate the iterators.
void PhysicsWorld::syncTransforms() {
  // Bodies first: a collider's place on its body is measured from the body's synced pose.
  for (Rigidbody2D* b : bodies_) b->syncIn();
  for (Collider2D* c : colliders_) c->sync();
  for (SpringJoint2D* j : joints_) j->sync();
}

void PhysicsWorld::frameBegin(World&) { syncTransforms(); }

void PhysicsWorld::physicsStep(World&, float dt) {
  syncTransforms();
  space_.step(dt);
}

void PhysicsWorld::onStepSolved() {
  for (Rigidbody2D* b : bodies_) b->writeBack();
}

// The exit that a collider's own removal sends back to its object is not wanted when the object
// is on its way out (the end-of-frame destroy): only the side that stays hears it.
bool PhysicsWorld::leaving(ContactPhase phase, ColliderId self) const {
  // Only an exit whose own collider has already left the simulation can be dropped. A collider
  // removed from an object that lives on still gets its exit, because destroying() is false there.
  if (phase != ContactPhase::Exit || space_.inSimulation(self)) return false;
  Collider2D* me = space_.component(self);
  return me && me->gameObject().destroying();
}

namespace {

// Calls `hook` on every enabled component of the collider's object, stopping as soon as the object
// is no longer active (a callback may deactivate or destroy it).
template <class F>
void broadcast(Collider2D& self, F&& hook) {
  GameObject& o = self.gameObject();
  const auto& comps = o.components();
  // Index and size are read afresh on each turn, so a hook that appends a component to this object
  // leaves no stale iterator behind; the new component is reached in the same pass.
  for (size_t i = 0; i < comps.size(); ++i) {
    if (!o.activeInHierarchy()) return;
    Component* c = comps[i].get();
    if (c->isActiveAndEnabled()) hook(*c);
  }
}

}  // namespace

void PhysicsWorld::onTrigger(ContactPhase phase, ColliderId self, ColliderId other) {
  Collider2D* me = space_.component(self);
  Collider2D* them = space_.component(other);
  if (!me || !them || leaving(phase, self)) return;
  switch (phase) {
    case ContactPhase::Enter:
      broadcast(*me, [&](Component& c) { c.onTriggerEnter(*them); });
      break;
    case ContactPhase::Stay:
      broadcast(*me, [&](Component& c) { c.onTriggerStay(*them); });
      break;
    case ContactPhase::Exit:
      broadcast(*me, [&](Component& c) { c.onTriggerExit(*them); });
      break;
  }
}

void PhysicsWorld::onCollision(ContactPhase phase, ColliderId self, ColliderId other, const CollisionInfo& info) {
  Collider2D* me = space_.component(self);
  Collider2D* them = space_.component(other);
  // Stay is dropped here, which is why the branch at the end can treat everything that is not
  // Enter as Exit.
  if (!me || !them || phase == ContactPhase::Stay || leaving(phase, self)) return;
  Collision2D col;
  col.collider = them;
  col.otherCollider = me;
  col.gameObject = &them->gameObject();
  col.rigidbody = them->attachedRigidbody();
  col.point = info.point;
  col.normal = info.normal;
  col.relativeVelocity = info.relativeVelocity;
  if (phase == ContactPhase::Enter)
    broadcast(*me, [&](Component& c) { c.onCollisionEnter(col); });
  else
    broadcast(*me, [&](Component& c) { c.onCollisionExit(col); });
}

GameObject& PhysicsWorld::makeStatic(std::string_view layer, std::string_view tag, std::string name,
                                     GameObject* parent) {
  GameObject& o = world_.createObject(std::move(name), parent);
  // A World without a lookup function and an unknown name both give -1, which falls back to layer
  // 0.
  int l = world_.layerByName ? world_.layerByName(layer) : -1;
  if (l < 0) {
    log::error("Static geometry \"{}\": no layer is named \"{}\"; using Default", o.name(), layer);
    l = 0;
  }
  o.setLayer(l);
  o.setTag(tag.empty() ? std::string("Untagged") : std::string(tag));
  return o;
}

GameObject& PhysicsWorld::createStaticBoxes(std::string_view layer, std::string_view tag, std::span<const Rect> rects,
                                            std::string name, GameObject* parent) {
  GameObject& o = makeStatic(layer, tag, std::move(name), parent);
  // The rects are copied into the component, so the caller's span only has to live for this call.
  o.addComponent<StaticShapes2D>(ShapeType::Boxes, std::vector<Rect>(rects.begin(), rects.end()), std::vector<Vec2>{},
                                 false);
  return o;
}

GameObject& PhysicsWorld::createStaticChain(std::string_view layer, std::string_view tag, std::span<const Vec2> points,
                                            bool closed, std::string name, GameObject* parent) {
  GameObject& o = makeStatic(layer, tag, std::move(name), parent);
  o.addComponent<StaticShapes2D>(ShapeType::Chain, std::vector<Rect>{}, std::vector<Vec2>(points.begin(), points.end()),
                                 closed);
  return o;
}

GameObject& PhysicsWorld::createStaticPolygon(std::string_view layer, std::string_view tag,
                                              std::span<const Vec2> points, std::string name, GameObject* parent) {
  GameObject& o = makeStatic(layer, tag, std::move(name), parent);
  o.addComponent<StaticShapes2D>(ShapeType::Polygon, std::vector<Rect>{},
                                 std::vector<Vec2>(points.begin(), points.end()), false);
  return o;
}

}  // namespace fq
