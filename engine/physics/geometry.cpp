/*
 * Builds convex hulls, cuts concave outlines into triangles, and sweeps one rounded convex shape
 * against another. sweep() forms every pairwise point difference of the two shapes, lets
 * convexHull() wrap them, and casts a ray from the origin at the result. Its edge normals rely on
 * the counter-clockwise order convexHull() returns. triangulate() uses signedArea() to bring its
 * outline to that same winding before it cuts ears. No state is kept between calls.
 */
#include "engine/physics/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fq::geom {

namespace {

// Sizes the stack arrays in convexHull(). It must stay at least kMaxHull, since sweep() passes in
// up to that many differences.
constexpr int kMaxHullInput = 256;

// Points to the right of p->q, which is outside only for counter-clockwise outlines: (0,0)->(1,0)
// gives (0,-1).
Vec2 outwardNormal(Vec2 p, Vec2 q) { return Vec2{q.y - p.y, p.x - q.x}.normalized(); }

Vec2 closestOnSegment(Vec2 p, Vec2 q, Vec2 x) {
  Vec2 e = q - p;
  float ee = dot(e, e);
  // Both ends coincide, so the division below would be by zero.
  if (ee <= 0) return p;
  float s = std::clamp(dot(x - p, e) / ee, 0.0f, 1.0f);
  return p + e * s;
}

}  // namespace

float signedArea(std::span<const Vec2> poly) {
  float a = 0;
  // Shoelace sum; the modulo closes the outline from the last point to the first.
  for (size_t i = 0, n = poly.size(); i < n; ++i) a += cross(poly[i], poly[(i + 1) % n]);
  return a * 0.5f;
}

bool isConvex(std::span<const Vec2> poly) {
  size_t n = poly.size();
  if (n < 3) return false;
  int sign = 0;
  for (size_t i = 0; i < n; ++i) {
    float c = cross(poly[(i + 1) % n] - poly[i], poly[(i + 2) % n] - poly[(i + 1) % n]);
    // A collinear corner has no turn direction, so it must not count as a change of sign.
    if (std::fabs(c) < 1e-9f) continue;
    int s = c > 0 ? 1 : -1;
    if (sign == 0)
      sign = s;
    else if (s != sign)
      return false;
  }
  return sign != 0;
}

// Monotone chain: sort, weld, then build the lower and the upper chain. Input that is empty or too
// large gives 0, like an output that is too small.
int convexHull(std::span<const Vec2> pts, std::span<Vec2> out, float weld) {
  if (pts.empty() || pts.size() > static_cast<size_t>(kMaxHullInput)) return 0;
  std::array<Vec2, kMaxHullInput> p;
  int n = 0;
  for (Vec2 v : pts) p[n++] = v;
  std::sort(p.begin(), p.begin() + n, [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Weld near-duplicates (after sorting, duplicates need not be neighbours in y, so test all kept).
  int m = 0;
  // Compacts in place; m never passes i, so no unread point is overwritten.
  for (int i = 0; i < n; ++i) {
    bool dup = false;
    for (int j = 0; j < m && !dup; ++j) dup = (p[i] - p[j]).sqrLength() <= weld * weld;
    if (!dup) p[m++] = p[i];
  }
  if (m == 1) {
    if (out.empty()) return 0;
    out[0] = p[0];
    return 1;
  }
  std::array<Vec2, 2 * kMaxHullInput + 1> h;
  int k = 0;
  for (int i = 0; i < m; ++i) {
    while (k >= 2 && cross(h[k - 1] - h[k - 2], p[i] - h[k - 2]) <= 0) --k;
    h[k++] = p[i];
  }
  // Walks back for the upper chain. t stops the pops from eating into the finished lower chain.
  for (int i = m - 2, t = k + 1; i >= 0; --i) {
    while (k >= t && cross(h[k - 1] - h[k - 2], p[i] - h[k - 2]) <= 0) --k;
    h[k++] = p[i];
  }
  // The upper chain ends on the starting point again. A unit square leaves k at 5, so 4 points
  // count.
  int count = k - 1;
  if (count > static_cast<int>(out.size())) return 0;
  std::copy(h.begin(), h.begin() + count, out.begin());
  return count;
}

bool triangulate(std::span<const Vec2> poly, std::vector<std::array<Vec2, 3>>& out) {
  std::vector<Vec2> pts;
  for (Vec2 v : poly)
    if (pts.empty() || (v - pts.back()).sqrLength() > 1e-12f) pts.push_back(v);
  while (pts.size() > 1 && (pts.front() - pts.back()).sqrLength() <= 1e-12f) pts.pop_back();
  if (pts.size() < 3) return false;
  if (signedArea(pts) < 0) std::reverse(pts.begin(), pts.end());

  // The outline still to be cut, as indices into pts; clipping an ear erases one entry.
  std::vector<int> idx(pts.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
  size_t guard = 0;
  while (idx.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size() && !clipped; ++i) {
      size_t n = idx.size();
      Vec2 a = pts[idx[(i + n - 1) % n]], b = pts[idx[i]], c = pts[idx[(i + 1) % n]];
      float turn = cross(b - a, c - b);
      if (std::fabs(turn) < 1e-9f) {  // collinear: drop the middle point, no triangle
        idx.erase(idx.begin() + static_cast<long>(i));
        clipped = true;
        break;
      }
      if (turn < 0) continue;  // reflex
      bool empty = true;
      for (size_t j = 0; j < n && empty; ++j) {
        Vec2 p = pts[idx[j]];
        // Compared by value, so another vertex lying exactly on a corner does not block the ear.
        if (p == a || p == b || p == c) continue;
        empty = !(cross(b - a, p - a) >= 0 && cross(c - b, p - b) >= 0 && cross(a - c, p - c) >= 0);
      }
      if (!empty) continue;
      out.push_back({a, b, c});
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
    }
    // A full pass without an ear means the outline cannot be cut further. Triangles already
    // appended stay in out.
    if (!clipped || ++guard > 4 * pts.size()) return false;
  }
  Vec2 a = pts[idx[0]], b = pts[idx[1]], c = pts[idx[2]];
  if (std::fabs(cross(b - a, c - b)) >= 1e-9f) out.push_back({a, b, c});
  return !out.empty();
}

SweepResult sweep(std::span<const Vec2> a, float ra, std::span<const Vec2> b, float rb, Vec2 dir, float maxDistance) {
  SweepResult r;
  if (a.empty() || b.empty() || a.size() * b.size() > static_cast<size_t>(kMaxHull)) return r;
  // A moved by t*dir touches B exactly when t*dir lies on the boundary of B - A (inflated by the
  // radii), so the sweep is a ray from the origin against that one convex shape.
  std::array<Vec2, kMaxHull> diff;
  int n = 0;
  for (Vec2 q : b)
    for (Vec2 p : a) diff[n++] = q - p;
  std::array<Vec2, kMaxHull> h;
  int count = convexHull(std::span<const Vec2>(diff.data(), n), h, 1e-7f);
  if (count == 0) return r;
  float radius = std::max(ra + rb, 0.0f);
  // A lone point or segment has no area, and the corner test below is skipped at radius zero. The
  // tiny radius gives the ray something to hit.
  if (count < 3) radius = std::max(radius, 1e-6f);

  // Signed distance from the origin to the core hull, and the normal there.
  float dist;
  Vec2 nearNormal;
  bool insideCore = count >= 3;
  float minNum = std::numeric_limits<float>::infinity();
  int minEdge = 0;
  if (count >= 3) {
    for (int i = 0; i < count; ++i) {
      // Distance from the origin to this edge's line, positive on the inner side. The origin is
      // inside when no edge is negative, and the smallest value marks the nearest edge.
      float num = dot(outwardNormal(h[i], h[(i + 1) % count]), h[i]);
      if (num < 0) insideCore = false;
      if (num < minNum) {
        minNum = num;
        minEdge = i;
      }
    }
  }
  if (insideCore) {
    dist = -minNum;
    nearNormal = outwardNormal(h[minEdge], h[(minEdge + 1) % count]);
  } else {
    dist = std::numeric_limits<float>::infinity();
    for (int i = 0; i < (count == 1 ? 1 : count); ++i) {
      Vec2 c = count == 1 ? h[0] : closestOnSegment(h[i], h[(i + 1) % count], Vec2{});
      float d = c.length();
      if (d < dist) {
        dist = d;
        // With the origin on the boundary there is no direction to normalise, so the edge normal
        // stands in; a single point has none and gives zero.
        nearNormal = d > 1e-12f ? (Vec2{} - c) / d : (count >= 2 ? outwardNormal(h[i], h[(i + 1) % count]) : Vec2{});
      }
    }
  }
  float gap = dist - radius;
  // Real overlap: distance stays 0 and the normal just opposes the motion.
  if (gap < -kTouchTolerance) {
    r.hit = true;
    r.startsInside = true;
    r.normal = -dir;
    return r;
  }
  if (gap <= kTouchTolerance) {
    // Touching shapes block only motion into the surface. With normal (0,1), moving along (1,0)
    // gives 0 and passes, while (0,-1) gives -1 and hits.
    if (dot(dir, nearNormal) < 0) {
      r.hit = true;
      r.normal = nearNormal;
    }
    return r;
  }

  float best = std::numeric_limits<float>::infinity();
  Vec2 bestNormal;
  if (count >= 2) {
    for (int i = 0; i < count; ++i) {
      Vec2 p = h[i], q = h[(i + 1) % count];
      Vec2 nrm = outwardNormal(p, q);
      float den = dot(nrm, dir);
      if (den >= 0) continue;
      // Where the ray crosses the edge line pushed out by radius. With dot(nrm, p) = -3, radius
      // 0.5 and den = -1, t is 2.5.
      float t = (dot(nrm, p) + radius) / den;
      if (t < 0 || t >= best) continue;
      Vec2 e = q - p;
      float s = dot(dir * t - (p + nrm * radius), e) / dot(e, e);
      // The slack keeps a ray through the joint between an edge and its corner circle from missing
      // both.
      if (s < -1e-6f || s > 1 + 1e-6f) continue;
      best = t;
      bestNormal = nrm;
    }
  }
  // Rounded corners are circles around the hull points. With unit dir, a corner at (3,0), radius 1
  // and dir (1,0), bb is -3, c is 8, disc is 1 and t is 2.
  if (radius > 0) {
    for (int i = 0; i < count; ++i) {
      Vec2 m = Vec2{} - h[i];
      float bb = dot(m, dir), c = dot(m, m) - radius * radius;
      // Outside this circle and moving away from it.
      if (c > 0 && bb > 0) continue;
      float disc = bb * bb - c;
      if (disc < 0) continue;
      float t = -bb - std::sqrt(disc);
      if (t < 0 || t >= best) continue;
      best = t;
      bestNormal = (dir * t - h[i]).normalized();
    }
  }
  if (best <= maxDistance) {
    r.hit = true;
    r.distance = best;
    r.normal = bestNormal;
  }
  return r;
}

}  // namespace fq::geom
