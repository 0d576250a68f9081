// Rays, shape casts and overlaps over the query trees.
#include "engine/physics/geometry.h"
#include "engine/physics/physics_space_impl.h"

namespace fq {

using namespace physics_detail;

// Fills in only who was hit. The callers add distance, fraction, point, centroid and normal, since
// those come out differently for a ray, a sweep and a shape that starts inside.
RayHit PhysicsSpace::Impl::makeHit(uint32_t slot) const {
  RayHit h;
  h.hit = true;
  h.colliderId = idOf(slot);
  h.collider = colliders[slot].component;
  h.object = colliders[slot].object;
  return h;
}

OverlapHit PhysicsSpace::Impl::makeOverlap(uint32_t slot) const {
  return {true, idOf(slot), colliders[slot].component, colliders[slot].object};
}

// Solid colliders containing `p` (edges have no inside).
template <class F>
void PhysicsSpace::Impl::forEachContaining(Vec2 p, LayerMask mask, F&& f) const {
  // The tree query needs a box, so the point gets a tiny margin. TestPoint below makes the exact
  // decision, so the margin adds candidates but no false results.
  b2AABB box;
  box.lowerBound = toB2(p) - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = toB2(p) + b2Vec2(1e-4f, 1e-4f);
  queryPieces(mask.value, true, queriesSeeTriggers(), box, [&](const QueryLeaf& leaf) {
    if (!accept(leaf.slot, mask)) return true;
    b2Shape::Type t = leaf.fixture->GetShape()->GetType();
    if (t != b2Shape::e_polygon && t != b2Shape::e_circle) return true;
    // Runs once per piece, so a collider whose convex pieces share this point reaches `f` more
    // than once; each caller has to cope with repeats. The walk never stops early, because the
    // callers want the earliest created collider or the full list.
    if (leaf.fixture->TestPoint(toB2(p))) f(leaf.slot);
    return true;
  });
}

// Ray hits as Box2D reports them, one per shape piece; `f` returns the new clip fraction. With
// `inside`, a solid piece that contains the origin is reported at fraction 0: every such piece's
// box contains the origin, so the ray's own traversal visits it and no second query is needed.
template <class F>
void PhysicsSpace::Impl::forEachRayHit(Vec2 origin, Vec2 dir, float length, LayerMask mask, bool inside, F&& f) const {
  if (length <= 0) return;
  b2RayCastInput in;
  in.p1 = toB2(origin);
  in.p2 = toB2(origin + dir * length);
  // This field doubles as the running clip: the callback lowers it through `clip`, and each later
  // tree starts from the lowered value. Fractions stay comparable between trees because p1 and p2
  // never change.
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
        // Handing back the current maxFraction leaves the clip as it was, so a filtered or missed
        // piece does not shorten the ray.
        if (!impl->accept(leaf.slot, mask)) return input.maxFraction;
        float v;
        if (inside &&
            (leaf.fixture->GetShape()->GetType() == b2Shape::e_polygon ||
             leaf.fixture->GetShape()->GetType() == b2Shape::e_circle) &&
            leaf.fixture->TestPoint(input.p1)) {
          // There is no surface to take a normal from, so the hit faces back along the ray.
          v = (*f)(leaf.slot, 0.0f, -dir, true);
        } else {
          b2RayCastOutput out;
          // Box2D's ray test reports nothing for a polygon or circle that holds the origin, so
          // with `inside` off the ray passes out of such a piece and can hit what lies beyond.
          if (!leaf.fixture->RayCast(&out, input, leaf.child)) return input.maxFraction;
          v = (*f)(leaf.slot, out.fraction, fromB2(out.normal), false);
        }
        // Zero ends the traversal of this tree only, so the flag is what keeps forEachQueryTree
        // from starting the next one.
        if (v == 0)
          *stopped = true;
        else if (v > 0 && v < *clip)
          *clip = v;
        return v;
      }
    } c{this, &tree, mask, inside, dir, &f, &in.maxFraction, &stopped};
    // The callback writes to `in.maxFraction` while the traversal runs, so the tree gets its own
    // copy of the input.
    b2RayCastInput mine = in;
    tree.RayCast(&c, mine);
  });
}

// Keeps one best hit and clips the ray to it, so farther pieces drop out of the walk. Bad input
// gives an empty hit; a ray too short to move its end can only report what holds the origin.
RayHit PhysicsSpace::Impl::raycast(Vec2 origin, Vec2 direction, float length, LayerMask mask) const {
  RayHit best;
  if (!allFinite(origin) || !allFinite(direction)) return best;
  Vec2 dir = direction.normalized();
  length = clampLength(length);
  bool inside = self.settings_.queriesStartInColliders;
  if (degenerateRay(origin, dir, length)) {
    if (inside) {
      forEachContaining(origin, mask, [&](uint32_t slot) {
        // All of these hits are at the origin, so distance cannot rank them and the lowest serial,
        // the first created, wins.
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
    h.distance = fraction * length;
    h.point = h.centroid = origin + dir * h.distance;
    h.normal = normal;
    if (!best.hit || before(h, best)) best = h;
    // Nothing beats distance 0; Box2D stops the traversal on a clip of 0.
    return in ? 0.0f : best.fraction;
  });
  return best;
}

// Expects out[0 .. count) to be sorted by `before` and `out` not to be empty: with no capacity the
// full check would read out[-1]. raycastAll turns empty spans away first.
void PhysicsSpace::Impl::insertHit(std::span<RayHit> out, int& count, const RayHit& h, const Impl& impl) {
  for (int i = 0; i < count; ++i) {
    if (out[i].colliderId != h.colliderId) continue;
    // Another piece of a collider already listed: only a nearer hit may replace the old one.
    if (!impl.before(h, out[i])) return;
    for (int k = i; k + 1 < count; ++k) out[k] = out[k + 1];  // drop the farther hit, re-insert below
    --count;
    break;
  }
  int cap = static_cast<int>(out.size());
  if (count == cap && !impl.before(h, out[count - 1])) return;
  // When full, the last entry is given up. With room for two and hits at 3 and 5, a new one at 4
  // starts at index 1, overwrites the 5 and stays there, as 3 is nearer.
  int at = count < cap ? count : cap - 1;
  while (at > 0 && impl.before(h, out[at - 1])) {
    out[at] = out[at - 1];
    --at;
  }
  out[at] = h;
  if (count < cap) ++count;
}

// Returns how many entries of `out` were filled. When more colliders are hit than fit, the nearest
// are kept, whatever order the trees report them in.
int PhysicsSpace::Impl::raycastAll(Vec2 origin, Vec2 direction, float length, LayerMask mask,
                                   std::span<RayHit> out) const {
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
    // A constant 1 never shortens the ray, so every piece along the full length is reported,
    // including those behind a piece that holds the origin.
    return 1.0f;
  });
  return count;
}

// Sweeps a convex outline, given in world space and grown by `radius`, along the direction and
// keeps the earliest hit. `shape` may have at most b2_maxPolygonVertices points, the size of the
// `moved` buffer; the callers pass one or four.
RayHit PhysicsSpace::Impl::cast(std::span<const Vec2> shape, float radius, Vec2 center, Vec2 direction, float distance,
                                LayerMask mask) const {
  RayHit best;
  if (!allFinite(center) || !allFinite(direction) || !std::isfinite(radius)) return best;
  for (Vec2 p : shape)
    if (!allFinite(p)) return best;
  Vec2 dir = direction.normalized();
  distance = clampLength(distance);
  // Without a direction the cast becomes a test of the starting place alone.
  if (dir == Vec2{}) distance = 0;
  b2AABB start = aabbOf(shape, radius);
  b2AABB swept = start;
  // Joins the boxes at both ends of the sweep. A box from (0,0) to (1,1) moved 4 along +x gives
  // (0,0) to (5,1). On a diagonal this covers more than the real path, and the exact sweep
  // discards the extra candidates.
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
        // Skips only this piece; the cast goes on and can still hit others farther along.
        if (!impl->self.settings_.queriesStartInColliders) return true;
        h.point = h.centroid = center;
        h.normal = -dir;
      } else {
        h.distance = s.distance;
        h.fraction = distance > 0 ? s.distance / distance : 0;
        h.normal = s.normal;
        h.centroid = center + dir * s.distance;
        std::array<Vec2, b2_maxPolygonVertices> moved;
        for (size_t i = 0; i < shape.size(); ++i) moved[i] = shape[i] + dir * s.distance;
        // The witness lies on the target's outline without its radius, so it is pushed out along
        // the normal to the surface. A one-point target at (5,0) with r 0.5 and normal (-1,0)
        // gives (4.5,0).
        h.point = witnessOnTarget(std::span<const Vec2>(moved.data(), shape.size()), target) + s.normal * r;
      }
      if (!best->hit || impl->before(h, *best)) *best = h;
      // Every piece in the swept box gets tested, as the tree walk has no order by distance that
      // would allow stopping at the first hit.
      return true;
    }
  } q{this, shape, radius, center, dir, distance, mask, &best};
  queryPieces(mask.value, true, queriesSeeTriggers(), swept, q);
  return best;
}

template <class F>
void PhysicsSpace::Impl::forEachOverlap(std::span<const Vec2> shape, float radius, LayerMask mask, F&& f) const {
  std::array<b2Vec2, b2_maxPolygonVertices> v;
  for (size_t i = 0; i < shape.size(); ++i) v[i] = toB2(shape[i]);
  b2DistanceProxy probe;
  // The proxy only points at `v`, which therefore has to outlive the query. Its points are already
  // in world space, hence the identity transform.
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

// Sorted by serial, so the result does not depend on tree order. When full, the latest created
// entry gives way: serials 3 and 7 in a span of two become 3 and 5 when 5 arrives. As in
// insertHit, `out` must not be empty.
void PhysicsSpace::Impl::insertOverlap(std::span<OverlapHit> out, int& count, const OverlapHit& h, const Impl& impl) {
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

// `run` receives a callback taking a slot and calls it for every match. All matches have to be
// seen, since the lowest serial may sit in any tree; repeats of one collider change nothing.
template <class Run>
OverlapHit PhysicsSpace::Impl::firstOverlap(Run&& run) const {
  OverlapHit best;
  run([&](uint32_t slot) {
    if (!best.hit || colliders[slot].serial < colliders[best.colliderId.index].serial) best = makeOverlap(slot);
  });
  return best;
}

template <class Run>
int PhysicsSpace::Impl::allOverlaps(std::span<OverlapHit> out, Run&& run) const {
  if (out.empty()) return 0;
  int count = 0;
  run([&](uint32_t slot) { insertOverlap(out, count, makeOverlap(slot), *this); });
  return count;
}

// ---- queries ----

RayHit PhysicsSpace::raycast(Vec2 origin, Vec2 direction, float length, LayerMask mask) const {
  return impl_->raycast(origin, direction, length, mask);
}

int PhysicsSpace::raycastAll(Vec2 origin, Vec2 direction, float length, LayerMask mask, std::span<RayHit> out) const {
  return impl_->raycastAll(origin, direction, length, mask, out);
}

RayHit PhysicsSpace::linecast(Vec2 from, Vec2 to, LayerMask mask) const {
  // The raycast normalizes `d`, so its length is passed separately: (0,0) to (3,4) becomes
  // direction (0.6, 0.8) and length 5. Equal ends leave only the test for what holds the point.
  Vec2 d = to - from;
  return impl_->raycast(from, d, d.length(), mask);
}

RayHit PhysicsSpace::boxCast(Vec2 center, Vec2 size, float angle, Vec2 direction, float distance,
                             LayerMask mask) const {
  auto corners = boxCorners(center, size, angle);
  return impl_->cast(corners, 0, center, direction, distance, mask);
}

RayHit PhysicsSpace::circleCast(Vec2 center, float radius, Vec2 direction, float distance, LayerMask mask) const {
  std::array<Vec2, 1> c{center};
  // A circle is a single point with a radius. A negative radius becomes 0, which sweeps a bare
  // point.
  return impl_->cast(c, std::max(radius, 0.0f), center, direction, distance, mask);
}

OverlapHit PhysicsSpace::overlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask) const {
  auto corners = boxCorners(center, size, angle);
  return impl_->firstOverlap([&](auto&& f) { impl_->forEachOverlap(corners, 0, mask, f); });
}

OverlapHit PhysicsSpace::overlapCircle(Vec2 center, float radius, LayerMask mask) const {
  std::array<Vec2, 1> c{center};
  return impl_->firstOverlap([&](auto&& f) { impl_->forEachOverlap(c, std::max(radius, 0.0f), mask, f); });
}

OverlapHit PhysicsSpace::overlapPoint(Vec2 point, LayerMask mask) const {
  // Goes through the containment test, so chain links never match here, whereas the box and circle
  // overlaps can match them.
  return impl_->firstOverlap([&](auto&& f) { impl_->forEachContaining(point, mask, f); });
}

int PhysicsSpace::overlapBoxAll(Vec2 center, Vec2 size, float angle, LayerMask mask, std::span<OverlapHit> out) const {
  auto corners = boxCorners(center, size, angle);
  return impl_->allOverlaps(out, [&](auto&& f) { impl_->forEachOverlap(corners, 0, mask, f); });
}

int PhysicsSpace::overlapCircleAll(Vec2 center, float radius, LayerMask mask, std::span<OverlapHit> out) const {
  std::array<Vec2, 1> c{center};
  return impl_->allOverlaps(out, [&](auto&& f) { impl_->forEachOverlap(c, std::max(radius, 0.0f), mask, f); });
}

int PhysicsSpace::overlapPointAll(Vec2 point, LayerMask mask, std::span<OverlapHit> out) const {
  return impl_->allOverlaps(out, [&](auto&& f) { impl_->forEachContaining(point, mask, f); });
}

// Tests the shapes where they are now instead of reading the contact pairs, so it also reflects
// moves made since the last step. The layer matrix plays no part; only `mask` and the trigger
// setting filter the others.
bool PhysicsSpace::isTouching(ColliderId id, LayerMask mask) const {
  const Impl& m = *impl_;
  auto* c = m.colliderRec(id);
  if (!c || !c->sim) return false;
  for (b2Fixture* f : c->fixtures) {
    // A chain has one child per link, and each is tested with its own bounds.
    for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
      bool found = false;
      m.queryPieces(mask.value, true, m.queriesSeeTriggers(), Impl::pieceBounds(f, child),
                    [&](const Impl::QueryLeaf& leaf) {
                      if (leaf.slot == id.index || !m.accept(leaf.slot, mask)) return true;
                      found = fixturesOverlap(f, child, leaf.fixture, leaf.child);
                      // False stops the walk, so the first touching piece is enough.
                      return !found;
                    });
      if (found) return true;
    }
  }
  return false;
}

size_t PhysicsSpace::triggerPairCount() const {
  const auto& set = impl_->triggerPairs;
  // Pairs that ended since the last step stay in the set, marked dead, so the size of the set
  // would count too many.
  return static_cast<size_t>(std::count_if(set.begin(), set.end(), [](const Impl::Pair& p) { return !p.dead; }));
}

}  // namespace fq
