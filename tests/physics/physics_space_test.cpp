/*
 * Pins down what PhysicsSpace promises its callers: rays, casts and overlap queries first, then
 * colliders and bodies, then trigger and collision events, and last that a repeated run gives the
 * same result. Query tests mostly walk a table of cases against one space. Event tests attach a
 * Recorder as listener, step the space and usually compare the drained log as exact text, so
 * callback order is part of the contract. A pose set between steps shows up in trigger events at
 * the next step, whereas disabling or destroying a collider delivers its exits inside the call.
 */
#include "engine/physics/physics_space.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace fq {
namespace {

// Absolute tolerance, in world units, for results that go through float arithmetic. Distances of
// exactly zero are compared with EXPECT_EQ instead.
constexpr float kTol = 1e-4f;
constexpr int kGround = 8, kEnemy = 10, kPlayer = 11;

// Size is the full width and height: centre (3,1) with size (2,2) covers x 2 to 4 and y 0 to 2.
// With no body set the collider stands still as level geometry. The pose is in world space even on
// a body, so tests that attach one repeat the body's position here.
ColliderDef box(Vec2 center, Vec2 size, int layer = kGround) {
  ColliderDef d;
  d.shape.type = ShapeType::Box;
  d.shape.size = size;
  d.pose.position = center;
  d.layer = layer;
  return d;
}

ColliderDef circle(Vec2 center, float r, int layer = kGround) {
  ColliderDef d;
  d.shape.type = ShapeType::Circle;
  d.shape.radius = r;
  d.pose.position = center;
  d.layer = layer;
  return d;
}

// The pose keeps its default, so the points are given directly in world coordinates.
ColliderDef polygon(const std::vector<Vec2>& pts, int layer = kGround) {
  ColliderDef d;
  d.shape.type = ShapeType::Polygon;
  d.shape.points = pts;
  d.layer = layer;
  return d;
}

void expectNear(Vec2 a, Vec2 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, kTol) << what;
  EXPECT_NEAR(a.y, b.y, kTol) << what;
}

// --------------------------------------------------------------------------------------------
// Rays

TEST(PhysicsRay, AgainstABox) {
  PhysicsSpace s;
  // Box from (2,0) to (4,2).
  s.createCollider(box({3, 1}, {2, 2}));
  // Length is in world units whatever the direction's size: {0,-7} from y = 5 still reports 3, the
  // way down to the top at y = 2. A start inside reports distance 0, the origin as the point and a
  // normal opposite to the ray. At x = 1000 adding 1e-30 to a float changes nothing, so that ray
  // has no extent and must miss, as must a zero direction or a NaN origin.
  struct Case {
    const char* name;
    Vec2 origin, dir;
    float length;
    bool hit;
    float distance;
    Vec2 normal, point;
  } cases[] = {
      {"from the left", {0, 1}, {1, 0}, 10, true, 2, {-1, 0}, {2, 1}},
      {"from above", {3, 5}, {0, -1}, 10, true, 3, {0, 1}, {3, 2}},
      {"unnormalised direction", {3, 5}, {0, -7}, 10, true, 3, {0, 1}, {3, 2}},
      {"too short", {0, 1}, {1, 0}, 1.5f, false, 0, {}, {}},
      {"unlimited length", {-100, 1}, {1, 0}, INFINITY, true, 102, {-1, 0}, {2, 1}},
      {"passes over", {0, 2.5f}, {1, 0}, 10, false, 0, {}, {}},
      {"pointing away", {0, 1}, {-1, 0}, 10, false, 0, {}, {}},
      {"starts inside", {3, 1}, {1, 0}, 10, true, 0, {-1, 0}, {3, 1}},
      {"zero length, inside", {3, 1}, {1, 0}, 0, true, 0, {-1, 0}, {3, 1}},
      {"shorter than a float step, outside", {1000, 1}, {1, 0}, 1e-30f, false, 0, {}, {}},
      {"no direction, outside", {0, 1}, {0, 0}, 10, false, 0, {}, {}},
      {"not a number", {NAN, 1}, {1, 0}, 10, false, 0, {}, {}},
  };
  for (const Case& c : cases) {
    RayHit h = s.raycast(c.origin, c.dir, c.length, LayerMask::all());
    ASSERT_EQ(h.hit, c.hit) << c.name;
    if (!c.hit) continue;
    EXPECT_NEAR(h.distance, c.distance, kTol) << c.name;
    expectNear(h.normal, c.normal, c.name);
    expectNear(h.point, c.point, c.name);
    // The fraction is distance over length, 2 / 10 = 0.2 for the first case. Zero length would
    // make the expected value 0 / 0, and infinity has no useful fraction, so both are left out.
    if (std::isfinite(c.length) && c.length > 0) {
      EXPECT_NEAR(h.fraction, c.distance / c.length, kTol) << c.name;
    }
  }
}

TEST(PhysicsRay, AgainstAThirtyDegreeRamp) {
  PhysicsSpace s;
  const float t30 = std::tan(30 * kDeg2Rad);
  std::vector<Vec2> ramp{{0, 0}, {10, 0}, {10, 10 * t30}};
  s.createCollider(polygon(ramp));
  // The slope runs along (cos 30, sin 30), and turning that a quarter left gives this unit normal.
  // With t30 about 0.577 the surface is 2.887 high at x = 5, so the ray from y = 10 travels 7.113.
  // At height 1 the surface lies at x = 1.732, which is 2.732 from the start at x = -1.
  const Vec2 slopeNormal{-0.5f, std::sqrt(3.0f) / 2};
  struct Case {
    const char* name;
    Vec2 origin, dir;
    float distance;
    Vec2 point;
  } cases[] = {
      {"straight down", {5, 10}, {0, -1}, 10 - 5 * t30, {5, 5 * t30}},
      {"sideways into the slope", {-1, 1}, {1, 0}, 1 + 1 / t30, {1 / t30, 1}},
      {"along the slope's normal", Vec2{5, 5 * t30} + slopeNormal * 2, -slopeNormal, 2, {5, 5 * t30}},
  };
  for (const Case& c : cases) {
    RayHit h = s.raycast(c.origin, c.dir, 20, LayerMask::all());
    ASSERT_TRUE(h.hit) << c.name;
    EXPECT_NEAR(h.distance, c.distance, kTol) << c.name;
    expectNear(h.normal, slopeNormal, c.name);
    expectNear(h.point, c.point, c.name);
    // The mover's slope angle: between the normal and world up.
    EXPECT_NEAR(angleBetween(h.normal, Vec2::up()), 30, 1e-2f) << c.name;
  }
}

TEST(PhysicsRay, StartInsideFollowsTheSetting) {
  PhysicsSpace s;
  s.createCollider(box({0, 0}, {2, 2}));
  s.createCollider(box({5, 0}, {2, 2}));
  RayHit inside = s.raycast({0, 0}, {1, 0}, 10, LayerMask::all());
  EXPECT_TRUE(inside.hit);
  EXPECT_EQ(inside.distance, 0);
  // The setting is read at query time, so changing it affects colliders that already exist. The
  // second box starts at x = 4, hence the distance below.
  s.settings().queriesStartInColliders = false;
  RayHit past = s.raycast({0, 0}, {1, 0}, 10, LayerMask::all());
  ASSERT_TRUE(past.hit);
  EXPECT_NEAR(past.distance, 4, kTol);  // the box it started in is not reported, the next one is
}

TEST(PhysicsRay, MaskAndTriggerFiltering) {
  PhysicsSpace s;
  ColliderId enemy = s.createCollider(box({2, 0}, {1, 1}, kEnemy));
  ColliderId ground = s.createCollider(box({4, 0}, {1, 1}, kGround));
  ColliderDef zone = box({1, 0}, {0.5f, 0.5f}, kGround);
  zone.isTrigger = true;
  ColliderId trigger = s.createCollider(zone);
  // Along the ray the trigger begins at x = 0.75, the enemy at 1.5 and the ground at 3.5, so each
  // filter uncovers the next one. The trigger shares the ground's layer, which is why the
  // ground-only case must also turn triggers off. A miss leaves the default ColliderId.
  struct Case {
    const char* name;
    LayerMask mask;
    bool hitTriggers;
    ColliderId expect;
  } cases[] = {
      {"everything", LayerMask::all(), true, trigger},          {"triggers off", LayerMask::all(), false, enemy},
      {"ground only", LayerMask::bit(kGround), false, ground},  {"enemy only", LayerMask::bit(kEnemy), true, enemy},
      {"nothing", LayerMask::bit(kPlayer), true, ColliderId{}},
  };
  for (const Case& c : cases) {
    s.settings().queriesHitTriggers = c.hitTriggers;
    RayHit h = s.raycast({0, 0}, {1, 0}, 10, c.mask);
    EXPECT_EQ(h.colliderId, c.expect) << c.name;
  }
}

TEST(PhysicsRay, RaycastAllIsNearestFirstOncePerCollider) {
  PhysicsSpace s;
  // Made out of distance order on purpose; the L-shaped polygon is several Box2D pieces.
  ColliderId far = s.createCollider(box({9, 0}, {1, 2}));
  ColliderId near = s.createCollider(box({3, 0}, {1, 1}));
  // A strip from y = -1 to -0.5 with a column on its right from x = 6.5 to 7. At y = -0.75 the ray
  // passes under the near box and enters the strip at 5; at y = 0 it meets the near box first and
  // the column at 6.5.
  std::vector<Vec2> ell{{5, -1}, {7, -1}, {7, 1}, {6.5f, 1}, {6.5f, -0.5f}, {5, -0.5f}};
  ColliderDef lDef = polygon(ell);
  ColliderId mid = s.createCollider(lDef);
  // Guards the premise: with a single piece, the once-per-collider check would prove nothing.
  ASSERT_GT(s.shapeCount(mid), 1);

  std::array<RayHit, 8> buf;
  // Along y = -0.75 the ray enters the L at x=5 and crosses several of its pieces.
  int n = s.raycastAll({0, -0.75f}, {1, 0}, 20, LayerMask::all(), buf);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(buf[0].colliderId, mid);
  EXPECT_NEAR(buf[0].distance, 5, kTol);
  EXPECT_EQ(buf[1].colliderId, far);

  n = s.raycastAll({0, 0}, {1, 0}, 20, LayerMask::all(), buf);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(buf[0].colliderId, near);
  EXPECT_EQ(buf[1].colliderId, mid);
  EXPECT_NEAR(buf[1].distance, 6.5f, kTol);
  EXPECT_EQ(buf[2].colliderId, far);

  // The buffer's size caps the result. Stopping as soon as two hits were found could keep the far
  // box, which was created first.
  std::array<RayHit, 2> small;
  n = s.raycastAll({0, 0}, {1, 0}, 20, LayerMask::all(), small);
  ASSERT_EQ(n, 2);  // the nearest two are kept, whatever order Box2D found them in
  EXPECT_EQ(small[0].colliderId, near);
  EXPECT_EQ(small[1].colliderId, mid);
}

TEST(PhysicsRay, EdgeChainsAreHitFromBothSidesAndHaveNoInside) {
  PhysicsSpace s;
  std::vector<Vec2> square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  ColliderDef d;
  d.shape.type = ShapeType::Chain;
  d.shape.points = square;
  // Closing adds the edge from (0,4) back to (0,0). That is the very edge the ray from outside
  // hits, so without it this ray would run on to x = 4.
  d.shape.closed = true;
  s.createCollider(d);
  RayHit fromOutside = s.raycast({-1, 2}, {1, 0}, 10, LayerMask::all());
  ASSERT_TRUE(fromOutside.hit);
  EXPECT_NEAR(fromOutside.distance, 1, kTol);
  expectNear(fromOutside.normal, {-1, 0}, "outside");
  RayHit fromInside = s.raycast({2, 2}, {1, 0}, 10, LayerMask::all());
  ASSERT_TRUE(fromInside.hit);
  EXPECT_NEAR(fromInside.distance, 2, kTol);
  // The edge at x = 4 answers with a normal pointing back at the ray. A solid box would have +1 as
  // the outward normal on that side.
  expectNear(fromInside.normal, {-1, 0}, "inside faces the ray");
  EXPECT_FALSE(s.overlapPoint({2, 2}, LayerMask::all()).hit);
}

// --------------------------------------------------------------------------------------------
// Casts and overlaps

TEST(PhysicsCast, BoxAndCircleStopAtTheSurface) {
  PhysicsSpace s;
  s.createCollider(box({6, 0}, {2, 10}));   // wall, face at x = 5
  s.createCollider(box({0, -1}, {20, 1}));  // floor, top at y = -0.5
  const float t30 = std::tan(30 * kDeg2Rad);
  std::vector<Vec2> ramp{{-10, -0.5f}, {-4, -0.5f}, {-10, -0.5f + 6 * t30}};
  s.createCollider(polygon(ramp));
  // The moving shapes reach 0.5 from their centre, so the wall at 5 stops them after 4.5 and the
  // floor at -0.5 after 2 from y = 2. Touching alone is no hit: a resting box may slide or lift,
  // and only a push into the floor reports 0. On the ramp the surface at x = -7 is at -0.5 + 3 *
  // t30 and the circle's centre stays 0.5 / cos 30 above it, which leaves about 2.191 of travel.
  struct Case {
    const char* name;
    bool isBox;
    Vec2 center;
    Vec2 dir;
    float distance;
    bool hit;
    float expect;
    Vec2 normal;
  } cases[] = {
      {"box to the wall", true, {0, 2}, {1, 0}, 20, true, 4.5f, {-1, 0}},
      {"circle to the wall", false, {0, 2}, {1, 0}, 20, true, 4.5f, {-1, 0}},
      {"box short of the wall", true, {0, 2}, {1, 0}, 4, false, 0, {}},
      {"box down to the floor", true, {0, 2}, {0, -1}, 20, true, 2, {0, 1}},
      {"circle down to the floor", false, {0, 2}, {0, -1}, 20, true, 2, {0, 1}},
      {"box resting on the floor slides freely", true, {0, 0}, {1, 0}, 1, false, 0, {}},
      {"box resting on the floor pushes into it", true, {0, 0}, {0, -1}, 1, true, 0, {0, 1}},
      {"box resting on the floor lifts off", true, {0, 0}, {0, 1}, 1, false, 0, {}},
      {"circle onto the ramp",
       false,
       {-7, 4},
       {0, -1},
       20,
       true,
       4.5f - 3 * t30 - 0.5f / std::cos(30 * kDeg2Rad),
       {0.5f, std::sqrt(3.0f) / 2}},
  };
  for (const Case& c : cases) {
    RayHit h = c.isBox ? s.boxCast(c.center, {1, 1}, 0, c.dir, c.distance, LayerMask::all())
                       : s.circleCast(c.center, 0.5f, c.dir, c.distance, LayerMask::all());
    ASSERT_EQ(h.hit, c.hit) << c.name;
    if (!c.hit) continue;
    EXPECT_NEAR(h.distance, c.expect, kTol) << c.name;
    expectNear(h.normal, c.normal, c.name);
    // The centroid is where the shape's centre stops, (4.5, 2) for the box at the wall, and not
    // the contact point. Multiplying by dir works because each direction in the table has unit
    // length.
    expectNear(h.centroid, c.center + c.dir * c.expect, c.name);
  }
  // The contact point lies on the wall's face.
  RayHit wall = s.boxCast({0, 2}, {1, 1}, 0, {1, 0}, 20, LayerMask::all());
  // The box's whole side meets the wall flat, so a contact anywhere from y = 1.5 to 2.5 is right
  // and only x is fixed.
  EXPECT_NEAR(wall.point.x, 5, kTol);
  EXPECT_GE(wall.point.y, 1.5f - kTol);
  EXPECT_LE(wall.point.y, 2.5f + kTol);
}

TEST(PhysicsCast, StartingInsideReportsDistanceZero) {
  PhysicsSpace s;
  ColliderId b = s.createCollider(box({0, 0}, {2, 2}));
  RayHit h = s.boxCast({0.5f, 0}, {1, 1}, 0, {1, 0}, 5, LayerMask::all());
  ASSERT_TRUE(h.hit);
  EXPECT_EQ(h.colliderId, b);
  EXPECT_EQ(h.distance, 0);
  expectNear(h.normal, {-1, 0}, "opposite the cast");
  // The setting governs casts as well as rays. The small circle lies wholly inside the only
  // collider, so ignoring that one leaves nothing to hit.
  s.settings().queriesStartInColliders = false;
  EXPECT_FALSE(s.circleCast({0.5f, 0}, 0.25f, {1, 0}, 5, LayerMask::all()).hit);
}

TEST(PhysicsOverlap, ShapesAndOrder) {
  PhysicsSpace s;
  ColliderId a = s.createCollider(box({0, 0}, {2, 2}));        // [-1,1]^2
  ColliderId b = s.createCollider(circle({3, 0}, 1, kEnemy));  // centre (3,0), r 1
  ColliderId c = s.createCollider(box({-3, 0}, {2, 2}));       // [-4,-2]x[-1,1]
  // Results come in creation order, not by distance or position: the 6.5 wide box reaches from
  // -3.25 to 3.25 and lists a, b, c. The box at 1.5 covers 1 to 2 and only touches a and b at its
  // edges, which counts. The point (3.9, 0.9) is within the circle's bounding square but about
  // 1.27 from its centre, so a test of bounds alone would wrongly report it.
  struct Case {
    const char* name;
    int kind;  // 0 box, 1 circle, 2 point
    Vec2 center;
    float extent;  // box side, circle radius
    LayerMask mask;
    std::vector<ColliderId> expect;
  } cases[] = {
      {"box over the middle", 0, {0, 0}, 1, LayerMask::all(), {a}},
      {"wide box, creation order", 0, {0, 0}, 6.5f, LayerMask::all(), {a, b, c}},
      {"touching edges count", 0, {1.5f, 0}, 1, LayerMask::all(), {a, b}},
      {"box in the gap", 0, {-1.5f, 3}, 0.5f, LayerMask::all(), {}},
      {"circle reaching two", 1, {1.5f, 0}, 0.6f, LayerMask::all(), {a, b}},
      {"circle masked to the enemy", 1, {1.5f, 0}, 0.6f, LayerMask::bit(kEnemy), {b}},
      {"point inside the circle", 2, {3.5f, 0.5f}, 0, LayerMask::all(), {b}},
      {"point in a corner gap", 2, {3.9f, 0.9f}, 0, LayerMask::all(), {}},
  };
  for (const Case& k : cases) {
    std::array<OverlapHit, 8> buf;
    int n = k.kind == 0   ? s.overlapBoxAll(k.center, {k.extent, k.extent}, 0, k.mask, buf)
            : k.kind == 1 ? s.overlapCircleAll(k.center, k.extent, k.mask, buf)
                          : s.overlapPointAll(k.center, k.mask, buf);
    ASSERT_EQ(n, static_cast<int>(k.expect.size())) << k.name;
    for (int i = 0; i < n; ++i) EXPECT_EQ(buf[i].colliderId, k.expect[i]) << k.name << " #" << i;
    // The single-result calls must agree with the first entry of the list, and report no hit when
    // the list is empty.
    OverlapHit one = k.kind == 0   ? s.overlapBox(k.center, {k.extent, k.extent}, 0, k.mask)
                     : k.kind == 1 ? s.overlapCircle(k.center, k.extent, k.mask)
                                   : s.overlapPoint(k.center, k.mask);
    EXPECT_EQ(one.hit, !k.expect.empty()) << k.name;
    if (one.hit) {
      EXPECT_EQ(one.colliderId, k.expect.front()) << k.name;
    }
  }
}

TEST(PhysicsCollider, BoundsFollowShapeAndPoseEvenWhileDisabled) {
  PhysicsSpace s;
  ColliderDef d = box({1, 1}, {2, 1});
  d.shape.offset = {1, 0};
  d.enabled = false;
  ColliderId id = s.createCollider(d);
  // A disabled collider has no Box2D shapes, so its bounds have to come from the stored shape and
  // pose. The offset moves the centre to (2,1), giving x 1 to 3 and y 0.5 to 1.5.
  EXPECT_EQ(s.shapeCount(id), 0);
  EXPECT_EQ(s.bounds(id), (Rect{1, 0.5f, 2, 1}));
  // Scale applies to offset and size alike: the centre goes to 1 - 1 = 0, the height doubles to 2,
  // and the width must stay positive although the x scale is negative.
  s.setPose(id, Pose{{1, 1}, 0, {-1, 2}});  // facing left: the offset mirrors
  Rect r = s.bounds(id);
  EXPECT_NEAR(r.x, -1, kTol);
  EXPECT_NEAR(r.y, 0, kTol);
  EXPECT_NEAR(r.w, 2, kTol);
  EXPECT_NEAR(r.h, 2, kTol);
  // Changes made while disabled must be kept, because enabling further down builds the shapes from
  // them.
  s.setBox(id, {4, 1}, {0, 0});
  EXPECT_NEAR(s.bounds(id).w, 4, kTol);
  EXPECT_FALSE(s.raycast({-5, 1}, {1, 0}, 10, LayerMask::all()).hit);
  s.setEnabled(id, true);
  RayHit h = s.raycast({-5, 1}, {1, 0}, 10, LayerMask::all());
  ASSERT_TRUE(h.hit);
  EXPECT_NEAR(h.distance, 4, kTol);  // box of width 4 (scale -1) around x = 1
}

TEST(PhysicsCollider, DegenerateShapesAreSafe) {
  PhysicsSpace s;
  std::vector<Vec2> line{{0, 0}, {1, 0}, {2, 0}};
  std::vector<Vec2> bowtie{{0, 0}, {2, 2}, {2, 0}, {0, 2}};
  std::vector<Vec2> dup{{0, 0}, {0, 0}};
  ColliderId flat = s.createCollider(polygon(line));
  ColliderId zero = s.createCollider(box({0, 0}, {0, 0}));
  ColliderId crossed = s.createCollider(polygon(bowtie));
  ColliderDef chain;
  chain.shape.type = ShapeType::Chain;
  chain.shape.points = dup;
  ColliderId shortChain = s.createCollider(chain);
  // Collinear points, a box of no size and a chain of coinciding points enclose or span nothing,
  // so they get no shapes. The ids are still accepted by later calls.
  EXPECT_EQ(s.shapeCount(flat), 0);
  EXPECT_EQ(s.shapeCount(zero), 0);
  EXPECT_EQ(s.shapeCount(shortChain), 0);
  EXPECT_GE(s.shapeCount(crossed), 1);  // falls back to its hull
  // Stepping checks that colliders without shapes do not upset the simulation.
  s.step(0.02f);
}

// --------------------------------------------------------------------------------------------
// Bodies

TEST(PhysicsBody, GravityScale) {
  for (float scale : {1.0f, 0.0f, -1.0f}) {
    PhysicsSpace s;
    BodyDef bd;
    bd.position = {0, 10};
    bd.gravityScale = scale;
    BodyId b = s.createBody(bd);
    ColliderDef c = box({0, 10}, {1, 1});
    c.body = b;
    s.createCollider(c);
    // Fifty steps of 0.02 make one second, so the speed equals gravity times the scale. The body
    // moves about 5 units in that time, well past the 4 asked for below.
    for (int i = 0; i < 50; ++i) s.step(0.02f);
    EXPECT_NEAR(s.velocity(b).y, -9.81f * scale, 1e-3f) << "scale " << scale;
    float y = s.bodyPosition(b).y;
    if (scale > 0)
      EXPECT_LT(y, 10 - 4);
    else if (scale < 0)
      EXPECT_GT(y, 10 + 4);
    else
      EXPECT_FLOAT_EQ(y, 10);
  }
}

TEST(PhysicsBody, ForceActsForOneStepImpulseAtOnce) {
  PhysicsSpace s;
  s.setGravity({0, 0});
  BodyDef bd;
  bd.mass = 2;
  BodyId b = s.createBody(bd);
  ColliderDef c = box({0, 0}, {3, 1});  // the collider's size does not change the mass
  c.body = b;
  s.createCollider(c);
  EXPECT_FLOAT_EQ(s.mass(b), 2);

  s.addForce(b, {10, 0});
  EXPECT_FLOAT_EQ(s.velocity(b).x, 0);  // nothing until the step
  s.step(0.02f);
  // The speed gained is force times step over mass: 10 * 0.02 / 2 = 0.1. The impulse further down
  // skips the step length and gives 10 / 2 = 5 at once.
  EXPECT_NEAR(s.velocity(b).x, 10 * 0.02f / 2, 1e-5f);
  s.step(0.02f);
  EXPECT_NEAR(s.velocity(b).x, 0.1f, 1e-5f);  // the force was used up

  s.setVelocity(b, {});
  s.addImpulse(b, {10, 0});
  EXPECT_NEAR(s.velocity(b).x, 5, 1e-5f);
}

TEST(PhysicsBody, FrozenAxesAndKinematicSwitch) {
  PhysicsSpace s;
  BodyDef bd;
  bd.position = {0, 5};
  bd.velocity = {3, 0};
  bd.freezeX = true;
  BodyId b = s.createBody(bd);
  for (int i = 0; i < 10; ++i) s.step(0.02f);
  EXPECT_FLOAT_EQ(s.bodyPosition(b).x, 0);
  EXPECT_LT(s.bodyPosition(b).y, 5);

  // The order matters: x must be released before the body can move along it, and the fall so far
  // has left a downward speed that setVelocity overwrites. Ten steps at speed 1 then cover 0.2.
  s.setFreeze(b, false, false, false);
  s.setBodyType(b, BodyType::Kinematic);
  s.setVelocity(b, {1, 0});
  Vec2 before = s.bodyPosition(b);
  for (int i = 0; i < 10; ++i) s.step(0.02f);
  EXPECT_NEAR(s.bodyPosition(b).x, before.x + 0.2f, 1e-4f);
  EXPECT_NEAR(s.bodyPosition(b).y, before.y, 1e-5f);  // no gravity on a kinematic body
  s.setBodyType(b, BodyType::Dynamic);
  s.step(0.02f);
  EXPECT_LT(s.velocity(b).y, 0);
}

TEST(PhysicsBody, SpringJointHoldsAndReleases) {
  PhysicsSpace s;
  BodyDef bd;
  bd.position = {0, -2};
  BodyId b = s.createBody(bd);
  ColliderDef c = circle({0, -2}, 0.25f);
  c.body = b;
  s.createCollider(c);
  SpringJointDef jd;
  jd.body = b;
  // No connected body is set, so the anchor is a point in the world. The body starts exactly at
  // the rest distance, 2 below it.
  jd.connectedAnchor = {0, 0};  // fixed to the world
  jd.distance = 2;
  jd.frequency = 4;
  jd.dampingRatio = 1;
  JointId j = s.createSpringJoint(jd);
  for (int i = 0; i < 200; ++i) s.step(0.02f);
  // Hanging: stretched a little past its rest distance by gravity, not falling away.
  float y = s.bodyPosition(b).y;
  EXPECT_LT(y, -2);
  EXPECT_GT(y, -2.5f);
  // After four seconds of hanging the body may have been put to sleep by Box2D. Switching the
  // joint off has to set it moving again, or it would stay at y.
  s.setJointEnabled(j, false);
  for (int i = 0; i < 50; ++i) s.step(0.02f);
  EXPECT_LT(s.bodyPosition(b).y, y - 3);
}

// --------------------------------------------------------------------------------------------
// Triggers and collisions

struct Recorder : ContactListener {
  PhysicsSpace* space = nullptr;
  std::vector<std::string> log;
  // Optional reaction to a trigger event, run inside the callback so that a test can change the
  // space in the middle of dispatch. Collision events are logged but do not call it.
  std::function<void(ContactPhase, ColliderId, ColliderId)> onEvent;
  std::vector<std::pair<ColliderId, const char*>> names;

  std::string nameOf(ColliderId id) const {
    for (auto& [i, n] : names)
      if (i == id) return n;
    // An id nobody registered is logged as "?", so an unexpected collider still shows up and
    // breaks an exact comparison.
    return "?";
  }
  static const char* phaseName(ContactPhase p) {
    return p == ContactPhase::Enter ? "enter" : p == ContactPhase::Stay ? "stay" : "exit";
  }
  void onTrigger(ContactPhase p, ColliderId self, ColliderId other) override {
    // Logged before onEvent runs, because onEvent may set off further callbacks from inside. Those
    // nested lines then follow the one that caused them.
    log.push_back(nameOf(self) + " " + phaseName(p) + " " + nameOf(other));
    if (onEvent) onEvent(p, self, other);
  }
  void onCollision(ContactPhase p, ColliderId self, ColliderId other, const CollisionInfo&) override {
    log.push_back(nameOf(self) + " collision-" + phaseName(p) + " " + nameOf(other));
  }
  std::vector<std::string> take() {
    // A moved-from vector is valid but its contents are unspecified, so the clear is what makes
    // the next take() start empty.
    auto out = std::move(log);
    log.clear();
    return out;
  }
};

// A static trigger zone and a kinematic "hero" body that the test moves in and out of it.
struct TriggerScene {
  PhysicsSpace space;
  Recorder rec;
  BodyId heroBody;
  ColliderId zone, hero;

  TriggerScene() {
    space.setListener(&rec);
    ColliderDef z = box({0, 0}, {2, 2});
    z.isTrigger = true;
    zone = space.createCollider(z);
    BodyDef bd;
    bd.type = BodyType::Kinematic;
    // The hero covers x 4.5 to 5.5 and the zone -1 to 1, so they start apart.
    bd.position = {5, 0};
    heroBody = space.createBody(bd);
    ColliderDef h = box({5, 0}, {1, 1}, kPlayer);
    h.body = heroBody;
    hero = space.createCollider(h);
    rec.names = {{zone, "zone"}, {hero, "hero"}};
  }
  // Only places the body. The overlap is worked out by the next step, so step before reading the
  // log.
  void moveHero(Vec2 p) { space.setBodyPose(heroBody, p, 0); }
};

TEST(PhysicsTrigger, EnterOnceStayEveryStepExitOnLeaving) {
  TriggerScene t;
  t.space.step(0.02f);
  EXPECT_TRUE(t.rec.take().empty());
  t.moveHero({0.5f, 0});
  t.space.step(0.02f);
  // Both sides hear each event on a line of their own. In the expected logs the collider created
  // first comes first: zone before hero here, and hero before zone2 further down.
  EXPECT_EQ(t.rec.take(), (std::vector<std::string>{"zone enter hero", "hero enter zone"}));
  // Stay begins on the step after the enter and comes once per step. The step that finds the hero
  // gone sends the exit alone, with no last stay.
  for (int i = 0; i < 3; ++i) {
    t.space.step(0.02f);
    EXPECT_EQ(t.rec.take(), (std::vector<std::string>{"zone stay hero", "hero stay zone"}));
  }
  t.moveHero({5, 0});
  t.space.step(0.02f);
  EXPECT_EQ(t.rec.take(), (std::vector<std::string>{"zone exit hero", "hero exit zone"}));
  t.space.step(0.02f);
  EXPECT_TRUE(t.rec.take().empty());
}

TEST(PhysicsTrigger, MovingTheZoneOntoAStillHero) {
  TriggerScene t;
  t.space.step(0.02f);
  // The hero never moves, so the changed zone has to find it. Resizing to 12 stretches the zone
  // from -6 to 6. The last case leaves the pose at the origin and reaches the hero by its offset:
  // 5 with a width of 2 covers 4 to 6.
  struct Case {
    const char* name;
    std::function<void(TriggerScene&)> move;
  } cases[] = {
      {"zone teleported",
       [](TriggerScene& s) {
         s.space.setPose(s.zone, Pose{{5, 0}, 0, {1, 1}});
       }},
      {"zone resized",
       [](TriggerScene& s) {
         s.space.setBox(s.zone, {12, 2}, {});
       }},
      {"zone mirrored",
       [](TriggerScene& s) {
         s.space.setBox(s.zone, {2, 2}, {5, 0});
         s.space.setPose(s.zone, Pose{{0, 0}, 0, {1, 1}});
       }},
  };
  for (const Case& c : cases) {
    TriggerScene s;
    // Lets the space settle with the two apart, so that the enter can only come from the change.
    s.space.step(0.02f);
    s.rec.take();
    c.move(s);
    s.space.step(0.02f);
    EXPECT_EQ(s.rec.take(), (std::vector<std::string>{"zone enter hero", "hero enter zone"})) << c.name;
  }
}

TEST(PhysicsTrigger, ExitAtOnceWhenTheOtherSideGoes) {
  struct Case {
    const char* name;
    std::function<void(TriggerScene&)> remove;
    std::function<void(TriggerScene&)> restore;
  } cases[] = {
      {"hero disabled", [](TriggerScene& t) { t.space.setEnabled(t.hero, false); },
       [](TriggerScene& t) { t.space.setEnabled(t.hero, true); }},
      {"zone disabled", [](TriggerScene& t) { t.space.setEnabled(t.zone, false); },
       [](TriggerScene& t) { t.space.setEnabled(t.zone, true); }},
      {"hero destroyed", [](TriggerScene& t) { t.space.destroyCollider(t.hero); }, nullptr},
  };
  for (const Case& c : cases) {
    TriggerScene t;
    t.moveHero({0, 0});
    t.space.step(0.02f);
    t.rec.take();
    c.remove(t);
    // Delivered inside the call, while the leaving collider still exists.
    EXPECT_EQ(t.rec.take(), (std::vector<std::string>{"zone exit hero", "hero exit zone"})) << c.name;
    // The exit was already delivered, so the step must not send it again.
    t.space.step(0.02f);
    EXPECT_TRUE(t.rec.take().empty()) << c.name;
    if (!c.restore) continue;
    c.restore(t);
    // The pair was forgotten on removal, so coming back counts as a new enter and not as a stay.
    t.space.step(0.02f);
    EXPECT_EQ(t.rec.take(), (std::vector<std::string>{"zone enter hero", "hero enter zone"})) << c.name;
  }
}

TEST(PhysicsTrigger, RemovalDuringDispatchStopsLaterCallbacks) {
  TriggerScene t;
  // A second zone overlapping the first; when the hero enters the first zone, it is disabled.
  ColliderDef z2 = box({0.5f, 0}, {2, 2});
  z2.isTrigger = true;
  ColliderId zone2 = t.space.createCollider(z2);
  t.rec.names.push_back({zone2, "zone2"});
  // Trace: the zone's enter is logged, then disabling the hero sends the exit from inside this
  // callback to the zone, which had its enter. The hero's own enter and the whole pair with zone2
  // are then dropped. Testing for Enter keeps the nested exit from disabling the hero again.
  t.rec.onEvent = [&](ContactPhase p, ColliderId self, ColliderId) {
    if (p == ContactPhase::Enter && self == t.zone) t.space.setEnabled(t.hero, false);
  };
  t.moveHero({0.2f, 0});
  t.space.step(0.02f);
  // The hero hears nothing: it left before its turn in either pair, and an exit only goes to a side
  // that had the enter.
  EXPECT_EQ(t.rec.take(), (std::vector<std::string>{"zone enter hero", "zone exit hero"}));
  t.space.step(0.02f);
  EXPECT_TRUE(t.rec.take().empty());
}

TEST(PhysicsTrigger, DestroyedInAnExitItsOtherExitsComeAtOnceAndItsSlotInheritsNothing) {
  TriggerScene t;
  ColliderDef z2 = box({0.5f, 0}, {2, 2});
  z2.isTrigger = true;
  ColliderId zone2 = t.space.createCollider(z2);
  t.rec.names.push_back({zone2, "zone2"});
  t.moveHero({0.2f, 0});
  t.space.step(0.02f);
  t.rec.take();
  ColliderId ghost;
  t.rec.onEvent = [&](ContactPhase p, ColliderId self, ColliderId) {
    // The destroy below sends exits for the hero's other pair through this same callback. They are
    // not the zone's own, so this line stops them from destroying the hero a second time.
    if (p != ContactPhase::Exit || self != t.zone) return;
    t.space.destroyCollider(t.hero);
    // Made in the hero's slot while the hero's exits are still queued: none of them is its own.
    ghost = t.space.createCollider(box({0.2f, 0}, {1, 1}, kPlayer));
    // The newcomer lies over both zones. Disabled before the next step, it gets no enters of its
    // own, so a line about it could only be an inherited exit.
    t.space.setEnabled(ghost, false);
  };
  t.moveHero({5, 0});  // out of both zones in one step: two exits queued
  t.space.step(0.02f);
  // Guards the premise: unless the slot is really reused, the checks on inherited events would
  // pass for no reason.
  EXPECT_EQ(ghost.index, t.hero.index);
  // The hero's pair with zone2 ends inside the destroy; its own side of the first pair never comes,
  // and the newcomer in its slot hears neither.
  EXPECT_EQ(t.rec.take(), (std::vector<std::string>{"zone exit hero", "hero exit zone2", "zone2 exit hero"}));
  t.rec.onEvent = nullptr;
  t.space.step(0.02f);
  EXPECT_TRUE(t.rec.take().empty());
  // A silent log is not enough. A pair left in the table under the reused slot could speak up
  // later.
  EXPECT_EQ(t.space.triggerPairCount(), 0u);
}

TEST(PhysicsTrigger, WhoTouchesWhom) {
  struct Case {
    const char* name;
    BodyType otherBody;  // Static: no body
    bool otherIsTrigger;
    bool triggersTouchTriggers;
    bool matrixAllows;
    bool expectEvents;
  } cases[] = {
      {"kinematic solid", BodyType::Kinematic, false, true, true, true},
      {"dynamic solid", BodyType::Dynamic, false, true, true, true},
      {"static solid (level ground)", BodyType::Static, false, true, true, false},
      {"kinematic trigger", BodyType::Kinematic, true, true, true, true},
      {"kinematic trigger, setting off", BodyType::Kinematic, true, false, true, false},
      {"layers kept apart", BodyType::Kinematic, false, true, false, false},
  };
  for (const Case& c : cases) {
    PhysicsSpace s;
    Recorder rec;
    s.setListener(&rec);
    s.setGravity({0, 0});
    s.settings().triggersTouchTriggers = c.triggersTouchTriggers;
    ProjectTable table;
    if (!c.matrixAllows) table.setLayersCollide(kGround, kPlayer, false);
    // The space is handed the matrix itself and not the table, so it must be passed after the pair
    // has been edited.
    s.setCollisionMatrix(table.collisionMatrix);
    ColliderDef z = box({0, 0}, {2, 2}, kGround);
    z.isTrigger = true;
    s.createCollider(z);
    ColliderDef o = box({0.5f, 0}, {1, 1}, kPlayer);
    o.isTrigger = c.otherIsTrigger;
    if (c.otherBody != BodyType::Static) {
      BodyDef bd;
      bd.type = c.otherBody;
      bd.position = {0.5f, 0};
      o.body = s.createBody(bd);
    }
    s.createCollider(o);
    s.step(0.02f);
    EXPECT_EQ(!rec.log.empty(), c.expectEvents) << c.name;
  }
}

TEST(PhysicsCollision, FallingBodyHitsTheGroundOnceAndLeavesWhenDestroyed) {
  PhysicsSpace s;
  Recorder rec;
  s.setListener(&rec);
  ColliderId ground = s.createCollider(box({0, -0.5f}, {20, 1}));
  BodyDef bd;
  bd.position = {0, 2};
  BodyId b = s.createBody(bd);
  ColliderDef c = box({0, 2}, {1, 1}, kEnemy);
  c.body = b;
  ColliderId rock = s.createCollider(c);
  rec.names = {{ground, "ground"}, {rock, "rock"}};
  // Two seconds leave ample time to fall 1.5 units and come to rest. The log still holds one enter
  // per side, because a lasting collision sends no stay here, unlike a trigger.
  for (int i = 0; i < 100; ++i) s.step(0.02f);
  EXPECT_EQ(rec.take(), (std::vector<std::string>{"ground collision-enter rock", "rock collision-enter ground"}));
  EXPECT_NEAR(s.bodyPosition(b).y, 0.5f, 0.02f);  // resting on the ground
  s.setBox(rock, {1, 1.01f}, {});                 // a resize is not a new contact
  for (int i = 0; i < 5; ++i) s.step(0.02f);
  EXPECT_TRUE(rec.take().empty());
  // As with triggers, the exit comes inside the call and not at the next step.
  s.destroyCollider(rock);
  EXPECT_EQ(rec.take(), (std::vector<std::string>{"ground collision-exit rock", "rock collision-exit ground"}));
}

}  // namespace
}  // namespace fq

namespace fq {
namespace {

// The same scene stepped twice gives bit-identical poses and the same callbacks in the same order:
// replays depend on it.
TEST(PhysicsDeterminism, SameSceneSameResult) {
  // Each run builds its own space, bodies and recorder, so nothing carries over from the first to
  // the second. Creation order is the same both times and is part of what makes the scene the
  // same.
  auto run = [](std::vector<std::string>& events) {
    PhysicsSpace s;
    Recorder rec;
    s.setListener(&rec);
    s.createCollider(box({0, -0.5f}, {40, 1}));
    std::vector<BodyId> bodies;
    for (int i = 0; i < 30; ++i) {
      BodyDef bd;
      // Bodies start in five rows, 1.3 apart in height and 0.41 apart sideways from one to the
      // next, so they drop onto each other and make plenty of contacts.
      bd.position = {-6.0f + 0.41f * i, 1.0f + 1.3f * (i % 5)};
      bd.angle = 7.0f * i;
      BodyId b = s.createBody(bd);
      ColliderDef c = (i % 2) ? box(bd.position, {0.8f, 0.6f}, kEnemy) : circle(bd.position, 0.35f, kEnemy);
      // The collider's pose is in world space, so it needs the body's angle as well as its
      // position.
      c.pose.angle = bd.angle;
      c.body = b;
      ColliderId id = s.createCollider(c);
      // All bodies share one name, so the event logs compare order and phase but not which body
      // was involved. The poses cover each body by itself.
      rec.names.push_back({id, "body"});
      bodies.push_back(b);
    }
    for (int i = 0; i < 4; ++i) {
      ColliderDef z = box({-4.0f + 3 * i, 1}, {1.5f, 2});
      z.isTrigger = true;
      rec.names.push_back({s.createCollider(z), "zone"});
    }
    for (int i = 0; i < 240; ++i) s.step(0.02f);
    std::vector<float> state;
    for (BodyId b : bodies) {
      state.push_back(s.bodyPosition(b).x);
      state.push_back(s.bodyPosition(b).y);
      state.push_back(s.bodyAngle(b));
    }
    events = rec.take();
    return state;
  };
  std::vector<std::string> firstEvents, secondEvents;
  std::vector<float> first = run(firstEvents), second = run(secondEvents);
  // Vectors of float are compared with ==, without tolerance, so the slightest drift in one pose
  // fails the test.
  EXPECT_EQ(first, second);
  EXPECT_EQ(firstEvents, secondEvents);
  // Two empty logs would also be equal, so this makes sure that there was something to compare.
  EXPECT_FALSE(firstEvents.empty());
}

}  // namespace
}  // namespace fq
