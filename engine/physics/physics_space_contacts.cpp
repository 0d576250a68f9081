// Simulation membership, the trigger and contact passes after each step, and their callbacks.
#include "engine/physics/physics_space_impl.h"

namespace fq {

using namespace physics_detail;

void PhysicsSpace::Impl::enterSim(uint32_t slot) {
  ColliderRec& c = colliders[slot];
  if (c.sim || !c.alive || !c.enabled) return;
  c.sim = true;
  buildFixtures(slot);
}

void PhysicsSpace::Impl::leaveSim(uint32_t slot) {
  ColliderRec& c = colliders[slot];
  if (!c.sim) return;
  c.sim = false;
  destroyFixtures(c);
  deliverExitsOf(slot);
}

// Exits for everything the slot touched, delivered now, in small batches so that callbacks may
// remove further colliders (and so re-enter here) without invalidating what we iterate. Only the
// slot's own queued exits and pairs are visited.
void PhysicsSpace::Impl::deliverExitsOf(uint32_t slot) {
  for (;;) {
    std::array<PendingExit, 16> batch;
    size_t n = 0;
    for (uint32_t i : exitsBySlot.of(slot)) {
      if (n == batch.size()) break;
      Event& e = events[i];
      if (e.done || (e.a != slot && e.b != slot)) continue;
      e.done = true;
      batch[n++] = {e.kind, e.a, e.b, e.sides, e.info};
    }
    for (Kind kind : {Kind::Trigger, Kind::Collision}) {
      std::vector<Pair>& set = kind == Kind::Trigger ? triggerPairs : collisionPairs;
      const SlotIndex& index = kind == Kind::Trigger ? triggerPairsBySlot : collisionPairsBySlot;
      for (uint32_t i : index.of(slot)) {
        Pair& p = set[i];
        // A reused slot still lists the pairs of the collider it held before; those are dead.
        if (p.dead || (p.a != slot && p.b != slot)) continue;
        if (p.entered) {
          if (n == batch.size()) break;
          batch[n++] = {kind, p.a, p.b, p.entered, p.info};
        }
        p.dead = true;
      }
    }
    if (n == 0) return;
    for (size_t i = 0; i < n; ++i) deliverExit(batch[i].kind, batch[i].a, batch[i].b, batch[i].sides, batch[i].info);
  }
}

void PhysicsSpace::Impl::call(Kind kind, ContactPhase phase, uint32_t self_, uint32_t other, const CollisionInfo& info,
                              bool flip) {
  ContactListener* l = self.listener_;
  if (!l) return;
  if (kind == Kind::Trigger) {
    l->onTrigger(phase, idOf(self_), idOf(other));
  } else if (flip) {
    l->onCollision(phase, idOf(self_), idOf(other), CollisionInfo{info.point, -info.normal, -info.relativeVelocity});
  } else {
    l->onCollision(phase, idOf(self_), idOf(other), info);
  }
}

// Exits go to the sides that heard the enter, while both colliders still exist.
// A side destroyed by the first callback may have its slot taken by a new collider at once: the
// generations make sure the second callback is not handed to the newcomer.
void PhysicsSpace::Impl::deliverExit(Kind kind, uint32_t a, uint32_t b, uint8_t sides, const CollisionInfo& info) {
  const uint32_t genA = colliders[a].generation, genB = colliders[b].generation;
  auto alive = [&] {
    return colliders[a].alive && colliders[b].alive && colliders[a].generation == genA &&
           colliders[b].generation == genB;
  };
  if ((sides & kSideA) && alive()) call(kind, ContactPhase::Exit, a, b, info, false);
  if ((sides & kSideB) && alive()) call(kind, ContactPhase::Exit, b, a, info, true);
}

// Enter and stay go to each side only while both are still simulated, so a collider removed by
// the first side's callback is not reported to the second.
// The pair is found by its place in the set, which holds until the next step's pass.
void PhysicsSpace::Impl::deliverOngoing(Kind kind, ContactPhase phase, uint64_t key, uint32_t pair,
                                        const CollisionInfo& info) {
  std::vector<Pair>& set = kind == Kind::Trigger ? triggerPairs : collisionPairs;
  for (uint8_t side : {kSideA, kSideB}) {
    Pair* p = pair < set.size() && set[pair].key == key ? &set[pair] : findPair(set, key);
    if (!p || p->dead) return;
    uint32_t a = p->a, b = p->b;
    if (!colliders[a].sim || !colliders[b].sim) return;
    // A pair is made when either side hears the other. Enter and exit still reach both sides, but
    // the steady stream of stays goes only to a side that hears the other's layer.
    if (phase == ContactPhase::Stay && kind == Kind::Trigger &&
        !hearsOf(side == kSideA ? a : b, side == kSideA ? b : a))
      continue;
    if (phase == ContactPhase::Enter)
      p->entered |= side;
    else if (!(p->entered & side))
      continue;
    if (side == kSideA)
      call(kind, phase, a, b, info, false);
    else
      call(kind, phase, b, a, info, true);
  }
}

// Offers one candidate pair (mover `slot`'s piece against another collider's piece).
void PhysicsSpace::Impl::considerPair(uint32_t slot, const b2Fixture* fixture, int child, uint32_t other,
                                      const b2Fixture* of, int oc) {
  if (other == slot) return;
  const ColliderRec& me = colliders[slot];
  const ColliderRec& o = colliders[other];
  if (!me.trigger && !o.trigger) return;
  if (!o.sim || of->GetBody() == fixture->GetBody()) return;
  if (me.trigger && o.trigger && !self.settings_.triggersTouchTriggers) return;
  // Two movers find each other twice; keep the pair from the older one.
  if (hostType(o) != BodyType::Static && o.serial < me.serial) return;
  const int myLayer = layerOf(me), theirLayer = layerOf(o);
  if (!((matrix[myLayer] >> theirLayer) & 1u)) return;
  // Neither owner would hear of the pair: make none.
  if (!((hearing[slot] >> theirLayer) & 1u) && !((hearing[other] >> myLayer) & 1u)) return;
  if (!fixturesOverlap(fixture, child, of, oc)) return;
  Pair pair;
  pair.key = pairKey(me.serial, o.serial);
  pair.a = me.serial < o.serial ? slot : other;
  pair.b = me.serial < o.serial ? other : slot;
  scratch.push_back(pair);
}

bool PhysicsSpace::Impl::hearsOf(uint32_t listener, uint32_t other) const {
  // Colliders made during the dispatch were not read: they hear everything until the next pass.
  return listener >= hearing.size() || ((hearing[listener] >> layerOf(colliders[other])) & 1u);
}

void PhysicsSpace::Impl::readHearing() {
  hearing.assign(colliders.size(), ~0u);
  std::array<uint32_t, kLayerCount> hears{};  // per layer: what its colliders hear
  for (uint32_t slot = 0; slot < colliders.size(); ++slot) {
    const ColliderRec& c = colliders[slot];
    if (!c.sim) continue;
    if (hearingSource && c.object) hearing[slot] = hearingSource(c.object);
    hears[layerOf(c)] |= hearing[slot];
  }
  heardFrom.fill(0);
  for (int x = 0; x < kLayerCount; ++x)
    for (uint32_t bits = hears[x]; bits; bits &= bits - 1) heardFrom[std::countr_zero(bits)] |= 1u << x;
}

// Pairs need a moving side, so only colliders on kinematic or dynamic bodies look for partners,
// in the query trees of the layers the matrix lets them meet: triggers, and solids too when the
// mover is a trigger itself. Zones, pick-ups and level geometry never ask. Layers where nobody
// would hear of a pair are left out (a crowd of enemies that ignore each other).
void PhysicsSpace::Impl::triggerPass() {
  scratch.clear();
  readHearing();
  const bool triggersMeet = self.settings_.triggersTouchTriggers;
  for (uint32_t slot = 0; slot < colliders.size(); ++slot) {
    const ColliderRec& m = colliders[slot];
    if (!m.sim || hostType(m) == BodyType::Static) continue;
    const int layer = layerOf(m);
    // Layers worth looking in: those the mover hears, and those holding a collider that hears it.
    const uint32_t layers = matrix[layer] & (hearing[slot] | heardFrom[layer]);
    if (!layers) continue;
    for (b2Fixture* f : m.fixtures) {
      for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
        queryPieces(layers, m.trigger, !m.trigger || triggersMeet, f->GetAABB(child), [&](const QueryLeaf& leaf) {
          considerPair(slot, f, child, leaf.slot, leaf.fixture, leaf.child);
          return true;
        });
      }
    }
  }
  diff(Kind::Trigger, triggerPairs);
}

void PhysicsSpace::Impl::contactPass() {
  scratch.clear();
  for (b2Contact* c = world->GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching() || !c->IsEnabled()) continue;
    uint32_t sa = slotOf(c->GetFixtureA()), sb = slotOf(c->GetFixtureB());
    const ColliderRec& ca = colliders[sa];
    const ColliderRec& cb = colliders[sb];
    if (!ca.sim || !cb.sim || sa == sb) continue;
    Pair pair;
    pair.key = pairKey(ca.serial, cb.serial);
    bool aFirst = ca.serial < cb.serial;
    pair.a = aFirst ? sa : sb;
    pair.b = aFirst ? sb : sa;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    int pc = c->GetManifold()->pointCount;
    b2Vec2 point = pc > 1 ? 0.5f * (wm.points[0] + wm.points[1]) : wm.points[0];
    b2Vec2 vA = c->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(point);
    b2Vec2 vB = c->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(point);
    // Box2D's normal points from fixture A to fixture B.
    Vec2 n = fromB2(wm.normal), rel = fromB2(vB - vA);
    pair.info = {fromB2(point), aFirst ? n : -n, aFirst ? rel : -rel};
    scratch.push_back(pair);
  }
  diff(Kind::Collision, collisionPairs);
}

// Turns this step's pairs (in scratch) into the new set and queues enter/stay/exit events.
void PhysicsSpace::Impl::diff(Kind kind, std::vector<Pair>& current) {
  std::erase_if(current, [](const Pair& p) { return p.dead; });  // their exits went out when they ended
  std::sort(scratch.begin(), scratch.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
  scratch.erase(
      std::unique(scratch.begin(), scratch.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
      scratch.end());
  size_t i = 0, j = 0;
  while (i < current.size() || j < scratch.size()) {
    if (j == scratch.size() || (i < current.size() && current[i].key < scratch[j].key)) {
      const Pair& old = current[i++];
      if (old.entered)
        events.push_back({kind, ContactPhase::Exit, old.key, old.a, old.b, old.entered, false, old.info});
    } else if (i == current.size() || scratch[j].key < current[i].key) {
      Pair& fresh = scratch[j++];
      events.push_back({kind, ContactPhase::Enter, fresh.key, fresh.a, fresh.b, 0, false, fresh.info, uint32_t(j - 1)});
    } else {
      scratch[j].entered = current[i].entered;
      // Collisions have no stay callback.
      if (current[i].entered && kind == Kind::Trigger)
        events.push_back({kind, ContactPhase::Stay, scratch[j].key, scratch[j].a, scratch[j].b, 0, false,
                          scratch[j].info, uint32_t(j)});
      ++i;
      ++j;
    }
  }
  current.swap(scratch);
  (kind == Kind::Trigger ? triggerPairsBySlot : collisionPairsBySlot).build(colliders.size(), [&](auto&& add) {
    for (uint32_t i = 0; i < current.size(); ++i) add(i, current[i].a, current[i].b);
  });
}

PhysicsSpace::Impl::Pair* PhysicsSpace::Impl::findPair(std::vector<Pair>& set, uint64_t key) {
  auto it = std::lower_bound(set.begin(), set.end(), key, [](const Pair& p, uint64_t k) { return p.key < k; });
  return it != set.end() && it->key == key ? &*it : nullptr;
}

void PhysicsSpace::Impl::dispatch() {
  exitsBySlot.build(colliders.size(), [&](auto&& add) {
    for (uint32_t i = 0; i < events.size(); ++i)
      if (events[i].phase == ContactPhase::Exit) add(i, events[i].a, events[i].b);
  });
  // Exits first, so that moving from one zone into a touching one ends inside the second.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < events.size(); ++i) {
      Event e = events[i];
      bool exitPass = pass == 0;
      if (e.done || (e.phase == ContactPhase::Exit) != exitPass) continue;
      events[i].done = true;
      if (e.phase == ContactPhase::Exit)
        deliverExit(e.kind, e.a, e.b, e.sides, e.info);
      else
        deliverOngoing(e.kind, e.phase, e.key, e.pair, e.info);
    }
    // Collisions before triggers within each pass: events are queued in that order already.
  }
  events.clear();
  exitsBySlot.clear();
}

}  // namespace fq
