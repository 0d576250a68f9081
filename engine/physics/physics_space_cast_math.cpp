// Exact tests on single shape pieces: overlap, a piece's world outline, the witness point of a sweep.
#include "engine/physics/geometry.h"
#include "engine/physics/physics_space_impl.h"

namespace fq::physics_detail {

// Answers exact geometric questions about single Box2D shape pieces, keeping no state between
// calls. For an overlap, a fixture and child index become a distance proxy with any polygon or
// edge skin removed, and b2Distance measures the gap between two proxies under their body
// transforms. For a sweep, a piece becomes plain world points plus a radius, which the box and
// witness helpers can take without touching a fixture again.
b2DistanceProxy proxyOf(const b2Fixture* f, int child) {
  b2DistanceProxy p;
  p.Set(f->GetShape(), child);
  // Box2D keeps a skin round polygons and edges for its solver; queries use the true outline.
  if (f->GetShape()->GetType() != b2Shape::e_circle) p.m_radius = 0;
  return p;
}

bool overlaps(const b2DistanceProxy& pa, const b2Transform& xa, const b2DistanceProxy& pb, const b2Transform& xb) {
  b2DistanceInput in;
  in.proxyA = pa;
  in.proxyB = pb;
  in.transformA = xa;
  in.transformB = xb;
  // Radii count here, so two circles of radius 1 with centres 2.5 apart measure 0.5, and at 1.5
  // apart they measure 0.
  in.useRadii = true;
  b2SimplexCache cache;
  // b2Distance reads the cache on entry; a zero count tells it there is no earlier simplex to
  // start from.
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  return out.distance <= geom::kTouchTolerance;
}

bool fixturesOverlap(const b2Fixture* fa, int ca, const b2Fixture* fb, int cb) {
  return overlaps(proxyOf(fa, ca), fa->GetBody()->GetTransform(), proxyOf(fb, cb), fb->GetBody()->GetTransform());
}

// The world outline of one Box2D shape piece, for the sweep.
int shapePoints(const b2Fixture* f, int child, std::array<Vec2, b2_maxPolygonVertices>& pts, float& radius) {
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
      b2EdgeShape e;
      static_cast<const b2ChainShape*>(s)->GetChildEdge(&e, child);
      pts[0] = fromB2(b2Mul(xf, e.m_vertex1));
      pts[1] = fromB2(b2Mul(xf, e.m_vertex2));
      return 2;
    }
    default:
      // No points are written for an unknown type, so a caller has to check the count before using
      // pts.
      return 0;
  }
}

// The span must hold at least one point, because the first one seeds the box. A single point (2,
// 3) with radius 0.5 gives (1.5, 2.5) to (2.5, 3.5).
b2AABB aabbOf(std::span<const Vec2> pts, float radius) {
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

Vec2 witnessOnTarget(std::span<const Vec2> caster, std::span<const Vec2> target) {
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
  // The points are already in world space. Each span may hold at most b2_maxPolygonVertices
  // points, the size of the local arrays the proxies point into.
  in.transformA.SetIdentity();
  in.transformB.SetIdentity();
  in.useRadii = false;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  return fromB2(out.pointB);
}

std::array<Vec2, 4> boxCorners(Vec2 center, Vec2 size, float angle) {
  Vec2 h = size * 0.5f;
  return {center + rotate({-h.x, -h.y}, angle), center + rotate({h.x, -h.y}, angle), center + rotate({h.x, h.y}, angle),
          center + rotate({-h.x, h.y}, angle)};
}

}  // namespace fq::physics_detail
