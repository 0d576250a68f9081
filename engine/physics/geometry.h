#pragma once
// Plain 2D geometry the physics wrapper builds on: convex hulls, ear-clipping of concave outlines,
// and an exact linear sweep of one rounded convex shape against another.
//
// The sweep exists because Box2D's own shape cast stops a polygon radius short of the surface and
// reports nothing at all for shapes that start touching; box and circle casts need the exact
// distance (movers subtract a 0.015 skin from it). Nothing here allocates except triangulate().
#include <array>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace fq::geom {

// Largest hull the sweep builds: the pairwise differences of two Box2D polygons (8 x 8).
constexpr int kMaxHull = 64;
// Shapes closer than this count as touching, not as one inside the other.
constexpr float kTouchTolerance = 1e-5f;

float signedArea(std::span<const Vec2> poly);  // > 0 for counter-clockwise
bool isConvex(std::span<const Vec2> poly);     // either winding; collinear points allowed

// Counter-clockwise convex hull of `pts` into `out`, points closer than `weld` merged. Returns the
// number of hull points (0 when out is too small for the result).
int convexHull(std::span<const Vec2> pts, std::span<Vec2> out, float weld = 1e-6f);

// Splits a simple polygon outline (either winding) into counter-clockwise triangles. False when the
// outline is not simple (crossing edges) or has fewer than three distinct points.
bool triangulate(std::span<const Vec2> poly, std::vector<std::array<Vec2, 3>>& out);

struct SweepResult {
  bool hit = false;
  bool startsInside = false;  // the shapes overlap by more than kTouchTolerance at the start
  float distance = 0;         // travel along dir until contact (0 when starting inside or touching)
  Vec2 normal;                // target surface normal at contact, pointing back at the mover
};

// Moves convex shape A (hull `a` inflated by `ra`) along unit `dir` for up to `maxDistance` and
// reports when it first touches convex shape B (`b` inflated by `rb`). A point with a radius is a
// circle; two points are a segment or capsule. Shapes that start touching hit at distance 0 only if
// the motion pushes into B.
SweepResult sweep(std::span<const Vec2> a, float ra, std::span<const Vec2> b, float rb, Vec2 dir, float maxDistance);

}  // namespace fq::geom
