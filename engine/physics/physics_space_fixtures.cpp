// A collider's shape as convex pieces and Box2D fixtures, its mass share and its bounds.
#include <limits>

#include "engine/core/log.h"
#include "engine/physics/geometry.h"
#include "engine/physics/physics_space_impl.h"

namespace fq {

using namespace physics_detail;

// Turns a collider's shape into Box2D fixtures in two stages. First the outline is cut into convex
// pieces in the collider's own unscaled space; then buildFixtures scales them, moves them into the
// host body's space and creates the fixtures. Circles and chains have no pieces and are built
// straight from the record. Building and destroying both end by setting the host's mass again, and
// query proxies are added after the fixtures and removed before them. Bounds come from the same
// record, so they also work for a collider with no fixtures.
void PhysicsSpace::Impl::computePieces(ColliderRec& c) {
  c.pieceVerts.clear();
  c.pieceCounts.clear();
  auto addPiece = [&](std::span<const Vec2> pts) {
    for (Vec2 p : pts) c.pieceVerts.push_back(p);
    // Pieces lie end to end in pieceVerts and only their counts separate them: counts 3 and 4 mean
    // vertices 0 to 2 and 3 to 6.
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
        // isConvex also lets through outlines with negative signed area; these are reversed so
        // that stored convex outlines wind one way.
        if (geom::signedArea(convex) < 0) std::reverse(convex.begin(), convex.end());
      }
      if (convex.size() <= static_cast<size_t>(b2_maxPolygonVertices)) {
        addPiece(convex);
      } else {
        // A fan of pieces that share the first point, each within Box2D's vertex limit.
        for (size_t k = 1; k + 1 < convex.size(); k += b2_maxPolygonVertices - 2) {
          std::array<Vec2, b2_maxPolygonVertices> piece;
          size_t n = 0;
          piece[n++] = convex[0];
          // With a limit of 8 and 12 points, the first piece takes points 0 to 7 and the second
          // takes 0 and 7 to 11. Sharing point 7 leaves no gap between them.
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

Pose PhysicsSpace::Impl::worldPose(const ColliderRec& c) const {
  if (c.body < 0) return c.pose;
  b2Transform xf = b2Mul(bodies[c.body].body->GetTransform(), c.rel);
  // A Box2D transform holds no scale, so that comes from the stored pose.
  return Pose{fromB2(xf.p), xf.q.GetAngle() * kRad2Deg, c.pose.scale};
}

Rect PhysicsSpace::Impl::computeBounds(const ColliderRec& c) const {
  Pose pose = worldPose(c);
  float minX = std::numeric_limits<float>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
  auto add = [&](Vec2 w, float r) {
    minX = std::min(minX, w.x - r);
    minY = std::min(minY, w.y - r);
    maxX = std::max(maxX, w.x + r);
    maxY = std::max(maxY, w.y + r);
  };
  if (c.type == ShapeType::Circle) {
    // A circle stays round under uneven scale by taking the larger axis: radius 0.5 at scale (2,
    // -3) becomes 1.5. buildFixtures uses the same rule.
    add(place(pose, c.offset), c.radius * std::max(std::fabs(pose.scale.x), std::fabs(pose.scale.y)));
  } else if (c.type == ShapeType::Chain) {
    for (Vec2 p : c.points) add(place(pose, p + c.offset), 0);
  } else {
    // Piece vertices already include the offset, unlike the chain points above.
    for (Vec2 p : c.pieceVerts) add(place(pose, p), 0);
  }
  // The limits start inverted, so they are still crossed if no point was added; the result is then
  // an empty rect at the pose.
  if (minX > maxX) return Rect{pose.position.x, pose.position.y, 0, 0};
  return Rect{minX, minY, maxX - minX, maxY - minY};
}

b2Transform PhysicsSpace::Impl::relativeTransform(const ColliderRec& c, const b2Body* host) const {
  b2Transform owner(toB2(c.pose.position), b2Rot(c.pose.angle * kDeg2Rad));
  // Expresses the collider's pose in the host's frame: an unrotated host at (3, 0) and a collider
  // at (5, 1) give (2, 1).
  return b2MulT(host->GetTransform(), owner);
}

void PhysicsSpace::Impl::buildFixtures(uint32_t slot) {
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
    // The pose may have changed while the collider was out of the simulation, so a kept body is
    // moved to it first.
    c.own->SetTransform(toB2(c.pose.position), c.pose.angle * kDeg2Rad);
  }
  b2Transform rel = c.body >= 0 ? c.rel : b2Transform(b2Vec2(0, 0), b2Rot(0));
  c.builtScale = c.pose.scale;
  // Scale has to come before the transform, which can only rotate and shift.
  auto toHost = [&](Vec2 local) { return b2Mul(rel, toB2(scale(c.pose.scale, local))); };

  b2FixtureDef fd;
  fd.friction = c.friction;
  fd.restitution = c.bounciness;
  fd.density = c.trigger ? 0.0f : 1.0f;
  // The slot number leads from a fixture back to its record in the contact filter and contact
  // pass; a pointer would break when the table grows.
  fd.userData.pointer = slot;
  fd.filter = contactFilter(c);

  auto addFixture = [&](const b2Shape& shape) {
    // Box2D clones the shape, so passing one that lives on the stack is fine.
    fd.shape = &shape;
    c.fixtures.push_back(host->CreateFixture(&fd));
  };

  if (c.type == ShapeType::Circle) {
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
      b2Vec2 v = toHost(p + c.offset);
      // Box2D does not accept chain vertices that nearly coincide, so points too close to the last
      // kept one are dropped.
      if (pts.empty() || b2Distance(v, pts.back()) > kChainWeld) pts.push_back(v);
    }
    if (c.closed) {
      while (pts.size() > 1 && b2Distance(pts.front(), pts.back()) <= kChainWeld) pts.pop_back();
    }
    if (c.closed ? pts.size() >= 3 : pts.size() >= 2) {
      b2ChainShape s;
      if (c.closed) {
        s.CreateLoop(pts.data(), static_cast<int32>(pts.size()));
      } else {
        // The neighbours beyond an open chain's ends continue its end segments straight on: for
        // (0, 0) to (1, 0) they are (-1, 0) and (2, 0).
        b2Vec2 prev = pts[0] + (pts[0] - pts[1]);
        b2Vec2 next = pts.back() + (pts.back() - pts[pts.size() - 2]);
        s.CreateChain(pts.data(), static_cast<int32>(pts.size()), prev, next);
      }
      addFixture(s);
    }
  } else {
    size_t at = 0;
    for (uint8_t count : c.pieceCounts) {
      std::array<Vec2, 64> local;
      size_t n = std::min<size_t>(count, local.size());
      for (size_t i = 0; i < n; ++i) local[i] = fromB2(toHost(c.pieceVerts[at + i]));
      // Advances by the full count before the piece can be skipped, so the next one starts at its
      // own vertices.
      at += count;
      std::array<Vec2, 64> hull;
      // Scaling can mirror a piece or squash it flat, so the hull is taken again on the scaled
      // points, and what is left too small gets no fixture.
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
  // Creating a fixture with density makes Box2D recompute the body's mass, so the configured mass
  // is put back once all are added.
  if (c.body >= 0) applyMass(bodies[c.body]);
  addQueryProxies(slot);
}

// Box2D's filter bits are 16 wide and our matrix has 32 layers, so the real test is the contact
// filter below; the bits only keep triggers out of Box2D's contacts altogether.
b2Filter PhysicsSpace::Impl::contactFilter(const ColliderRec& c) {
  b2Filter f;
  f.categoryBits = c.trigger ? 0 : 1;
  f.maskBits = c.trigger ? 0 : 1;
  return f;
}

bool PhysicsSpace::Impl::MatrixFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const ColliderRec& x = impl->colliders[slotOf(a)];
  const ColliderRec& y = impl->colliders[slotOf(b)];
  return !x.trigger && !y.trigger && ((impl->matrix[impl->layerOf(x)] >> impl->layerOf(y)) & 1u);
}

void PhysicsSpace::Impl::destroyFixtures(ColliderRec& c) {
  // Query leaves point at fixtures, so they have to go before the fixtures do.
  removeQueryProxies(c);
  b2Body* host = hostBody(c);
  for (b2Fixture* f : c.fixtures) host->DestroyFixture(f);
  c.fixtures.clear();
  if (c.body >= 0) applyMass(bodies[c.body]);
}

void PhysicsSpace::Impl::rebuild(uint32_t slot) {
  ColliderRec& c = colliders[slot];
  if (!c.sim) return;
  destroyFixtures(c);
  buildFixtures(slot);
}

void PhysicsSpace::Impl::applyMass(BodyRec& b) {
  if (b.type != BodyType::Dynamic || !b.body) return;
  // Recomputes from the fixtures alone, so that the ratio below does not start from the mass set
  // last time.
  b.body->ResetMassData();
  b2MassData md;
  b.body->GetMassData(&md);
  if (md.mass > 0) {
    // Inertia scales with mass: fixtures weighing 4 on a body set to 2 give k = 0.5 and half the
    // inertia.
    float k = b.mass / md.mass;
    md.I *= k;
    md.mass = b.mass;
  } else {
    md.mass = b.mass;
    md.center.SetZero();
    // With only triggers or chains there is no mass to scale. The body still needs some inertia,
    // since Box2D does not let torque turn a body that has none.
    md.I = b.mass * 0.5f;
  }
  b.body->SetMassData(&md);
}

// Gives the bounds a shape would have at a pose without creating a collider. It works on the raw
// definition, so offsets are added and signs of sizes dropped here, and polygons use their outline
// instead of pieces.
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
  if (minX > maxX) return Rect{pose.position.x, pose.position.y, 0, 0};
  return Rect{minX, minY, maxX - minX, maxY - minY};
}

}  // namespace fq
