/*
 * Runs the 2D physics on top of a Box2D world, with its own trees for queries and its own pass for
 * triggers. Callers hold index-and-generation ids; each call turns an id into a slot record in
 * Impl and does nothing, or returns a neutral default, when the id is stale. A collider's
 * definition becomes convex pieces, then Box2D fixtures on a body or on a private static body,
 * then one query-tree leaf per fixture child. step() solves the world, refreshes the trees,
 * gathers touching pairs, compares them with the last step's and delivers enter, stay and exit to
 * the listener. Listener callbacks may remove colliders or bodies, so records are looked up again
 * after them and pending exits are copied before delivery.
 */
#include "engine/physics/physics_space.h"

#include <box2d/box2d.h>
#include <box2d/b2_distance.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/physics/geometry.h"

namespace fq {

namespace {

// Upper limit for ray and sweep lengths. It lets a caller pass infinity for "as far as possible"
// while the end point origin + dir * length stays finite.
constexpr float kMaxCastLength = 100000.0f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Box2D rejects chain links shorter than its linear slop and polygon points closer than half of it.
constexpr float kChainWeld = b2_linearSlop * 1.2f;
// At 0.6 of the slop this is just above the half at which Box2D would merge the points itself, so
// a hull made with it loses no further corners in b2PolygonShape::Set.
constexpr float kPolygonWeld = b2_linearSlop * 0.6f;
// Pieces flatter than this are left out of the simulation by buildFixtures, for example a box with
// one side of zero.
constexpr float kMinPieceArea = 1e-6f;
constexpr float kMinRadius = 1e-4f;

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

// Owner-local point to world. Scale comes first so that uneven scale acts along the owner's own
// axes; the angle is in degrees, as in every Pose here, while Box2D calls take radians.
Vec2 place(const Pose& p, Vec2 local) { return p.position + rotate(scale(p.scale, local), p.angle); }

// NaN and negative lengths become 0 and infinity becomes kMaxCastLength. NaN needs its own test
// because each comparison with it is false and it would pass through.
float clampLength(float length) {
  if (std::isnan(length) || length < 0) return 0;
  return std::min(length, kMaxCastLength);
}

bool allFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Box2D asserts on a ray whose end equals its start; such a ray only tests what holds its origin.
bool degenerateRay(Vec2 origin, Vec2 dir, float length) {
  // `!(length > 0)` is also true for NaN. The last comparison catches a step too short to change
  // the origin's floats: near x = 1000000 neighbouring floats are 0.0625 apart, so a ray of length
  // 0.01 ends exactly where it starts.
  if (dir == Vec2{} || !(length > 0)) return true;
  Vec2 end = origin + dir * length;
  return end == origin;
}

// The same key for either order: serials 9 and 4 both give (4 << 32) | 9. Serials are used and not
// slots because a slot is reused after a collider dies, and a reused slot must not inherit the old
// collider's touches.
uint64_t pairKey(uint32_t serialA, uint32_t serialB) {
  if (serialA > serialB) std::swap(serialA, serialB);
  return (uint64_t(serialA) << 32) | serialB;
}

}  // namespace

// All state behind PhysicsSpace. Box2D keeps a raw pointer to the `filter` member and the nested
// objects point back here, so an Impl must stay at one address; its owner holds it by unique_ptr.
struct PhysicsSpace::Impl {
  // One slot of the body table. Destroying the body raises `generation`, so ids handed out earlier
  // stop matching when the slot is used again.
  struct BodyRec {
    uint32_t generation = 1;
    bool alive = false;
    b2Body* body = nullptr;
    BodyType type = BodyType::Dynamic;
    // The mass the caller asked for. Box2D derives another one from fixture density, and applyMass
    // puts this one back after each change of fixtures.
    float mass = 1;
    bool freezeX = false, freezeY = false;
    // Position at the start of the step; the frozen axes are put back to it after the solver has
    // run.
    Vec2 heldPosition;
    // Slots of the attached colliders. It mirrors ColliderRec::body, so both must be changed
    // together, as attach and destroyCollider do.
    std::vector<uint32_t> colliders;
  };

  // One slot of the collider table. Three flags mark its state: `alive` means the slot is in use,
  // `enabled` is the caller's wish, and `sim` says its fixtures and query leaves are built.
  struct ColliderRec {
    uint32_t generation = 1;
    bool alive = false;
    // Set while destroyCollider delivers exits, so that a callback destroying the same collider
    // again returns at once.
    bool destroying = false;
    bool sim = false;  // its shapes are in Box2D's world
    // Creation number, unlike the slot not handed out again on reuse. It orders the two sides of a
    // pair and settles ties in query results, which makes them independent of the order of tree
    // traversal.
    uint32_t serial = 0;
    ShapeType type = ShapeType::Box;
    Vec2 size{1, 1};
    float radius = 0.5f;
    Vec2 offset;
    bool closed = false;
    std::vector<Vec2> points;       // chain points, owner-local
    // Flat list of vertices before scale; pieceCounts says how many belong to each piece in turn.
    // Circles and chains leave both empty.
    std::vector<Vec2> pieceVerts;   // convex pieces, owner-local
    std::vector<uint8_t> pieceCounts;
    // Last pose given by the owner. While attached, position and angle are worked out from the
    // body and `rel` instead, and just the scale is taken from here.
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
    // The tree the proxies were put into, or -1 while there are none. It is remembered because the
    // trigger flag or layer may already have changed by the time they are taken out.
    int queryTree = -1;
    bool layerChanged = false;  // its layer changed once after it moved: kept in the any-layer trees
    bool moves = false;         // on a body, or its own static body has been moved by a new pose
    // Where the owner sits on its body. Authoritative while attached: the body moves, this does not.
    b2Transform rel{b2Vec2(0, 0), b2Rot(0)};
    Vec2 builtScale{1, 1};
  };

  struct JointRec {
    uint32_t generation = 1;
    bool alive = false;
    b2Joint* joint = nullptr;
    // Kept while the joint is switched off, so that it can be built again; def.enabled records the
    // current state.
    SpringJointDef def;
  };

  // Two colliders that touch, however many of their pieces do. In triggerPairs and collisionPairs
  // these persist from step to step and carry which sides have heard the enter.
  struct Pair {
    uint64_t key = 0;
    uint32_t a = 0, b = 0;  // slots; a has the lower serial
    uint8_t entered = 0;    // kSideA | kSideB: which sides have had their enter
    bool dead = false;
    CollisionInfo info;  // collisions: as seen from a
  };

  static constexpr uint8_t kSideA = 1, kSideB = 2;
  enum class Kind : uint8_t { Trigger, Collision };
  // A queued callback. It holds slots, key and info by value because the pair it came from may be
  // erased by an earlier callback in the same dispatch.
  struct Event {
    Kind kind;
    ContactPhase phase;
    uint64_t key;
    uint32_t a, b;
    uint8_t sides;  // exits: the sides that had an enter
    bool done = false;
    CollisionInfo info;
  };

  PhysicsSpace& self;
  std::unique_ptr<b2World> world;
  // A static body at the world origin, the far end of springs that have no connected body.
  b2Body* ground = nullptr;
  // Row a, bit b says whether layer a meets layer b. Tests read a single row, that of the collider
  // asking, so both halves must agree for the answer not to depend on which side asks.
  std::array<uint32_t, kLayerCount> matrix;
  std::vector<BodyRec> bodies;
  std::vector<uint32_t> freeBodies;
  std::vector<ColliderRec> colliders;
  std::vector<uint32_t> freeColliders;
  std::vector<JointRec> joints;
  std::vector<uint32_t> freeJoints;
  uint32_t nextSerial = 1;
  size_t liveColliders = 0;
  std::vector<Pair> triggerPairs, collisionPairs;  // sorted by key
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
  // Solids of layer 3 are in tree 6 and its triggers in tree 7. The two any-layer slots follow
  // after the last layer.
  std::array<b2DynamicTree, kQuerySlots * 2> queryTrees;  // [slot * 2 + trigger]
  // Tree proxies store an index into this list and not a pointer, because the list may move in
  // memory as it grows.
  std::vector<QueryLeaf> queryLeaves;
  std::vector<uint32_t> freeQueryLeaves;
  std::vector<Pair> scratch;
  std::vector<Event> events;
  // True from the start of step() until its last callback has returned.
  bool stepping = false;
  int (*layerSource)(const GameObject*) = nullptr;

  // The owner's live layer when there is one: a layer changed in update is seen by the very next
  // query, not only after the next step.
  int layerOf(const ColliderRec& c) const {
    // Clamped because the result indexes the matrix and is used as a shift count.
    if (layerSource && c.object) return std::clamp(layerSource(c.object), 0, kLayerCount - 1);
    return c.layer;
  }

  // Reads gravity from the PhysicsSpace, so settings_ must be set before this runs. The filter
  // gets its back pointer before Box2D may call it.
  explicit Impl(PhysicsSpace& s) : self(s) {
    matrix.fill(0xFFFFFFFFu);
    world = std::make_unique<b2World>(toB2(s.settings_.gravity));
    b2BodyDef gd;
    ground = world->CreateBody(&gd);
    filter.impl = this;
    world->SetContactFilter(&filter);
  }

  // ---------------------------------------------------------------------------------------------
  // lookups

  BodyRec* bodyRec(BodyId id) {
    // Finds the record for an id, or null when the id is unset, out of range, dead or of an older
    // generation. The pointer is into a vector: creating a body can move it, so look it up again
    // after a listener callback. The collider and joint lookups below work the same way.
    if (!id.valid() || id.index >= bodies.size()) return nullptr;
    BodyRec& b = bodies[id.index];
    return b.alive && b.generation == id.generation ? &b : nullptr;
  }
  const BodyRec* bodyRec(BodyId id) const { return const_cast<Impl*>(this)->bodyRec(id); }
  ColliderRec* colliderRec(ColliderId id) {
    if (!id.valid() || id.index >= colliders.size()) return nullptr;
    ColliderRec& c = colliders[id.index];
    return c.alive && c.generation == id.generation ? &c : nullptr;
  }
  const ColliderRec* colliderRec(ColliderId id) const { return const_cast<Impl*>(this)->colliderRec(id); }
  JointRec* jointRec(JointId id) {
    if (!id.valid() || id.index >= joints.size()) return nullptr;
    JointRec& j = joints[id.index];
    return j.alive && j.generation == id.generation ? &j : nullptr;
  }
  ColliderId idOf(uint32_t slot) const { return {slot, colliders[slot].generation}; }
  BodyId bodyIdOf(uint32_t slot) const { return {slot, bodies[slot].generation}; }

  // buildFixtures stores the slot number itself in the fixture's user data. The cast is needed
  // because Box2D's GetUserData is not const.
  static uint32_t slotOf(const b2Fixture* f) {
    return static_cast<uint32_t>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
  }

  // The Box2D body that carries the fixtures. Null is possible: a collider without a body gets its
  // private static one in buildFixtures, the first time it is simulated.
  b2Body* hostBody(const ColliderRec& c) const { return c.body >= 0 ? bodies[c.body].body : c.own; }
  BodyType hostType(const ColliderRec& c) const { return c.body >= 0 ? bodies[c.body].type : BodyType::Static; }

  // ---------------------------------------------------------------------------------------------
  // shapes

  void computePieces(ColliderRec& c) {
    // Cuts the outline into convex pieces in owner space, offset included but scale not. A shape
    // list of type Boxes must not come through here: its pieces are written by setShape, and the
    // clear would lose them.
    c.pieceVerts.clear();
    c.pieceCounts.clear();
    auto addPiece = [&](std::span<const Vec2> pts) {
      for (Vec2 p : pts) c.pieceVerts.push_back(p);
      c.pieceCounts.push_back(static_cast<uint8_t>(pts.size()));
    };
    switch (c.type) {
      case ShapeType::Box: {
        Vec2 h = c.size * 0.5f;
        std::array<Vec2, 4> q{c.offset + Vec2{-h.x, -h.y}, c.offset + Vec2{h.x, -h.y}, c.offset + Vec2{h.x, h.y},
                              c.offset + Vec2{-h.x, h.y}};
        addPiece(q);
        break;
      }
      case ShapeType::Polygon: {
        std::vector<Vec2> pts;
        for (Vec2 p : c.points) pts.push_back(p + c.offset);
        std::vector<Vec2> convex;
        // A convex outline is used as it is, a concave one is cut into triangles, and one that
        // can't be triangulated falls back to its hull, which fills in the notches.
        if (!geom::isConvex(pts)) {
          std::vector<std::array<Vec2, 3>> tris;
          if (geom::triangulate(pts, tris)) {
            for (auto& t : tris) addPiece(t);
            break;
          }
          log::warning("Polygon collider: the outline crosses itself; using its convex hull");
          std::array<Vec2, 256> hull;
          int n = geom::convexHull(pts, hull);
          convex.assign(hull.begin(), hull.begin() + n);
        } else {
          convex = pts;
          // A negative signed area means clockwise; pieces are kept counter-clockwise.
          if (geom::signedArea(convex) < 0) std::reverse(convex.begin(), convex.end());
        }
        if (convex.size() <= static_cast<size_t>(b2_maxPolygonVertices)) {
          addPiece(convex);
        } else {
          // A fan of pieces that share the first point, each within Box2D's vertex limit.
          for (size_t k = 1; k + 1 < convex.size(); k += b2_maxPolygonVertices - 2) {
            // With Box2D's usual limit of 8, a 12-point outline gives p0 p1..p7 and then p0
            // p7..p11. The step of limit - 2 makes neighbours share the edge p0-p7, so no gap
            // opens between them, and the loop condition leaves at least three points for the last
            // piece.
            std::array<Vec2, b2_maxPolygonVertices> piece;
            size_t n = 0;
            piece[n++] = convex[0];
            for (size_t i = k; i < convex.size() && n < piece.size(); ++i) piece[n++] = convex[i];
            addPiece(std::span<const Vec2>(piece.data(), n));
          }
        }
        break;
      }
      default:
        break;
    }
  }

  // Where the owner is now. Attached, it is the body's transform times `rel`, so it follows the
  // solver without anyone pushing poses; the angle then comes back within half a turn either way.
  Pose worldPose(const ColliderRec& c) const {
    if (c.body < 0) return c.pose;
    b2Transform xf = b2Mul(bodies[c.body].body->GetTransform(), c.rel);
    return Pose{fromB2(xf.p), xf.q.GetAngle() * kRad2Deg, c.pose.scale};
  }

  // World box of the whole definition. It is worked out from points and pieces and not from
  // fixtures, so it also answers for a disabled collider and includes pieces too thin to be built.
  Rect computeBounds(const ColliderRec& c) const {
    Pose pose = worldPose(c);
    // An inside-out box: the first point added replaces all four limits.
    float minX = std::numeric_limits<float>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
    auto add = [&](Vec2 w, float r) {
      minX = std::min(minX, w.x - r);
      minY = std::min(minY, w.y - r);
      maxX = std::max(maxX, w.x + r);
      maxY = std::max(maxY, w.y + r);
    };
    if (c.type == ShapeType::Circle) {
      add(place(pose, c.offset), c.radius * std::max(std::fabs(pose.scale.x), std::fabs(pose.scale.y)));
    } else if (c.type == ShapeType::Chain) {
      for (Vec2 p : c.points) add(place(pose, p + c.offset), 0);
    } else {
      for (Vec2 p : c.pieceVerts) add(place(pose, p), 0);
    }
    // Still inside out, so no point was added: an empty chain, for example, gives a zero-size box
    // at the owner's position.
    if (minX > maxX) return Rect{pose.position.x, pose.position.y, 0, 0};
    return Rect{minX, minY, maxX - minX, maxY - minY};
  }

  // The owner's pose seen from the host body, without scale. Scale can't live in a rigid
  // transform, so buildFixtures multiplies it into the vertices.
  b2Transform relativeTransform(const ColliderRec& c, const b2Body* host) const {
    b2Transform owner(toB2(c.pose.position), b2Rot(c.pose.angle * kDeg2Rad));
    return b2MulT(host->GetTransform(), owner);
  }

  // Makes fixtures from the stored pieces and puts them into a query tree. The lists of fixtures
  // and proxies must be empty, so rebuild calls destroyFixtures first. It may end with no fixtures
  // at all when the shape is too small, and the collider still counts as simulated.
  void buildFixtures(uint32_t slot) {
    ColliderRec& c = colliders[slot];
    b2Body* host = hostBody(c);
    if (!host) {
      b2BodyDef bd;
      bd.type = b2_staticBody;
      bd.position = toB2(c.pose.position);
      bd.angle = c.pose.angle * kDeg2Rad;
      c.own = world->CreateBody(&bd);
      host = c.own;
    } else if (c.own) {
      // The pose may have changed while the collider was disabled or along with its scale; in both
      // cases this is where its own body catches up.
      c.own->SetTransform(toB2(c.pose.position), c.pose.angle * kDeg2Rad);
    }
    // Its own body sits exactly at the owner's pose, so nothing is left to add. `c.rel` is not
    // used there because it may date from an earlier body.
    b2Transform rel = c.body >= 0 ? c.rel : b2Transform(b2Vec2(0, 0), b2Rot(0));
    c.builtScale = c.pose.scale;
    auto toHost = [&](Vec2 local) { return b2Mul(rel, toB2(scale(c.pose.scale, local))); };

    b2FixtureDef fd;
    fd.friction = c.friction;
    fd.restitution = c.bounciness;
    // Triggers weigh nothing, so they move neither the mass nor its centre. The 1.0 of solids
    // matters just for proportions, since applyMass scales the total to the requested mass.
    fd.density = c.trigger ? 0.0f : 1.0f;
    fd.userData.pointer = slot;
    fd.filter = contactFilter(c);

    auto addFixture = [&](const b2Shape& shape) {
      // CreateFixture copies the shape, so the callers may build it on the stack.
      fd.shape = &shape;
      c.fixtures.push_back(host->CreateFixture(&fd));
    };

    if (c.type == ShapeType::Circle) {
      // Box2D has no ellipse, so a circle grows by the larger axis: radius 0.5 at scale (2, 3)
      // becomes 1.5. Its centre still follows both axes.
      float r = c.radius * std::max(std::fabs(c.pose.scale.x), std::fabs(c.pose.scale.y));
      if (r >= kMinRadius) {
        b2CircleShape s;
        s.m_p = toHost(c.offset);
        s.m_radius = r;
        addFixture(s);
      }
    } else if (c.type == ShapeType::Chain) {
      std::vector<b2Vec2> pts;
      for (Vec2 p : c.points) {
        // Compared after scaling, in the units Box2D measures in: points that are far apart in the
        // definition may be too close once the owner is scaled down.
        b2Vec2 v = toHost(p + c.offset);
        if (pts.empty() || b2Distance(v, pts.back()) > kChainWeld) pts.push_back(v);
      }
      // CreateLoop joins the last point to the first by itself. An outline that repeats its first
      // point at the end, such as a square given with five points, would yield a link of no
      // length.
      if (c.closed) {
        while (pts.size() > 1 && b2Distance(pts.front(), pts.back()) <= kChainWeld) pts.pop_back();
      }
      if (c.closed ? pts.size() >= 3 : pts.size() >= 2) {
        b2ChainShape s;
        if (c.closed) {
          s.CreateLoop(pts.data(), static_cast<int32>(pts.size()));
        } else {
          // Box2D wants a neighbour beyond each end for smooth collision. Continuing the end links
          // straight on makes the ends behave like flat ground: for (0,0),(1,0) they are (-1,0)
          // and (2,0).
          b2Vec2 prev = pts[0] + (pts[0] - pts[1]);
          b2Vec2 next = pts.back() + (pts.back() - pts[pts.size() - 2]);
          s.CreateChain(pts.data(), static_cast<int32>(pts.size()), prev, next);
        }
        addFixture(s);
      }
    } else {
      size_t at = 0;
      for (uint8_t count : c.pieceCounts) {
        // The hull is taken after scale and placement, because scaling can press corners together
        // or mirror the winding. What is left must have 3 corners up to Box2D's limit and a real
        // area; other pieces are skipped, so the collider may have fewer fixtures than pieces.
        std::array<Vec2, 64> local;
        size_t n = std::min<size_t>(count, local.size());
        for (size_t i = 0; i < n; ++i) local[i] = fromB2(toHost(c.pieceVerts[at + i]));
        // Advances by the stored count before anything can `continue`, so that a skipped piece
        // does not shift the ones after it.
        at += count;
        std::array<Vec2, 64> hull;
        int h = geom::convexHull(std::span<const Vec2>(local.data(), n), hull, kPolygonWeld);
        if (h < 3 || h > b2_maxPolygonVertices || geom::signedArea(std::span<const Vec2>(hull.data(), h)) < kMinPieceArea)
          continue;
        std::array<b2Vec2, b2_maxPolygonVertices> v;
        for (int i = 0; i < h; ++i) v[i] = toB2(hull[i]);
        b2PolygonShape s;
        s.Set(v.data(), h);
        addFixture(s);
      }
    }
    // Adding a fixture with density makes Box2D recompute the body's mass, so the requested one is
    // put back.
    if (c.body >= 0) applyMass(bodies[c.body]);
    addQueryProxies(slot);
  }

  // Box2D's filter bits are 16 wide and our matrix has 32 layers, so the real test is the contact
  // filter below; the bits only keep triggers out of Box2D's contacts altogether.
  static b2Filter contactFilter(const ColliderRec& c) {
    b2Filter f;
    f.categoryBits = c.trigger ? 0 : 1;
    f.maskBits = c.trigger ? 0 : 1;
    return f;
  }

  // Asked by Box2D before it makes a contact and again after Refilter. Overriding ShouldCollide
  // replaces Box2D's own test of the filter bits, so the trigger flags are checked here too.
  struct MatrixFilter : b2ContactFilter {
    const Impl* impl = nullptr;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
      const ColliderRec& x = impl->colliders[slotOf(a)];
      const ColliderRec& y = impl->colliders[slotOf(b)];
      return !x.trigger && !y.trigger && ((impl->matrix[impl->layerOf(x)] >> impl->layerOf(y)) & 1u);
    }
  } filter;

  // Chooses the tree: without a body and not yet moved goes to the level tree, a mover whose layer
  // has changed to the any-layer tree, other movers to their layer's. A trigger on a body and
  // layer 5 goes to tree 5 * 2 + 1 = 11. It uses the pushed `layer` and not the live one, because
  // the shape stays filed under that until layerMoved runs.
  int queryTreeOf(const ColliderRec& c) const {
    int slot = !c.moves && c.body < 0 ? kStaticSlot : c.layerChanged ? kChangedSlot : c.layer;
    return slot * 2 + (c.trigger ? 1 : 0);
  }

  // Taken from the transform as it is now. The box held by the fixture itself is Box2D's
  // broad-phase one and may cover a whole step's motion.
  static b2AABB pieceBounds(const b2Fixture* f, int child) {
    b2AABB box;
    f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), child);
    return box;
  }

  // Files one leaf per fixture child: a chain gives one per link, a polygon or circle just one.
  // Freed leaf numbers are used again first, which keeps the list from growing on rebuilds.
  void addQueryProxies(uint32_t slot) {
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
      }
    }
  }

  // Takes the tree from c.queryTree and does not work it out again: setTrigger, for one, has
  // already switched the flag when it gets here, and queryTreeOf would name the wrong tree.
  void removeQueryProxies(ColliderRec& c) {
    if (c.queryTree < 0) return;
    b2DynamicTree& tree = queryTrees[c.queryTree];
    for (int32 proxy : c.queryProxies) {
      // The leaf number is read before the proxy is destroyed, since it is stored in the proxy.
      freeQueryLeaves.push_back(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(tree.GetUserData(proxy))));
      tree.DestroyProxy(proxy);
    }
    c.queryProxies.clear();
    c.queryTree = -1;
  }

  // After anything that moved the collider's host: Box2D's step, a teleport.
  void refreshQueryProxies(const ColliderRec& c) {
    if (c.queryTree < 0) return;
    b2DynamicTree& tree = queryTrees[c.queryTree];
    for (int32 proxy : c.queryProxies) {
      const QueryLeaf& leaf = queryLeaves[reinterpret_cast<uintptr_t>(tree.GetUserData(proxy))];
      // With zero displacement the tree does not stretch the box ahead of the motion. The box in
      // the tree has a margin, so small moves usually leave the tree as it is.
      tree.MoveProxy(proxy, pieceBounds(leaf.fixture, leaf.child), b2Vec2(0, 0));
    }
  }

  void refreshBody(const BodyRec& b) {
    for (uint32_t slot : b.colliders) refreshQueryProxies(colliders[slot]);
  }

  // The layer pushed from the owner changed: the shapes follow into their new tree.
  void layerMoved(uint32_t slot) {
    ColliderRec& c = colliders[slot];
    // Stays set until the slot is given to a new collider. Colliders in the level tree are not
    // marked: that tree serves each layer already, so the rebucket below finds nothing to do.
    if (c.moves || c.body >= 0) c.layerChanged = true;
    rebucket(slot);
  }

  // Moves the leaves to the tree that fits now, without touching the fixtures. It does nothing
  // while out of the simulation; enterSim will pick the tree then.
  void rebucket(uint32_t slot) {
    ColliderRec& c = colliders[slot];
    if (!c.sim || c.queryTree == queryTreeOf(c)) return;
    removeQueryProxies(c);
    addQueryProxies(slot);
  }

  // Calls `visit(tree)` for each query tree that can hold a shape on one of `layers`.
  template <class V>
  void forEachQueryTree(uint32_t layers, bool solids, bool triggers, V&& visit) const {
    // The two any-layer trees are visited whatever the mask, so callers still have to check the
    // layer of what they find. The loop then takes one set bit at a time, clearing the lowest: a
    // mask of binary 1010 visits slots 1 and 3.
    auto slot = [&](int s) {
      if (solids) visit(queryTrees[s * 2]);
      if (triggers) visit(queryTrees[s * 2 + 1]);
    };
    slot(kStaticSlot);
    slot(kChangedSlot);
    for (uint32_t bits = layers; bits; bits &= bits - 1) slot(std::countr_zero(bits));
  }

  // Box2D-style AABB query over the query trees: `f(leaf)` returns false to stop.
  template <class F>
  void queryPieces(uint32_t layers, bool solids, bool triggers, const b2AABB& box, F&& f) const {
    // Stopping one tree's query does not stop the next tree, so this flag carries the stop across.
    // Leaves are mere candidates whose padded box meets `box`, and a collider of several pieces
    // may come up several times; `f` does the exact test.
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

  bool queriesSeeTriggers() const { return self.settings_.queriesHitTriggers; }

  // Must run while c.body still names the body that holds the fixtures, so attach calls it before
  // changing hosts. The mass is restored at the end because Box2D recomputes it as fixtures go.
  void destroyFixtures(ColliderRec& c) {
    removeQueryProxies(c);
    b2Body* host = hostBody(c);
    for (b2Fixture* f : c.fixtures) host->DestroyFixture(f);
    c.fixtures.clear();
    if (c.body >= 0) applyMass(bodies[c.body]);
  }

  // Replaces fixtures in place and sends no exits. Pairs are keyed by serial, so a collider that
  // still touches the same partner after the rebuild goes on without a second enter; the next
  // step's diff decides.
  void rebuild(uint32_t slot) {
    ColliderRec& c = colliders[slot];
    if (!c.sim) return;
    destroyFixtures(c);
    buildFixtures(slot);
  }

  // Scales Box2D's result to the requested mass while keeping the centre and the spread of weight.
  // A 2 by 3 box weighs 6 at density 1; for a mass of 3 both mass and inertia are halved.
  void applyMass(BodyRec& b) {
    if (b.type != BodyType::Dynamic || !b.body) return;
    // Starts again from the present fixtures, because the body may still carry the values set here
    // earlier.
    b.body->ResetMassData();
    b2MassData md;
    b.body->GetMassData(&md);
    if (md.mass > 0) {
      float k = b.mass / md.mass;
      md.I *= k;
      md.mass = b.mass;
    } else {
      // Nothing solid is attached, so there is no shape to derive inertia from: the weight sits at
      // the origin with the inertia of a disc of radius 1.
      md.mass = b.mass;
      md.center.SetZero();
      md.I = b.mass * 0.5f;
    }
    b.body->SetMassData(&md);
  }

  // ---------------------------------------------------------------------------------------------
  // simulation membership

  void enterSim(uint32_t slot) {
    // Builds the fixtures once; a second call or a disabled collider changes nothing. No enter is
    // sent here, as touches are found by the next step.
    ColliderRec& c = colliders[slot];
    if (c.sim || !c.alive || !c.enabled) return;
    c.sim = true;
    buildFixtures(slot);
  }

  // The order matters. `sim` goes false first, so that pending enters and stays skip this collider
  // and a nested call returns. Exits go last because their callbacks may create colliders and move
  // the table, after which `c` must not be used.
  void leaveSim(uint32_t slot) {
    ColliderRec& c = colliders[slot];
    if (!c.sim) return;
    c.sim = false;
    destroyFixtures(c);
    deliverExitsOf(slot);
  }

  struct PendingExit {
    Kind kind;
    uint32_t a, b;
    uint8_t sides;
    CollisionInfo info;
  };

  // Exits for everything the slot touched, delivered now, in small batches so that callbacks may
  // remove further colliders (and so re-enter here) without invalidating what we iterate.
  void deliverExitsOf(uint32_t slot) {
    // Each round collects up to 16 exits, removes their pairs and then calls out, until a round
    // finds none: 20 touches take rounds of 16 and 4 and an empty one. Everything is copied and
    // struck off before the first callback, so a nested call for the same slot can't deliver an
    // exit twice.
    for (;;) {
      std::array<PendingExit, 16> batch;
      size_t n = 0;
      // Exits queued by diff but not yet delivered are taken over here. Marking them done makes
      // dispatch pass them by.
      for (Event& e : events) {
        if (n == batch.size()) break;
        if (e.done || e.phase != ContactPhase::Exit || (e.a != slot && e.b != slot)) continue;
        e.done = true;
        batch[n++] = {e.kind, e.a, e.b, e.sides, e.info};
      }
      for (auto* set : {&triggerPairs, &collisionPairs}) {
        Kind kind = set == &triggerPairs ? Kind::Trigger : Kind::Collision;
        for (Pair& p : *set) {
          if (p.a != slot && p.b != slot) continue;
          // A pair whose enter was not heard by either side is dropped in silence. When the batch
          // is full the loop breaks before marking this pair dead, which leaves it for the next
          // round.
          if (p.entered) {
            if (n == batch.size()) break;
            batch[n++] = {kind, p.a, p.b, p.entered, p.info};
          }
          p.dead = true;
        }
        std::erase_if(*set, [](const Pair& p) { return p.dead; });
      }
      if (n == 0) return;
      for (size_t i = 0; i < n; ++i) deliverExit(batch[i].kind, batch[i].a, batch[i].b, batch[i].sides, batch[i].info);
    }
  }

  // `flip` turns info stored from a's side into b's view: normal and relative velocity change sign
  // and the contact point stays. The receiver's id goes first.
  void call(Kind kind, ContactPhase phase, uint32_t self_, uint32_t other, const CollisionInfo& info, bool flip) {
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
  void deliverExit(Kind kind, uint32_t a, uint32_t b, uint8_t sides, const CollisionInfo& info) {
    // Tested again before each side, because the first callback may destroy either collider. It
    // asks for `alive` and not `sim`: a collider that has just been disabled must still get its
    // exits.
    auto alive = [&] { return colliders[a].alive && colliders[b].alive; };
    if ((sides & kSideA) && alive()) call(kind, ContactPhase::Exit, a, b, info, false);
    if ((sides & kSideB) && alive()) call(kind, ContactPhase::Exit, b, a, info, true);
  }

  // Enter and stay go to each side only while both are still simulated, so a collider removed by
  // the first side's callback is not reported to the second.
  void deliverOngoing(Kind kind, ContactPhase phase, uint64_t key, const CollisionInfo& info) {
    // The pair is looked up again for each side, since a callback can erase pairs and shift the
    // others in the vector.
    for (uint8_t side : {kSideA, kSideB}) {
      Pair* p = findPair(kind == Kind::Trigger ? triggerPairs : collisionPairs, key);
      if (!p || p->dead) return;
      uint32_t a = p->a, b = p->b;
      if (!colliders[a].sim || !colliders[b].sim) return;
      // Recorded before the call. If the callback removes one of the colliders, the exits sent
      // from within it then include this side, and each enter that was heard gets its exit.
      if (phase == ContactPhase::Enter) p->entered |= side;
      else if (!(p->entered & side)) continue;
      if (side == kSideA) call(kind, phase, a, b, info, false);
      else call(kind, phase, b, a, info, true);
    }
  }

  // ---------------------------------------------------------------------------------------------
  // the step

  bool pairAllowed(const ColliderRec& x, const ColliderRec& y) const {
    return (matrix[layerOf(x)] >> layerOf(y)) & 1u;
  }

  static b2DistanceProxy proxyOf(const b2Fixture* f, int child) {
    b2DistanceProxy p;
    p.Set(f->GetShape(), child);
    // Box2D keeps a skin round polygons and edges for its solver; queries use the true outline.
    if (f->GetShape()->GetType() != b2Shape::e_circle) p.m_radius = 0;
    return p;
  }

  static bool overlaps(const b2DistanceProxy& pa, const b2Transform& xa, const b2DistanceProxy& pb,
                       const b2Transform& xb) {
    // Measures the gap between two convex outlines, radii included. A gap up to kTouchTolerance
    // counts as touching, so shapes resting side by side overlap for triggers and queries.
    b2DistanceInput in;
    in.proxyA = pa;
    in.proxyB = pb;
    in.transformA = xa;
    in.transformB = xb;
    in.useRadii = true;
    b2SimplexCache cache;
    // b2Distance reads the cache as a starting guess; zero tells it there is none.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance <= geom::kTouchTolerance;
  }

  static bool fixturesOverlap(const b2Fixture* fa, int ca, const b2Fixture* fb, int cb) {
    return overlaps(proxyOf(fa, ca), fa->GetBody()->GetTransform(), proxyOf(fb, cb), fb->GetBody()->GetTransform());
  }


  // Offers one candidate pair (mover `slot`'s piece against another collider's piece).
  void considerPair(uint32_t slot, const b2Fixture* fixture, int child, uint32_t other, const b2Fixture* of, int oc) {
    // The cheap tests come first and the distance test last. Two solids are left to Box2D's
    // contacts, and shapes on the same body don't trigger each other.
    if (other == slot) return;
    const ColliderRec& me = colliders[slot];
    const ColliderRec& o = colliders[other];
    if (!me.trigger && !o.trigger) return;
    if (!o.sim || of->GetBody() == fixture->GetBody()) return;
    if (me.trigger && o.trigger && !self.settings_.triggersTouchTriggers) return;
    // Two movers find each other twice; keep the pair from the older one.
    if (hostType(o) != BodyType::Static && o.serial < me.serial) return;
    if (!pairAllowed(me, o)) return;
    if (!fixturesOverlap(fixture, child, of, oc)) return;
    Pair pair;
    pair.key = pairKey(me.serial, o.serial);
    pair.a = me.serial < o.serial ? slot : other;
    pair.b = me.serial < o.serial ? other : slot;
    // Several pieces of the same two colliders may add the same key; diff removes the repeats.
    scratch.push_back(pair);
  }

  // Pairs need a moving side, so only colliders on kinematic or dynamic bodies look for partners,
  // in the query trees of the layers the matrix lets them meet: triggers, and solids too when the
  // mover is a trigger itself. Zones, pick-ups and level geometry never ask.
  void triggerPass() {
    scratch.clear();
    const bool triggersMeet = self.settings_.triggersTouchTriggers;
    for (uint32_t slot = 0; slot < colliders.size(); ++slot) {
      const ColliderRec& m = colliders[slot];
      if (!m.sim || hostType(m) == BodyType::Static) continue;
      for (b2Fixture* f : m.fixtures) {
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
          // A solid mover asks for triggers only; a trigger asks for solids, and for other
          // triggers if the setting allows. The broad-phase box is just a first sieve, and
          // considerPair tests the real outlines.
          queryPieces(matrix[layerOf(m)], m.trigger, !m.trigger || triggersMeet, f->GetAABB(child),
                      [&](const QueryLeaf& leaf) {
                        considerPair(slot, f, child, leaf.slot, leaf.fixture, leaf.child);
                        return true;
                      });
        }
      }
    }
    diff(Kind::Trigger, triggerPairs);
  }

  void contactPass() {
    // Gathers the solid touches that Box2D has just solved. Contacts are per fixture, so two
    // colliders may appear more than once under one key; diff keeps one of them and its contact
    // info.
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
      // Two shapes lying flat touch at two points, and the middle one is reported: (1,0) and (3,0)
      // give (2,0).
      b2Vec2 point = pc > 1 ? 0.5f * (wm.points[0] + wm.points[1]) : wm.points[0];
      b2Vec2 vA = c->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(point);
      b2Vec2 vB = c->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(point);
      // Box2D's normal points from fixture A to fixture B.
      Vec2 n = fromB2(wm.normal), rel = fromB2(vB - vA);
      // Stored so that the normal points from a to b and the velocity is b's relative to a. When
      // fixture A belongs to the younger collider both are negated.
      pair.info = {fromB2(point), aFirst ? n : -n, aFirst ? rel : -rel};
      scratch.push_back(pair);
    }
    diff(Kind::Collision, collisionPairs);
  }

  // Turns this step's pairs (in scratch) into the new set and queues enter/stay/exit events.
  void diff(Kind kind, std::vector<Pair>& current) {
    // Walks two lists sorted by key side by side. With old keys {3, 5} and new keys {5, 8}, 3 gets
    // an exit, 5 a stay if it is a trigger, and 8 an enter. Both lists must be sorted and free of
    // repeats for this to work.
    std::sort(scratch.begin(), scratch.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    scratch.erase(std::unique(scratch.begin(), scratch.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                  scratch.end());
    size_t i = 0, j = 0;
    while (i < current.size() || j < scratch.size()) {
      if (j == scratch.size() || (i < current.size() && current[i].key < scratch[j].key)) {
        const Pair& old = current[i++];
        // Carries the old info, since there is no contact left to measure, and the sides that had
        // an enter. A pair nobody heard of ends without an event.
        if (old.entered) events.push_back({kind, ContactPhase::Exit, old.key, old.a, old.b, old.entered, false, old.info});
      } else if (i == current.size() || scratch[j].key < current[i].key) {
        Pair& fresh = scratch[j++];
        events.push_back({kind, ContactPhase::Enter, fresh.key, fresh.a, fresh.b, 0, false, fresh.info});
      } else {
        // The new pair takes over who has heard the enter; without this a lasting touch would get
        // no stay and no exit.
        scratch[j].entered = current[i].entered;
        // Collisions have no stay callback.
        if (current[i].entered && kind == Kind::Trigger)
          events.push_back({kind, ContactPhase::Stay, scratch[j].key, scratch[j].a, scratch[j].b, 0, false, scratch[j].info});
        ++i;
        ++j;
      }
    }
    // The sets change before any callback runs, so callbacks and deliverExitsOf already see this
    // step's touches. The old list stays in scratch, where its storage serves the next pass.
    current.swap(scratch);
  }

  // Binary search, so the set must stay sorted by key. Erasing with erase_if keeps the order.
  Pair* findPair(std::vector<Pair>& set, uint64_t key) {
    auto it = std::lower_bound(set.begin(), set.end(), key, [](const Pair& p, uint64_t k) { return p.key < k; });
    return it != set.end() && it->key == key ? &*it : nullptr;
  }

  void dispatch() {
    // Exits first, so that moving from one zone into a touching one ends inside the second.
    for (int pass = 0; pass < 2; ++pass) {
      for (size_t i = 0; i < events.size(); ++i) {
        // Read afresh for each index, so that `done` shows what earlier callbacks have already
        // dealt with through deliverExitsOf.
        Event e = events[i];
        bool exitPass = pass == 0;
        if (e.done || (e.phase == ContactPhase::Exit) != exitPass) continue;
        // Set before delivery, so that a callback which removes one of the two colliders does not
        // send this exit a second time.
        events[i].done = true;
        if (e.phase == ContactPhase::Exit) deliverExit(e.kind, e.a, e.b, e.sides, e.info);
        else deliverOngoing(e.kind, e.phase, e.key, e.info);
      }
      // Collisions before triggers within each pass: events are queued in that order already.
    }
    events.clear();
  }

  // One step, in a fixed order: hold frozen axes, solve, restore them, refresh the trees, tell the
  // listener, then gather pairs and deliver events. `stepping` stays set through the callbacks
  // because a nested step would rewrite scratch and events while they are in use.
  void step(float dt) {
    if (stepping) {
      log::error("Physics: step() called from inside a physics callback; ignored");
      return;
    }
    stepping = true;
    // Box2D can freeze rotation but not a single axis. Clearing the velocity here keeps the body
    // from moving along that axis by itself; pushes from contacts are undone after the solve.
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
      // A body frozen in x that started at x = 4 and was pushed to 4.02 goes back to 4 and keeps
      // its new y.
      if (b.freezeX) p.x = b.heldPosition.x, v.x = 0;
      if (b.freezeY) p.y = b.heldPosition.y, v.y = 0;
      b.body->SetTransform(p, b.body->GetAngle());
      b.body->SetLinearVelocity(v);
    }
    // Must come after the frozen axes are restored and before the listener or the trigger pass,
    // because both may look into these trees. Bodies of static type are not moved by the solver.
    for (const BodyRec& b : bodies)
      if (b.alive && b.type != BodyType::Static) refreshBody(b);
    // Called before the pairs are gathered, so a collider moved here is tested for triggers at its
    // new place. Collision pairs come from the solve that has already happened.
    if (self.listener_) self.listener_->onStepSolved();
    contactPass();
    triggerPass();
    dispatch();
    stepping = false;
  }

  // ---------------------------------------------------------------------------------------------
  // queries

  bool accept(uint32_t slot, LayerMask mask) const {
    // The final word on a candidate leaf. It reads the live layer, which the any-layer trees need
    // because they hold shapes of mixed layers.
    const ColliderRec& c = colliders[slot];
    return c.sim && mask.contains(layerOf(c)) && (!c.trigger || self.settings_.queriesHitTriggers);
  }

  // Fills in who was hit and leaves distance and fraction untouched; the paths for a start inside
  // a shape leave them so.
  RayHit makeHit(uint32_t slot) const {
    RayHit h;
    h.hit = true;
    h.colliderId = idOf(slot);
    h.collider = colliders[slot].component;
    h.object = colliders[slot].object;
    return h;
  }

  OverlapHit makeOverlap(uint32_t slot) const {
    return {true, idOf(slot), colliders[slot].component, colliders[slot].object};
  }

  // Earlier = nearer, then created first.
  bool before(const RayHit& x, const RayHit& y) const {
    // The serial settles equal distances, so the result does not depend on which tree was walked
    // first.
    if (x.distance != y.distance) return x.distance < y.distance;
    return colliders[x.colliderId.index].serial < colliders[y.colliderId.index].serial;
  }

  // Solid colliders containing `p` (edges have no inside).
  template <class F>
  void forEachContaining(Vec2 p, LayerMask mask, F&& f) const {
    // A tiny box round the point finds the candidates and TestPoint decides. A collider made of
    // several pieces may be passed to `f` more than once, so the callers must cope with repeats.
    b2AABB box;
    box.lowerBound = toB2(p) - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = toB2(p) + b2Vec2(1e-4f, 1e-4f);
    queryPieces(mask.value, true, queriesSeeTriggers(), box, [&](const QueryLeaf& leaf) {
      if (!accept(leaf.slot, mask)) return true;
      b2Shape::Type t = leaf.fixture->GetShape()->GetType();
      if (t != b2Shape::e_polygon && t != b2Shape::e_circle) return true;
      if (leaf.fixture->TestPoint(toB2(p))) f(leaf.slot);
      return true;
    });
  }

  // Ray hits as Box2D reports them, one per shape piece; `f` returns the new clip fraction. With
  // `inside`, a solid piece that contains the origin is reported at fraction 0: every such piece's
  // box contains the origin, so the ray's own traversal visits it and no second query is needed.
  template <class F>
  void forEachRayHit(Vec2 origin, Vec2 dir, float length, LayerMask mask, bool inside, F&& f) const {
    // Casts through the trees one after another. `f` answers in Box2D's terms: 0 ends the whole
    // cast, and a smaller positive value shortens the ray for what is still to come.
    if (length <= 0) return;
    b2RayCastInput in;
    in.p1 = toB2(origin);
    in.p2 = toB2(origin + dir * length);
    in.maxFraction = 1;
    // The clip carries from tree to tree, as it would within one tree.
    bool stopped = false;
    forEachQueryTree(mask.value, true, queriesSeeTriggers(), [&](const b2DynamicTree& tree) {
      if (stopped) return;
      struct Cast {
        const Impl* impl;
        const b2DynamicTree* tree;
        LayerMask mask;
        bool inside;
        Vec2 dir;
        std::remove_reference_t<F>* f;
        float* clip;
        bool* stopped;
        float RayCastCallback(const b2RayCastInput& input, int32 id) {
          const QueryLeaf& leaf = impl->queryLeaves[reinterpret_cast<uintptr_t>(tree->GetUserData(id))];
          // Returning the current fraction means "not a hit, go on with the ray as it is".
          if (!impl->accept(leaf.slot, mask)) return input.maxFraction;
          float v;
          if (inside && (leaf.fixture->GetShape()->GetType() == b2Shape::e_polygon ||
                         leaf.fixture->GetShape()->GetType() == b2Shape::e_circle) &&
              leaf.fixture->TestPoint(input.p1)) {
            // A ray that starts inside has no surface to take a normal from, so the reverse of its
            // direction stands in.
            v = (*f)(leaf.slot, 0.0f, -dir, true);
          } else {
            b2RayCastOutput out;
            if (!leaf.fixture->RayCast(&out, input, leaf.child)) return input.maxFraction;
            v = (*f)(leaf.slot, out.fraction, fromB2(out.normal), false);
          }
          if (v == 0) *stopped = true;
          else if (v > 0 && v < *clip) *clip = v;
          return v;
        }
      } c{this, &tree, mask, inside, dir, &f, &in.maxFraction, &stopped};
      // A copy, because the callback shortens `in` while this tree is still being walked.
      b2RayCastInput mine = in;
      tree.RayCast(&c, mine);
    });
  }

  // The nearest hit, or an empty one for input that is not finite. The direction is normalised, so
  // its size does not matter and `length` is in world units.
  RayHit raycast(Vec2 origin, Vec2 direction, float length, LayerMask mask) const {
    RayHit best;
    if (!allFinite(origin) || !allFinite(direction)) return best;
    Vec2 dir = direction.normalized();
    length = clampLength(length);
    bool inside = self.settings_.queriesStartInColliders;
    if (degenerateRay(origin, dir, length)) {
      if (inside) {
        forEachContaining(origin, mask, [&](uint32_t slot) {
          // The point may lie in several colliders at the same distance 0; the one created first
          // wins.
          if (best.hit && colliders[slot].serial > colliders[best.colliderId.index].serial) return;
          best = makeHit(slot);
          best.point = best.centroid = origin;
          best.normal = -dir;
        });
      }
      return best;
    }
    forEachRayHit(origin, dir, length, mask, inside, [&](uint32_t slot, float fraction, Vec2 normal, bool in) {
      RayHit h = makeHit(slot);
      h.fraction = fraction;
      // A hit at fraction 0.25 of a ray of length 10 is at distance 2.5.
      h.distance = fraction * length;
      h.point = h.centroid = origin + dir * h.distance;
      h.normal = normal;
      if (!best.hit || before(h, best)) best = h;
      // Nothing beats distance 0; Box2D stops the traversal on a clip of 0.
      return in ? 0.0f : best.fraction;
    });
    return best;
  }

  // Keeps out[0..count) sorted and with one hit per collider. With room for two and hits at 1 and
  // 4, a hit at 2 pushes out the 4 and one at 5 is dropped. The span must not be empty, as a full
  // list reads its last entry; raycastAll returns early for that case.
  static void insertHit(std::span<RayHit> out, int& count, const RayHit& h, const Impl& impl) {
    for (int i = 0; i < count; ++i) {
      if (out[i].colliderId != h.colliderId) continue;
      // Another piece of this collider is already listed nearer, so this one adds nothing.
      if (!impl.before(h, out[i])) return;
      for (int k = i; k + 1 < count; ++k) out[k] = out[k + 1];  // drop the farther hit, re-insert below
      --count;
      break;
    }
    int cap = static_cast<int>(out.size());
    if (count == cap && !impl.before(h, out[count - 1])) return;
    int at = count < cap ? count : cap - 1;
    while (at > 0 && impl.before(h, out[at - 1])) {
      out[at] = out[at - 1];
      --at;
    }
    out[at] = h;
    if (count < cap) ++count;
  }

  // Returns how many entries were written, at most out.size(). When there are more hits than room,
  // the nearest are kept and the number left out is not reported.
  int raycastAll(Vec2 origin, Vec2 direction, float length, LayerMask mask, std::span<RayHit> out) const {
    if (out.empty() || !allFinite(origin) || !allFinite(direction)) return 0;
    int count = 0;
    Vec2 dir = direction.normalized();
    length = clampLength(length);
    bool inside = self.settings_.queriesStartInColliders;
    if (degenerateRay(origin, dir, length)) {
      if (inside) {
        forEachContaining(origin, mask, [&](uint32_t slot) {
          RayHit h = makeHit(slot);
          h.point = h.centroid = origin;
          h.normal = -dir;
          insertHit(out, count, h, *this);
        });
      }
      return count;
    }
    forEachRayHit(origin, dir, length, mask, inside, [&](uint32_t slot, float fraction, Vec2 normal, bool) {
      RayHit h = makeHit(slot);
      h.fraction = fraction;
      h.distance = fraction * length;
      h.point = h.centroid = origin + dir * h.distance;
      h.normal = normal;
      insertHit(out, count, h, *this);
      // The ray is kept at full length so that hits behind the first are found too.
      return 1.0f;
    });
    return count;
  }

  // The world outline of one Box2D shape piece, for the sweep.
  static int shapePoints(const b2Fixture* f, int child, std::array<Vec2, b2_maxPolygonVertices>& pts, float& radius) {
    // Returns the number of points written, 0 for a shape type it doesn't know. Just a circle sets
    // `radius`, being one point with a radius; polygons and edges are taken without Box2D's skin.
    const b2Transform& xf = f->GetBody()->GetTransform();
    const b2Shape* s = f->GetShape();
    radius = 0;
    switch (s->GetType()) {
      case b2Shape::e_circle: {
        auto* c = static_cast<const b2CircleShape*>(s);
        pts[0] = fromB2(b2Mul(xf, c->m_p));
        radius = c->m_radius;
        return 1;
      }
      case b2Shape::e_polygon: {
        auto* p = static_cast<const b2PolygonShape*>(s);
        for (int i = 0; i < p->m_count; ++i) pts[i] = fromB2(b2Mul(xf, p->m_vertices[i]));
        return p->m_count;
      }
      case b2Shape::e_edge: {
        auto* e = static_cast<const b2EdgeShape*>(s);
        pts[0] = fromB2(b2Mul(xf, e->m_vertex1));
        pts[1] = fromB2(b2Mul(xf, e->m_vertex2));
        return 2;
      }
      case b2Shape::e_chain: {
        // A chain stores no separate edges, so the one for this child is made on the spot; `child`
        // tells which link the leaf stands for.
        b2EdgeShape e;
        static_cast<const b2ChainShape*>(s)->GetChildEdge(&e, child);
        pts[0] = fromB2(b2Mul(xf, e.m_vertex1));
        pts[1] = fromB2(b2Mul(xf, e.m_vertex2));
        return 2;
      }
      default:
        return 0;
    }
  }

  // Needs at least one point, which it starts from.
  static b2AABB aabbOf(std::span<const Vec2> pts, float radius) {
    b2AABB box;
    box.lowerBound = box.upperBound = toB2(pts[0]);
    for (Vec2 p : pts) {
      box.lowerBound = b2Min(box.lowerBound, toB2(p));
      box.upperBound = b2Max(box.upperBound, toB2(p));
    }
    box.lowerBound -= b2Vec2(radius, radius);
    box.upperBound += b2Vec2(radius, radius);
    return box;
  }

  // The point of the target nearest to the caster, both given in world space, hence the identity
  // transforms. Radii are left out; cast adds the target's afterwards. Each outline must fit in
  // Box2D's polygon limit.
  static Vec2 witnessOnTarget(std::span<const Vec2> caster, std::span<const Vec2> target) {
    std::array<b2Vec2, b2_maxPolygonVertices> ca, ta;
    for (size_t i = 0; i < caster.size(); ++i) ca[i] = toB2(caster[i]);
    for (size_t i = 0; i < target.size(); ++i) ta[i] = toB2(target[i]);
    b2DistanceInput in;
    in.proxyA.m_vertices = ca.data();
    in.proxyA.m_count = static_cast<int32>(caster.size());
    in.proxyA.m_radius = 0;
    in.proxyB.m_vertices = ta.data();
    in.proxyB.m_count = static_cast<int32>(target.size());
    in.proxyB.m_radius = 0;
    in.transformA.SetIdentity();
    in.transformB.SetIdentity();
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return fromB2(out.pointB);
  }

  // Sweeps an outline of points with a radius along a direction and returns the first contact. The
  // trees supply candidates from one box round the whole path, and geom::sweep measures each in
  // full, so the order in which they come does not matter.
  RayHit cast(std::span<const Vec2> shape, float radius, Vec2 center, Vec2 direction, float distance, LayerMask mask) const {
    RayHit best;
    if (!allFinite(center) || !allFinite(direction) || !std::isfinite(radius)) return best;
    for (Vec2 p : shape)
      if (!allFinite(p)) return best;
    Vec2 dir = direction.normalized();
    distance = clampLength(distance);
    // Without a direction the sweep turns into a test at the starting place.
    if (dir == Vec2{}) distance = 0;
    b2AABB start = aabbOf(shape, radius);
    b2AABB swept = start;
    // The union of the box at the start and at the end. A box from x = 0 to 1 moved 5 to the right
    // covers 0 to 6; min and max make it work for movement to the left as well.
    swept.lowerBound = b2Min(start.lowerBound, start.lowerBound + toB2(dir * distance));
    swept.upperBound = b2Max(start.upperBound, start.upperBound + toB2(dir * distance));
    struct Query {
      const Impl* impl;
      std::span<const Vec2> shape;
      float radius;
      Vec2 center, dir;
      float distance;
      LayerMask mask;
      RayHit* best;
      bool operator()(const QueryLeaf& leaf) {
        uint32_t slot = leaf.slot;
        if (!impl->accept(slot, mask)) return true;
        std::array<Vec2, b2_maxPolygonVertices> pts;
        float r;
        int n = shapePoints(leaf.fixture, leaf.child, pts, r);
        if (n == 0) return true;
        std::span<const Vec2> target(pts.data(), n);
        geom::SweepResult s = geom::sweep(shape, radius, target, r, dir, distance);
        if (!s.hit) return true;
        RayHit h = impl->makeHit(slot);
        if (s.startsInside) {
          // A shape overlapped from the start is passed over as if it were not there unless the
          // setting wants it reported, which then happens at distance 0.
          if (!impl->self.settings_.queriesStartInColliders) return true;
          h.point = h.centroid = center;
          h.normal = -dir;
        } else {
          h.distance = s.distance;
          h.fraction = distance > 0 ? s.distance / distance : 0;
          h.normal = s.normal;
          h.centroid = center + dir * s.distance;
          std::array<Vec2, b2_maxPolygonVertices> moved;
          // Puts the caster where it makes contact, so that the nearest point of the target is the
          // contact point. Adding normal * r goes from a circle's centre out to its rim: centre
          // (0,0), radius 2 and normal (-1,0) give (-2,0).
          for (size_t i = 0; i < shape.size(); ++i) moved[i] = shape[i] + dir * s.distance;
          h.point = witnessOnTarget(std::span<const Vec2>(moved.data(), shape.size()), target) + s.normal * r;
        }
        if (!best->hit || impl->before(h, *best)) *best = h;
        return true;
      }
    } q{this, shape, radius, center, dir, distance, mask, &best};
    queryPieces(mask.value, true, queriesSeeTriggers(), swept, q);
    return best;
  }

  template <class F>
  void forEachOverlap(std::span<const Vec2> shape, float radius, LayerMask mask, F&& f) const {
    // Builds a probe in world space, which is why its transform is the identity, and tests it
    // against each candidate with the same tolerance as triggers. `f` may get the same collider
    // once per piece.
    std::array<b2Vec2, b2_maxPolygonVertices> v;
    for (size_t i = 0; i < shape.size(); ++i) v[i] = toB2(shape[i]);
    b2DistanceProxy probe;
    probe.m_vertices = v.data();
    probe.m_count = static_cast<int32>(shape.size());
    probe.m_radius = radius;
    b2Transform identity;
    identity.SetIdentity();
    queryPieces(mask.value, true, queriesSeeTriggers(), aabbOf(shape, radius), [&](const QueryLeaf& leaf) {
      if (!accept(leaf.slot, mask)) return true;
      if (overlaps(probe, identity, proxyOf(leaf.fixture, leaf.child), leaf.fixture->GetBody()->GetTransform()))
        f(leaf.slot);
      return true;
    });
  }

  // Like insertHit but ordered by creation: no collider twice, and when the list is full the
  // oldest ones stay. With room for two and serials 3 and 8, serial 5 replaces 8 and serial 9 is
  // dropped.
  static void insertOverlap(std::span<OverlapHit> out, int& count, const OverlapHit& h, const Impl& impl) {
    uint32_t serial = impl.colliders[h.colliderId.index].serial;
    auto serialAt = [&](int i) { return impl.colliders[out[i].colliderId.index].serial; };
    for (int i = 0; i < count; ++i)
      if (out[i].colliderId == h.colliderId) return;
    int cap = static_cast<int>(out.size());
    if (count == cap && serial > serialAt(count - 1)) return;
    int at = count < cap ? count : cap - 1;
    while (at > 0 && serial < serialAt(at - 1)) {
      out[at] = out[at - 1];
      --at;
    }
    out[at] = h;
    if (count < cap) ++count;
  }

  // `run` performs a query and feeds slots to the callback it is given. The oldest match wins, so
  // the search has to go through all of them and can't stop at the first.
  template <class Run>
  OverlapHit firstOverlap(Run&& run) const {
    OverlapHit best;
    run([&](uint32_t slot) {
      if (!best.hit || colliders[slot].serial < colliders[best.colliderId.index].serial) best = makeOverlap(slot);
    });
    return best;
  }

  // Returns the number written, which is capped by the room in `out`. The early return also
  // protects insertOverlap, which reads the last entry of a full list.
  template <class Run>
  int allOverlaps(std::span<OverlapHit> out, Run&& run) const {
    if (out.empty()) return 0;
    int count = 0;
    run([&](uint32_t slot) { insertOverlap(out, count, makeOverlap(slot), *this); });
    return count;
  }

  // Counter-clockwise for a positive size, turned about the centre by an angle in degrees.
  static std::array<Vec2, 4> boxCorners(Vec2 center, Vec2 size, float angle) {
    Vec2 h = size * 0.5f;
    return {center + rotate({-h.x, -h.y}, angle), center + rotate({h.x, -h.y}, angle), center + rotate({h.x, h.y}, angle),
            center + rotate({-h.x, h.y}, angle)};
  }
};

// =================================================================================================

PhysicsSpace::PhysicsSpace(const PhysicsSettings& settings) : settings_(settings) { impl_ = std::make_unique<Impl>(*this); }

PhysicsSpace::~PhysicsSpace() {
  listener_ = nullptr;  // no callbacks while tearing down
}

void PhysicsSpace::setGravity(Vec2 g) {
  settings_.gravity = g;
  impl_->world->SetGravity(toB2(g));
}

void PhysicsSpace::setCollisionMatrix(const std::array<uint32_t, kLayerCount>& rows) {
  // Triggers read the matrix anew in each step, so just the existing solid contacts need to be
  // told.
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

// ---- bodies ----

BodyId PhysicsSpace::createBody(const BodyDef& def) {
  // Takes a freed slot if there is one. Its generation was raised when the last body died, so the
  // new id differs from the old one.
  Impl& m = *impl_;
  uint32_t slot;
  if (!m.freeBodies.empty()) {
    slot = m.freeBodies.back();
    m.freeBodies.pop_back();
  } else {
    slot = static_cast<uint32_t>(m.bodies.size());
    m.bodies.emplace_back();
  }
  Impl::BodyRec& b = m.bodies[slot];
  b.alive = true;
  b.type = def.type;
  // A mass of zero, below zero or NaN becomes 1, as applyMass gives the body whatever is stored
  // here.
  b.mass = def.mass > 0 ? def.mass : 1.0f;
  b.freezeX = def.freezeX;
  b.freezeY = def.freezeY;
  b.colliders.clear();
  b2BodyDef bd;
  bd.type = def.type == BodyType::Static ? b2_staticBody : def.type == BodyType::Kinematic ? b2_kinematicBody : b2_dynamicBody;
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
  // There are no colliders yet, so this takes the branch without fixtures; buildFixtures calls it
  // again as they arrive.
  m.applyMass(b);
  return m.bodyIdOf(slot);
}

// Colliders outlive their body: they are detached and stay where they are, on static bodies of
// their own. Joints go first, because Box2D deletes a body's joints along with it and the joint
// records would keep dead pointers.
void PhysicsSpace::destroyBody(BodyId id) {
  Impl& m = *impl_;
  Impl::BodyRec* b = m.bodyRec(id);
  if (!b) return;
  for (size_t i = 0; i < m.joints.size(); ++i) {
    Impl::JointRec& j = m.joints[i];
    if (j.alive && (j.def.body == id || j.def.connectedBody == id)) destroyJoint({static_cast<uint32_t>(i), j.generation});
  }
  // A copy, since attach removes each slot from the original list.
  std::vector<uint32_t> attached = b->colliders;
  for (uint32_t slot : attached) attach(m.idOf(slot), {});
  b = m.bodyRec(id);  // callbacks may have run
  if (!b) return;
  m.world->DestroyBody(b->body);
  b->body = nullptr;
  b->alive = false;
  ++b->generation;
  m.freeBodies.push_back(id.index);
}

bool PhysicsSpace::isValid(BodyId id) const { return impl_->bodyRec(id) != nullptr; }

// For an id that is no longer valid this gives a plain default, as do the getters below; use
// isValid to tell the cases apart.
BodyType PhysicsSpace::bodyType(BodyId id) const {
  auto* b = impl_->bodyRec(id);
  return b ? b->type : BodyType::Static;
}

void PhysicsSpace::setBodyType(BodyId id, BodyType t) {
  auto* b = impl_->bodyRec(id);
  if (!b || b->type == t) return;
  b->type = t;
  b->body->SetType(t == BodyType::Static ? b2_staticBody : t == BodyType::Kinematic ? b2_kinematicBody : b2_dynamicBody);
  b->body->SetAwake(true);
  // SetType makes Box2D recompute the mass from density, so the requested mass has to be set again
  // when the body becomes dynamic.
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

// A teleport without collisions on the way. The trees are refreshed at once, so a query straight
// after it finds the colliders in their new place without waiting for a step.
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
  b->body->SetAwake(true);
}

float PhysicsSpace::mass(BodyId id) const {
  auto* b = impl_->bodyRec(id);
  return b ? b->mass : 0.0f;
}

void PhysicsSpace::setMass(BodyId id, float mass) {
  auto* b = impl_->bodyRec(id);
  // Written this way round so that NaN is turned down along with zero and negative values.
  if (!b || !(mass > 0)) return;
  b->mass = mass;
  impl_->applyMass(*b);
}

void PhysicsSpace::setDrag(BodyId id, float linear, float angular) {
  auto* b = impl_->bodyRec(id);
  if (!b) return;
  b->body->SetLinearDamping(std::max(linear, 0.0f));
  b->body->SetAngularDamping(std::max(angular, 0.0f));
}

void PhysicsSpace::setFreeze(BodyId id, bool rotation, bool x, bool y) {
  auto* b = impl_->bodyRec(id);
  if (!b) return;
  // The axes are plain flags that step() enforces from the next step on; rotation is frozen by
  // Box2D itself.
  b->freezeX = x;
  b->freezeY = y;
  if (b->body->IsFixedRotation() != rotation) {
    b->body->SetFixedRotation(rotation);
    impl_->applyMass(*b);  // Box2D recomputes mass from density when rotation is (un)frozen
  }
}

// Forces and torque act over the next step and have to be applied anew for each one, while
// addImpulse changes the velocity at once. All four wake the body and ignore bodies that are not
// dynamic.
void PhysicsSpace::addForce(BodyId id, Vec2 force) {
  auto* b = impl_->bodyRec(id);
  if (b && b->type == BodyType::Dynamic) b->body->ApplyForceToCenter(toB2(force), true);
}

void PhysicsSpace::addForceAtPosition(BodyId id, Vec2 force, Vec2 worldPoint) {
  auto* b = impl_->bodyRec(id);
  if (b && b->type == BodyType::Dynamic) b->body->ApplyForce(toB2(force), toB2(worldPoint), true);
}

void PhysicsSpace::addImpulse(BodyId id, Vec2 impulse) {
  auto* b = impl_->bodyRec(id);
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

// ---- colliders ----

ColliderId PhysicsSpace::createCollider(const ColliderDef& def) {
  // Fills a slot, attaches it, cuts the shape and then enters the simulation, in that order: the
  // fixtures need the body, the relative transform and the pieces. An invalid body id gives a
  // collider that stands alone.
  Impl& m = *impl_;
  uint32_t slot;
  if (!m.freeColliders.empty()) {
    slot = m.freeColliders.back();
    m.freeColliders.pop_back();
  } else {
    slot = static_cast<uint32_t>(m.colliders.size());
    m.colliders.emplace_back();
  }
  Impl::ColliderRec& c = m.colliders[slot];
  uint32_t gen = c.generation;
  // A slot is reused as pooled objects switch on and off: its lists keep their storage.
  Impl::ColliderRec fresh;
  fresh.points.swap(c.points);
  fresh.pieceVerts.swap(c.pieceVerts);
  fresh.pieceCounts.swap(c.pieceCounts);
  fresh.fixtures.swap(c.fixtures);
  fresh.queryProxies.swap(c.queryProxies);
  c = std::move(fresh);
  c.points.clear();
  c.pieceVerts.clear();
  c.pieceCounts.clear();
  c.fixtures.clear();
  c.queryProxies.clear();
  // The fresh record starts at generation 1, so the slot's own number is put back; otherwise ids
  // of earlier colliders in this slot could match again.
  c.generation = gen;
  c.alive = true;
  c.serial = m.nextSerial++;
  c.pose = def.pose;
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
    c.rel = m.relativeTransform(c, b->body);
    b->colliders.push_back(slot);
  }
  // The collider is not simulated yet, so this stores the shape without building it, and enterSim
  // below builds it once.
  setShape(id, def.shape);  // builds pieces and bounds
  m.enterSim(slot);
  return id;
}

// Exits are sent while the collider is still alive, so listeners can look up its id. The slot goes
// onto the free list as the very last thing, which keeps a callback that creates colliders from
// taking it halfway.
void PhysicsSpace::destroyCollider(ColliderId id) {
  Impl& m = *impl_;
  Impl::ColliderRec* c = m.colliderRec(id);
  if (!c || c->destroying) return;
  c->destroying = true;
  m.leaveSim(id.index);
  c = &m.colliders[id.index];  // callbacks may have grown the table
  if (c->body >= 0) std::erase(m.bodies[c->body].colliders, id.index);
  // The fixtures on it were destroyed by leaveSim, so no pointers to them remain in the record.
  if (c->own) m.world->DestroyBody(c->own);
  c->own = nullptr;
  c->alive = false;
  c->destroying = false;
  ++c->generation;
  c->points.clear();
  c->pieceVerts.clear();
  c->pieceCounts.clear();
  --m.liveColliders;
  m.freeColliders.push_back(id.index);
}

bool PhysicsSpace::isValid(ColliderId id) const { return impl_->colliderRec(id) != nullptr; }

// Switching off sends exits before it returns, and the callbacks may destroy this collider.
// Switching on sends nothing; touches are reported after the next step.
void PhysicsSpace::setEnabled(ColliderId id, bool enabled) {
  Impl::ColliderRec* c = impl_->colliderRec(id);
  if (!c || c->enabled == enabled) return;
  c->enabled = enabled;
  if (enabled) impl_->enterSim(id.index);
  else impl_->leaveSim(id.index);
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
  // Density, contact filter and query tree all depend on the flag, so the fixtures are made again.
  // In the next step a touch that was a collision ends as one and may begin as a trigger.
  m.rebuild(id.index);
}

bool PhysicsSpace::isTrigger(ColliderId id) const {
  auto* c = impl_->colliderRec(id);
  return c && c->trigger;
}

// Pushes the owner's layer. Tests ask the live layer source where there is one, but the choice of
// query tree and the recheck of existing contacts rest on this call.
void PhysicsSpace::setLayer(ColliderId id, int layer) {
  Impl::ColliderRec* c = impl_->colliderRec(id);
  if (!c) return;
  layer = std::clamp(layer, 0, kLayerCount - 1);
  if (c->layer == layer) return;
  c->layer = layer;
  for (b2Fixture* f : c->fixtures) f->Refilter();
  impl_->layerMoved(id.index);
}

int PhysicsSpace::layer(ColliderId id) const {
  auto* c = impl_->colliderRec(id);
  return c ? impl_->layerOf(*c) : 0;
}

void PhysicsSpace::setLayerSource(int (*fn)(const GameObject*)) { impl_->layerSource = fn; }

// The box a collider of this shape would have, worked out without creating one. Sizes and radii
// are taken as absolute values, as setShape does, so the two agree.
Rect shapeBounds(const ShapeDef& shape, const Pose& pose) {
  float minX = std::numeric_limits<float>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
  auto add = [&](Vec2 local, float r) {
    Vec2 w = place(pose, local);
    minX = std::min(minX, w.x - r);
    minY = std::min(minY, w.y - r);
    maxX = std::max(maxX, w.x + r);
    maxY = std::max(maxY, w.y + r);
  };
  switch (shape.type) {
    case ShapeType::Box: {
      Vec2 h{std::fabs(shape.size.x) * 0.5f, std::fabs(shape.size.y) * 0.5f};
      for (Vec2 c : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}}) add(shape.offset + c, 0);
      break;
    }
    case ShapeType::Circle:
      add(shape.offset, std::fabs(shape.radius) * std::max(std::fabs(pose.scale.x), std::fabs(pose.scale.y)));
      break;
    case ShapeType::Polygon:
    case ShapeType::Chain:
      for (Vec2 p : shape.points) add(p + shape.offset, 0);
      break;
    case ShapeType::Boxes:
      for (const Rect& r : shape.rects)
        for (Vec2 c : {r.min(), Vec2{r.x + r.w, r.y}, r.max(), Vec2{r.x, r.y + r.h}}) add(c + shape.offset, 0);
      break;
  }
  // No points at all, as for an empty list of rectangles: a zero-size box at the position.
  if (minX > maxX) return Rect{pose.position.x, pose.position.y, 0, 0};
  return Rect{minX, minY, maxX - minX, maxY - minY};
}

void PhysicsSpace::setFriction(ColliderId id, float friction, float bounciness) {
  Impl::ColliderRec* c = impl_->colliderRec(id);
  if (!c) return;
  c->friction = friction;
  c->bounciness = bounciness;
  // Box2D mixes friction and bounce when a contact begins, so contacts already in place keep the
  // old values until they end.
  for (b2Fixture* f : c->fixtures) {
    f->SetFriction(friction);
    f->SetRestitution(bounciness);
  }
}

// Three ways, by cost: an attached collider is rebuilt when its place on the body changed, a new
// scale rebuilds any collider, and a plain move of one that stands alone just shifts its own body.
void PhysicsSpace::setPose(ColliderId id, const Pose& pose) {
  Impl& m = *impl_;
  Impl::ColliderRec* c = m.colliderRec(id);
  if (!c) return;
  bool scaled = c->pose.scale != pose.scale;
  bool placed = c->pose.position != pose.position || c->pose.angle != pose.angle;
  c->pose = pose;
  if (c->body >= 0) {
    b2Transform rel = m.relativeTransform(*c, m.bodies[c->body].body);
    // Children of a moving body drift by rounding as their transforms are recomposed; only a real
    // move on the body is worth rebuilding the shapes for.
    bool moved = b2Distance(rel.p, c->rel.p) > 1e-5f || std::fabs(rel.q.GetAngle() - c->rel.q.GetAngle()) > 1e-5f;
    if (!moved && !scaled) return;
    // Taken over only past the threshold or with a new scale. Small differences are not stored, so
    // `rel` stays at its first value and rounding can't add up in it from call to call.
    c->rel = rel;
    m.rebuild(id.index);
    return;
  }
  if (scaled) {
    m.rebuild(id.index);  // places its own body too
    return;
  }
  // Null until the collider has been simulated once. The pose is stored by then, and buildFixtures
  // will create the body there.
  if (c->own) {
    c->own->SetTransform(toB2(pose.position), pose.angle * kDeg2Rad);
    // The first real move takes it out of the level tree through rebucket, which computes new
    // boxes anyway. Later moves just refresh the boxes; a call with the same pose does not make it
    // a mover.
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

// Stores the shape and rebuilds if simulated; otherwise enterSim builds from the pieces later.
// Signs are dropped from sizes and radius, a rule that the comparisons in setBox and setCircle
// rely on.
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
  // The rectangles are not kept in the record, so their pieces are made here. A rectangle from
  // (0,0) to (2,1) with offset (1,0) becomes (1,0), (3,0), (3,1), (1,1).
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
  m.rebuild(id.index);
}

void PhysicsSpace::setBox(ColliderId id, Vec2 size, Vec2 offset) {
  auto* c = impl_->colliderRec(id);
  if (!c || c->type != ShapeType::Box) return;
  // Compared with the stored absolute size, so that setting an unchanged box does not rebuild its
  // fixtures. Colliders of another type are left alone.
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

// Moves a collider to another body, or to none when the id is not valid, without changing where it
// is in the world. No exits are sent, since it stays in the simulation and keeps its pairs until
// the next step compares them.
void PhysicsSpace::attach(ColliderId id, BodyId bodyId) {
  Impl& m = *impl_;
  Impl::ColliderRec* c = m.colliderRec(id);
  if (!c) return;
  int target = m.bodyRec(bodyId) ? static_cast<int>(bodyId.index) : -1;
  if (c->body == target) return;
  bool wasSim = c->sim;
  // Has to come before c->body changes, as the fixtures and the mass to restore belong to the old
  // host.
  if (wasSim) m.destroyFixtures(*c);
  c->pose = m.worldPose(*c);  // where it is now, before it changes hosts
  if (c->body >= 0) std::erase(m.bodies[c->body].colliders, id.index);
  c->body = target;
  if (target >= 0) {
    m.bodies[target].colliders.push_back(id.index);
    if (c->own) m.world->DestroyBody(c->own);
    c->own = nullptr;
    // Uses the pose saved above. From here on the body carries the collider, and `rel` says where
    // it sits.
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
    // With a layer source set, the object also decides the layer that the next query sees.
    c->object = object;
  }
}

size_t PhysicsSpace::colliderCount() const { return impl_->liveColliders; }

// Fixtures and not pieces: 0 while disabled, 1 for a whole chain, and pieces too thin to build are
// not counted.
int PhysicsSpace::shapeCount(ColliderId id) const {
  auto* c = impl_->colliderRec(id);
  return c ? static_cast<int>(c->fixtures.size()) : 0;
}

// ---- joints ----

namespace {
// The anchors are local to their bodies. When b is the ground body, which sits at the origin, the
// connected anchor is a world point.
void buildSpring(b2World& world, b2Body* a, b2Body* b, const SpringJointDef& d, b2Joint*& out) {
  b2DistanceJointDef jd;
  jd.bodyA = a;
  jd.bodyB = b;
  jd.localAnchorA = toB2(d.anchor);
  jd.localAnchorB = toB2(d.connectedAnchor);
  // Keeps the rest length from reaching zero, where the joint would have no direction to push
  // along.
  jd.length = std::max(d.distance, b2_linearSlop);
  if (d.frequency > 0) {
    // A spring may stretch freely between 0 and the largest float and is pulled back by its
    // stiffness, which is worked out from frequency and both masses as they are now. Without a
    // frequency the limits coincide and it acts as a rigid rod.
    jd.minLength = 0;
    jd.maxLength = b2_maxFloat;
    b2LinearStiffness(jd.stiffness, jd.damping, d.frequency, d.dampingRatio, a, b);
  } else {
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
  uint32_t slot;
  if (!m.freeJoints.empty()) {
    slot = m.freeJoints.back();
    m.freeJoints.pop_back();
  } else {
    slot = static_cast<uint32_t>(m.joints.size());
    m.joints.emplace_back();
  }
  Impl::JointRec& j = m.joints[slot];
  j.alive = true;
  j.def = def;
  // Cleared so that setJointEnabled sees a change; it returns early when the state is already the
  // wanted one, and no Box2D joint would be built.
  j.def.enabled = false;
  JointId id{slot, j.generation};
  setJointEnabled(id, def.enabled);
  return id;
}

void PhysicsSpace::destroyJoint(JointId id) {
  Impl& m = *impl_;
  Impl::JointRec* j = m.jointRec(id);
  if (!j) return;
  // There is no Box2D joint while it is disabled, just the record.
  if (j->joint) m.world->DestroyJoint(j->joint);
  j->joint = nullptr;
  j->alive = false;
  ++j->generation;
  m.freeJoints.push_back(id.index);
}

bool PhysicsSpace::isValid(JointId id) const { return const_cast<Impl&>(*impl_).jointRec(id) != nullptr; }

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
  // A connected body that is missing or no longer valid means the spring hangs from the world.
  buildSpring(*m.world, a->body, b ? b->body : m.ground, j->def, j->joint);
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
  // Limits and stiffness are set when the joint is built, so it is taken down and built again. A
  // disabled one keeps the values for later.
  if (j->def.enabled) {
    setJointEnabled(id, false);
    setJointEnabled(id, true);
  }
}

// ---- queries ----

RayHit PhysicsSpace::raycast(Vec2 origin, Vec2 direction, float length, LayerMask mask) const {
  return impl_->raycast(origin, direction, length, mask);
}

int PhysicsSpace::raycastAll(Vec2 origin, Vec2 direction, float length, LayerMask mask, std::span<RayHit> out) const {
  return impl_->raycastAll(origin, direction, length, mask, out);
}

// With both ends equal the length is 0, and the cast just reports a collider that holds the point,
// if the settings allow a start inside.
RayHit PhysicsSpace::linecast(Vec2 from, Vec2 to, LayerMask mask) const {
  Vec2 d = to - from;
  return impl_->raycast(from, d, d.length(), mask);
}

// The centre takes no part in the sweep; it is there to give the hit its centroid.
RayHit PhysicsSpace::boxCast(Vec2 center, Vec2 size, float angle, Vec2 direction, float distance, LayerMask mask) const {
  auto corners = Impl::boxCorners(center, size, angle);
  return impl_->cast(corners, 0, center, direction, distance, mask);
}

// A circle is one point with a radius, so it shares the sweep with boxes. A negative radius counts
// as 0.
RayHit PhysicsSpace::circleCast(Vec2 center, float radius, Vec2 direction, float distance, LayerMask mask) const {
  std::array<Vec2, 1> c{center};
  return impl_->cast(c, std::max(radius, 0.0f), center, direction, distance, mask);
}

// Joins two halves: forEachOverlap finds the matches and firstOverlap picks one. The other overlap
// calls are put together in the same way.
OverlapHit PhysicsSpace::overlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask) const {
  auto corners = Impl::boxCorners(center, size, angle);
  return impl_->firstOverlap([&](auto&& f) { impl_->forEachOverlap(corners, 0, mask, f); });
}

OverlapHit PhysicsSpace::overlapCircle(Vec2 center, float radius, LayerMask mask) const {
  std::array<Vec2, 1> c{center};
  return impl_->firstOverlap([&](auto&& f) { impl_->forEachOverlap(c, std::max(radius, 0.0f), mask, f); });
}

// Asks for shapes that contain the point, so chains are not found, whereas overlapCircle with
// radius 0 does find a chain running through it.
OverlapHit PhysicsSpace::overlapPoint(Vec2 point, LayerMask mask) const {
  return impl_->firstOverlap([&](auto&& f) { impl_->forEachContaining(point, mask, f); });
}

int PhysicsSpace::overlapBoxAll(Vec2 center, Vec2 size, float angle, LayerMask mask, std::span<OverlapHit> out) const {
  auto corners = Impl::boxCorners(center, size, angle);
  return impl_->allOverlaps(out, [&](auto&& f) { impl_->forEachOverlap(corners, 0, mask, f); });
}

int PhysicsSpace::overlapCircleAll(Vec2 center, float radius, LayerMask mask, std::span<OverlapHit> out) const {
  std::array<Vec2, 1> c{center};
  return impl_->allOverlaps(out, [&](auto&& f) { impl_->forEachOverlap(c, std::max(radius, 0.0f), mask, f); });
}

int PhysicsSpace::overlapPointAll(Vec2 point, LayerMask mask, std::span<OverlapHit> out) const {
  return impl_->allOverlaps(out, [&](auto&& f) { impl_->forEachContaining(point, mask, f); });
}

// Measures the present positions and does not use the pairs of the last step, so it is right
// straight after a move. The collision matrix plays no part; just the mask and the trigger setting
// filter.
bool PhysicsSpace::isTouching(ColliderId id, LayerMask mask) const {
  const Impl& m = *impl_;
  auto* c = m.colliderRec(id);
  if (!c || !c->sim) return false;
  for (b2Fixture* f : c->fixtures) {
    for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
      bool found = false;
      m.queryPieces(mask.value, true, m.queriesSeeTriggers(), Impl::pieceBounds(f, child), [&](const Impl::QueryLeaf& leaf) {
        if (leaf.slot == id.index || !m.accept(leaf.slot, mask)) return true;
        found = Impl::fixturesOverlap(f, child, leaf.fixture, leaf.child);
        // Returning false on a match ends the search in the remaining trees as well.
        return !found;
      });
      if (found) return true;
    }
  }
  return false;
}

size_t PhysicsSpace::triggerPairCount() const { return impl_->triggerPairs.size(); }

}  // namespace fq
