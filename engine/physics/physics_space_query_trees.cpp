// The query trees: which tree a collider's pieces sit in, and keeping their boxes current.
#include "engine/physics/physics_space_impl.h"

namespace fq {

using namespace physics_detail;

void PhysicsSpace::Impl::addQueryProxies(uint32_t slot) {
  ColliderRec& c = colliders[slot];
  c.queryTree = queryTreeOf(c);
  b2DynamicTree& tree = queryTrees[c.queryTree];
  for (b2Fixture* f : c.fixtures) {
    for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
      uint32_t leaf;
      if (!freeQueryLeaves.empty()) {
        leaf = freeQueryLeaves.back();
        freeQueryLeaves.pop_back();
      } else {
        leaf = static_cast<uint32_t>(queryLeaves.size());
        queryLeaves.emplace_back();
        // The free list never holds more than there are leaves: room for it now means a later
        // removal (a collider rebuilt on a pose change) never allocates mid-play.
        if (freeQueryLeaves.capacity() < queryLeaves.capacity()) freeQueryLeaves.reserve(queryLeaves.capacity());
      }
      queryLeaves[leaf] = {slot, f, child};
      c.queryProxies.push_back(
          tree.CreateProxy(pieceBounds(f, child), reinterpret_cast<void*>(static_cast<uintptr_t>(leaf))));
      ++queryTreeLeaves[c.queryTree];
    }
  }
}

void PhysicsSpace::Impl::removeQueryProxies(ColliderRec& c) {
  if (c.queryTree < 0) return;
  b2DynamicTree& tree = queryTrees[c.queryTree];
  for (int32 proxy : c.queryProxies) {
    freeQueryLeaves.push_back(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(tree.GetUserData(proxy))));
    tree.DestroyProxy(proxy);
    --queryTreeLeaves[c.queryTree];
  }
  c.queryProxies.clear();
  c.queryTree = -1;
}

// After anything that moved the collider's host: Box2D's step, a teleport.
void PhysicsSpace::Impl::refreshQueryProxies(const ColliderRec& c) {
  if (c.queryTree < 0) return;
  b2DynamicTree& tree = queryTrees[c.queryTree];
  for (int32 proxy : c.queryProxies) {
    const QueryLeaf& leaf = queryLeaves[reinterpret_cast<uintptr_t>(tree.GetUserData(proxy))];
    tree.MoveProxy(proxy, pieceBounds(leaf.fixture, leaf.child), b2Vec2(0, 0));
  }
}

void PhysicsSpace::Impl::refreshBody(const BodyRec& b) {
  for (uint32_t slot : b.colliders) refreshQueryProxies(colliders[slot]);
}

// The layer pushed from the owner changed: the shapes follow into their new tree.
void PhysicsSpace::Impl::layerMoved(uint32_t slot) {
  ColliderRec& c = colliders[slot];
  if (c.moves || c.body >= 0) c.layerChanged = true;
  rebucket(slot);
}

void PhysicsSpace::Impl::rebucket(uint32_t slot) {
  ColliderRec& c = colliders[slot];
  if (!c.sim || c.queryTree == queryTreeOf(c)) return;
  removeQueryProxies(c);
  addQueryProxies(slot);
}

}  // namespace fq
