#pragma once
// PhysicsSpace's insides, shared by its source files and by nothing else: this is where Box2D's
// types stay. The files split by concern:
//   physics_space.cpp              construction, settings, the step
//   physics_space_bodies.cpp       body and joint records
//   physics_space_colliders.cpp    collider records
//   physics_space_fixtures.cpp     a collider's shape pieces, Box2D fixtures, mass, bounds
//   physics_space_query_trees.cpp  the per-layer trees queries and the trigger pass walk
//   physics_space_contacts.cpp     simulation membership, trigger and contact passes, callbacks
//   physics_space_queries.cpp      rays, casts and overlaps
//   physics_space_cast_math.cpp    exact overlap and sweep tests on single pieces
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/physics/id_pool.h"
#include "engine/physics/physics_space.h"

namespace fq {

namespace physics_detail {

constexpr float kMaxCastLength = 100000.0f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Box2D rejects chain links shorter than its linear slop and polygon points closer than half of it.
constexpr float kChainWeld = b2_linearSlop * 1.2f;
constexpr float kPolygonWeld = b2_linearSlop * 0.6f;
constexpr float kMinPieceArea = 1e-6f;
constexpr float kMinRadius = 1e-4f;

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

inline Vec2 place(const Pose& p, Vec2 local) { return p.position + rotate(scale(p.scale, local), p.angle); }

inline float clampLength(float length) {
  if (std::isnan(length) || length < 0) return 0;
  return std::min(length, kMaxCastLength);
}

inline bool allFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Box2D asserts on a ray whose end equals its start; such a ray only tests what holds its origin.
inline bool degenerateRay(Vec2 origin, Vec2 dir, float length) {
  if (dir == Vec2{} || !(length > 0)) return true;
  Vec2 end = origin + dir * length;
  return end == origin;
}

inline uint64_t pairKey(uint32_t serialA, uint32_t serialB) {
  if (serialA > serialB) std::swap(serialA, serialB);
  return (uint64_t(serialA) << 32) | serialB;
}

// ---- cast maths (physics_space_cast_math.cpp) ----

// A fixture piece as Box2D's distance routine sees it, without the solver's skin.
b2DistanceProxy proxyOf(const b2Fixture* f, int child);
// Touching counts as overlapping.
bool overlaps(const b2DistanceProxy& pa, const b2Transform& xa, const b2DistanceProxy& pb, const b2Transform& xb);
bool fixturesOverlap(const b2Fixture* fa, int ca, const b2Fixture* fb, int cb);
// The world outline of one Box2D shape piece, for the sweep; returns the point count.
int shapePoints(const b2Fixture* f, int child, std::array<Vec2, b2_maxPolygonVertices>& pts, float& radius);
b2AABB aabbOf(std::span<const Vec2> pts, float radius);
// The point on `target` nearest to `caster` (both convex, world space).
Vec2 witnessOnTarget(std::span<const Vec2> caster, std::span<const Vec2> target);
std::array<Vec2, 4> boxCorners(Vec2 center, Vec2 size, float angle);

}  // namespace physics_detail

struct PhysicsSpace::Impl {
  struct BodyRec {
    uint32_t generation = 1;
    bool alive = false;
    b2Body* body = nullptr;
    BodyType type = BodyType::Dynamic;
    float mass = 1;
    bool freezeX = false, freezeY = false;
    Vec2 heldPosition;
    std::vector<uint32_t> colliders;
  };

  struct ColliderRec {
    uint32_t generation = 1;
    bool alive = false;
    bool destroying = false;
    bool sim = false;  // its shapes are in Box2D's world
    uint32_t serial = 0;
    ShapeType type = ShapeType::Box;
    Vec2 size{1, 1};
    float radius = 0.5f;
    Vec2 offset;
    bool closed = false;
    std::vector<Vec2> points;      // chain points, owner-local
    std::vector<Vec2> pieceVerts;  // convex pieces, owner-local
    std::vector<uint8_t> pieceCounts;
    Pose pose;
    int body = -1;
    b2Body* own = nullptr;  // its own static body while it has no body
    int layer = 0;
    bool trigger = false;
    bool enabled = true;
    float friction = 0.4f, bounciness = 0;
    Collider2D* component = nullptr;
    GameObject* object = nullptr;
    std::vector<b2Fixture*> fixtures;
    std::vector<int32> queryProxies;  // in queryTrees[queryTree], one per shape piece
    int queryTree = -1;
    bool layerChanged = false;  // its layer changed once after it moved: kept in the any-layer trees
    bool moves = false;         // on a body, or its own static body has been moved by a new pose
    // Where the owner sits on its body. Authoritative while attached: the body moves, this does not.
    b2Transform rel{b2Vec2(0, 0), b2Rot(0)};
    // The body's transform when setPose last looked at this collider (valid while relHostKnown).
    b2Transform relHost{b2Vec2(0, 0), b2Rot(0)};
    bool relHostKnown = false;
    Vec2 builtScale{1, 1};
  };

  struct JointRec {
    uint32_t generation = 1;
    bool alive = false;
    b2Joint* joint = nullptr;
    SpringJointDef def;
  };

  struct Pair {
    uint64_t key = 0;
    uint32_t a = 0, b = 0;  // slots; a has the lower serial
    uint8_t entered = 0;    // kSideA | kSideB: which sides have had their enter
    bool dead = false;
    CollisionInfo info;  // collisions: as seen from a
  };

  static constexpr uint8_t kSideA = 1, kSideB = 2;
  enum class Kind : uint8_t { Trigger, Collision };
  struct Event {
    Kind kind;
    ContactPhase phase;
    uint64_t key;
    uint32_t a, b;
    uint8_t sides;  // exits: the sides that had an enter
    bool done = false;
    CollisionInfo info;
    uint32_t pair = 0;  // enter and stay: the pair's place in its set after the pass
  };

  struct PendingExit {
    Kind kind;
    uint32_t a, b;
    uint8_t sides;
    CollisionInfo info;
  };

  // Box2D's filter bits are 16 wide and our matrix has 32 layers, so the real test is this contact
  // filter; the bits only keep triggers out of Box2D's contacts altogether.
  struct MatrixFilter : b2ContactFilter {
    const Impl* impl = nullptr;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  };

  PhysicsSpace& self;
  std::unique_ptr<b2World> world;
  b2Body* ground = nullptr;
  std::array<uint32_t, kLayerCount> matrix;
  IdPool<BodyRec> bodies;
  IdPool<ColliderRec> colliders;
  IdPool<JointRec> joints;
  uint32_t nextSerial = 1;
  size_t liveColliders = 0;
  std::vector<Pair> triggerPairs, collisionPairs;  // sorted by key; pairs ended since the last step are dead
  // For each collider slot, the pairs (indices into a set) and the queued exits it is part of, in
  // set and queue order: a collider that leaves ends its own pairs without scanning everyone's.
  // Pair indices hold from one step's pass to the next (ended pairs are only marked dead); exit
  // indices hold while the step's events are dispatched.
  struct SlotIndex {
    std::vector<uint32_t> start;  // slot s owns at[start[s] .. start[s + 1])
    std::vector<uint32_t> at;
    std::span<const uint32_t> of(uint32_t slot) const {
      if (slot + 1 >= start.size()) return {};
      return std::span<const uint32_t>(at.data() + start[slot], start[slot + 1] - start[slot]);
    }
    void clear() {
      start.clear();
      at.clear();
    }
    // `each(add)` calls add(item, slotA, slotB) for every item, in order.
    template <class Each>
    void build(size_t slots, Each&& each) {
      start.assign(slots + 1, 0);
      size_t total = 0;
      each([&](uint32_t, uint32_t a, uint32_t b) {
        ++start[a + 1];
        ++start[b + 1];
        total += 2;
      });
      for (size_t s = 1; s < start.size(); ++s) start[s] += start[s - 1];
      at.resize(total);
      each([&](uint32_t item, uint32_t a, uint32_t b) {
        at[start[a]++] = item;
        at[start[b]++] = item;
      });
      // Each start now sits where the next slot begins: shift back by one slot.
      for (size_t s = start.size() - 1; s > 0; --s) start[s] = start[s - 1];
      start[0] = 0;
    }
  };
  SlotIndex triggerPairsBySlot, collisionPairsBySlot, exitsBySlot;
  // What queries walk instead of Box2D's broad phase, which holds everything in one tree: a ray
  // looking for ground would otherwise descend through every enemy and shot near it. Shapes on a
  // body sit in the tree of their layer (solids and triggers apart), so a mask skips whole trees.
  // Shapes that have never moved off their own static body (level geometry, zones, pick-ups) sit
  // in one tree for every layer: the owner's layer is read live, and a layer changed since the last
  // sync must still be found by the next query. A moving shape (on a body, or a shot moved by
  // transform) whose layer changes once moves to a second any-layer tree for good, for the same
  // reason (the hero blinks between layers); until that first change is synced, a query on the new
  // layer alone does not see it.
  static constexpr int kStaticSlot = kLayerCount;
  static constexpr int kChangedSlot = kLayerCount + 1;
  static constexpr int kQuerySlots = kLayerCount + 2;
  struct QueryLeaf {
    uint32_t slot;
    b2Fixture* fixture;
    int child;
  };
  std::array<b2DynamicTree, kQuerySlots * 2> queryTrees;    // [slot * 2 + trigger]
  std::array<uint32_t, kQuerySlots * 2> queryTreeLeaves{};  // most trees are empty: skipped unvisited
  std::vector<QueryLeaf> queryLeaves;
  std::vector<uint32_t> freeQueryLeaves;
  std::vector<Pair> scratch;
  std::vector<Event> events;
  bool stepping = false;
  int (*layerSource)(const GameObject*) = nullptr;
  uint32_t (*hearingSource)(const GameObject*) = nullptr;
  // Read once per trigger pass: what each simulated collider's owner hears, and for each layer the
  // layers holding a collider that hears it (where a mover on that layer may find a listener).
  std::vector<uint32_t> hearing;
  std::array<uint32_t, kLayerCount> heardFrom{};
  MatrixFilter filter;

  explicit Impl(PhysicsSpace& s);

  // ---- lookups ----

  // The owner's live layer when there is one: a layer changed in update is seen by the very next
  // query, not only after the next step.
  int layerOf(const ColliderRec& c) const {
    if (layerSource && c.object) return std::clamp(layerSource(c.object), 0, kLayerCount - 1);
    return c.layer;
  }

  BodyRec* bodyRec(BodyId id) { return bodies.find(id.index, id.generation); }
  const BodyRec* bodyRec(BodyId id) const { return bodies.find(id.index, id.generation); }
  ColliderRec* colliderRec(ColliderId id) { return colliders.find(id.index, id.generation); }
  const ColliderRec* colliderRec(ColliderId id) const { return colliders.find(id.index, id.generation); }
  JointRec* jointRec(JointId id) { return joints.find(id.index, id.generation); }
  const JointRec* jointRec(JointId id) const { return joints.find(id.index, id.generation); }
  ColliderId idOf(uint32_t slot) const { return {slot, colliders[slot].generation}; }
  BodyId bodyIdOf(uint32_t slot) const { return {slot, bodies[slot].generation}; }

  static uint32_t slotOf(const b2Fixture* f) {
    return static_cast<uint32_t>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
  }

  b2Body* hostBody(const ColliderRec& c) const { return c.body >= 0 ? bodies[c.body].body : c.own; }
  BodyType hostType(const ColliderRec& c) const { return c.body >= 0 ? bodies[c.body].type : BodyType::Static; }

  bool queriesSeeTriggers() const { return self.settings_.queriesHitTriggers; }

  // ---- fixtures (physics_space_fixtures.cpp) ----

  void computePieces(ColliderRec& c);
  Pose worldPose(const ColliderRec& c) const;
  Rect computeBounds(const ColliderRec& c) const;
  b2Transform relativeTransform(const ColliderRec& c, const b2Body* host) const;
  void buildFixtures(uint32_t slot);
  static b2Filter contactFilter(const ColliderRec& c);
  void destroyFixtures(ColliderRec& c);
  void rebuild(uint32_t slot);
  void applyMass(BodyRec& b);

  // ---- query trees (physics_space_query_trees.cpp) ----

  int queryTreeOf(const ColliderRec& c) const {
    int slot = !c.moves && c.body < 0 ? kStaticSlot : c.layerChanged ? kChangedSlot : c.layer;
    return slot * 2 + (c.trigger ? 1 : 0);
  }
  static b2AABB pieceBounds(const b2Fixture* f, int child) {
    b2AABB box;
    f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), child);
    return box;
  }
  void addQueryProxies(uint32_t slot);
  void removeQueryProxies(ColliderRec& c);
  // After anything that moved the collider's host: Box2D's step, a teleport.
  void refreshQueryProxies(const ColliderRec& c);
  void refreshBody(const BodyRec& b);
  // The layer pushed from the owner changed: the shapes follow into their new tree.
  void layerMoved(uint32_t slot);
  void rebucket(uint32_t slot);

  // Calls `visit(tree)` for each query tree that can hold a shape on one of `layers`.
  template <class V>
  void forEachQueryTree(uint32_t layers, bool solids, bool triggers, V&& visit) const {
    auto slot = [&](int s) {
      if (solids && queryTreeLeaves[s * 2]) visit(queryTrees[s * 2]);
      if (triggers && queryTreeLeaves[s * 2 + 1]) visit(queryTrees[s * 2 + 1]);
    };
    slot(kStaticSlot);
    slot(kChangedSlot);
    for (uint32_t bits = layers; bits; bits &= bits - 1) slot(std::countr_zero(bits));
  }

  // Box2D-style AABB query over the query trees: `f(leaf)` returns false to stop.
  template <class F>
  void queryPieces(uint32_t layers, bool solids, bool triggers, const b2AABB& box, F&& f) const {
    bool stopped = false;
    forEachQueryTree(layers, solids, triggers, [&](const b2DynamicTree& tree) {
      if (stopped) return;
      struct Q {
        const Impl* impl;
        const b2DynamicTree* tree;
        std::remove_reference_t<F>* f;
        bool* stopped;
        bool QueryCallback(int32 id) {
          const QueryLeaf& leaf = impl->queryLeaves[reinterpret_cast<uintptr_t>(tree->GetUserData(id))];
          if ((*f)(leaf)) return true;
          *stopped = true;
          return false;
        }
      } q{this, &tree, &f, &stopped};
      tree.Query(&q, box);
    });
  }

  // ---- simulation, passes and callbacks (physics_space_contacts.cpp) ----

  void enterSim(uint32_t slot);
  void leaveSim(uint32_t slot);
  // Exits for everything the slot touched, delivered now.
  void deliverExitsOf(uint32_t slot);
  void call(Kind kind, ContactPhase phase, uint32_t self_, uint32_t other, const CollisionInfo& info, bool flip);
  void deliverExit(Kind kind, uint32_t a, uint32_t b, uint8_t sides, const CollisionInfo& info);
  void deliverOngoing(Kind kind, ContactPhase phase, uint64_t key, uint32_t pair, const CollisionInfo& info);
  bool pairAllowed(const ColliderRec& x, const ColliderRec& y) const { return (matrix[layerOf(x)] >> layerOf(y)) & 1u; }
  void readHearing();
  bool hearsOf(uint32_t listener, uint32_t other) const;
  void considerPair(uint32_t slot, const b2Fixture* fixture, int child, uint32_t other, const b2Fixture* of, int oc);
  void triggerPass();
  void contactPass();
  void diff(Kind kind, std::vector<Pair>& current);
  static Pair* findPair(std::vector<Pair>& set, uint64_t key);
  void dispatch();
  void step(float dt);

  // ---- queries (physics_space_queries.cpp) ----

  bool accept(uint32_t slot, LayerMask mask) const {
    const ColliderRec& c = colliders[slot];
    return c.sim && mask.contains(layerOf(c)) && (!c.trigger || self.settings_.queriesHitTriggers);
  }
  RayHit makeHit(uint32_t slot) const;
  OverlapHit makeOverlap(uint32_t slot) const;
  // Earlier = nearer, then created first.
  bool before(const RayHit& x, const RayHit& y) const {
    if (x.distance != y.distance) return x.distance < y.distance;
    return colliders[x.colliderId.index].serial < colliders[y.colliderId.index].serial;
  }
  RayHit raycast(Vec2 origin, Vec2 direction, float length, LayerMask mask) const;
  int raycastAll(Vec2 origin, Vec2 direction, float length, LayerMask mask, std::span<RayHit> out) const;
  RayHit cast(std::span<const Vec2> shape, float radius, Vec2 center, Vec2 direction, float distance,
              LayerMask mask) const;
  // Keep `out` sorted (nearest, then created first; creation order) with one entry per collider.
  static void insertHit(std::span<RayHit> out, int& count, const RayHit& h, const Impl& impl);
  static void insertOverlap(std::span<OverlapHit> out, int& count, const OverlapHit& h, const Impl& impl);
  template <class F>
  void forEachContaining(Vec2 p, LayerMask mask, F&& f) const;
  template <class F>
  void forEachRayHit(Vec2 origin, Vec2 dir, float length, LayerMask mask, bool inside, F&& f) const;
  template <class F>
  void forEachOverlap(std::span<const Vec2> shape, float radius, LayerMask mask, F&& f) const;
  template <class Run>
  OverlapHit firstOverlap(Run&& run) const;
  template <class Run>
  int allOverlaps(std::span<OverlapHit> out, Run&& run) const;
};

}  // namespace fq
