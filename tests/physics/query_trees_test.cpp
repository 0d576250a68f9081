// Queries walk trees of their own (by layer for shapes that move, one for the level's fixed
// shapes): whatever moves or changes layer must be found where it is now, on the layer it is on
// now, and the nearest hit must win across trees.
#include <gtest/gtest.h>

#include <array>

#include "engine/physics/physics_space.h"

namespace fq {
namespace {

constexpr int kGround = 8, kEnemy = 10, kPlayer = 11;

ColliderDef box(Vec2 center, Vec2 size, int layer, BodyId body = {}) {
  ColliderDef d;
  d.shape.type = ShapeType::Box;
  d.shape.size = size;
  d.pose.position = center;
  d.layer = layer;
  d.body = body;
  return d;
}

// A downward ray through x: the distance to what it hits, or -1.
float downAt(const PhysicsSpace& s, float x, LayerMask mask) {
  RayHit h = s.raycast({x, 10}, {0, -1}, 20, mask);
  return h ? h.distance : -1.0f;
}

TEST(PhysicsQueryTrees, MovedShapesAreFoundWhereTheyAreNow) {
  enum class Move { Teleport, Velocity, NewPose };
  for (Move how : {Move::Teleport, Move::Velocity, Move::NewPose}) {
    SCOPED_TRACE(static_cast<int>(how));
    PhysicsSpace s;
    s.setGravity({0, 0});
    ColliderId c;
    BodyId b;
    if (how == Move::NewPose) {
      c = s.createCollider(box({0, 0}, {1, 1}, kEnemy));  // moved by transform, no body
    } else {
      BodyDef bd;
      bd.type = BodyType::Kinematic;
      b = s.createBody(bd);
      c = s.createCollider(box({0, 0}, {1, 1}, kEnemy, b));
    }
    ASSERT_NEAR(downAt(s, 0, LayerMask::bit(kEnemy)), 9.5f, 1e-4f);
    // Far away, so no fattened box of the old place can cover the new one.
    for (int round = 0; round < 2; ++round) {
      const float x = 50.0f * (round + 1);
      if (how == Move::Teleport) s.setBodyPose(b, {x, 0}, 0);
      if (how == Move::Velocity) {
        s.setVelocity(b, {50, 0});
        for (int i = 0; i < 50; ++i) s.step(0.02f);  // one unit a step: under Box2D's step cap
      }
      if (how == Move::NewPose) s.setPose(c, Pose{{x, 0}, 0, {1, 1}});
      EXPECT_LT(downAt(s, x - 50, LayerMask::bit(kEnemy)), 0) << "round " << round;
      EXPECT_NEAR(downAt(s, x, LayerMask::bit(kEnemy)), 9.5f, 1e-4f) << "round " << round;
      EXPECT_LT(downAt(s, x, LayerMask::bit(kGround)), 0) << "round " << round;
    }
  }
}

TEST(PhysicsQueryTrees, ALayerChangeMovesTheShapeToItsNewLayer) {
  for (bool onBody : {true, false}) {
    SCOPED_TRACE(onBody ? "on a body" : "moved by transform");
    PhysicsSpace s;
    BodyId b;
    if (onBody) {
      BodyDef bd;
      bd.type = BodyType::Kinematic;
      b = s.createBody(bd);
    }
    ColliderId c = s.createCollider(box({0, 0}, {1, 1}, kPlayer, b));
    if (!onBody) s.setPose(c, Pose{{0.5f, 0}, 0, {1, 1}});
    const float x = onBody ? 0.0f : 0.5f;
    for (int layer : {kEnemy, kPlayer, kGround}) {
      s.setLayer(c, layer);
      for (int probe : {kEnemy, kPlayer, kGround})
        EXPECT_EQ(downAt(s, x, LayerMask::bit(probe)) > 0, probe == layer) << layer << " probed on " << probe;
      EXPECT_GT(downAt(s, x, LayerMask::all()), 0);
    }
  }
}

TEST(PhysicsQueryTrees, TheNearestHitWinsAcrossTrees) {
  // A fixed wall on Ground and a kinematic box on Enemy along one ray, in either order.
  for (bool enemyFirst : {true, false}) {
    SCOPED_TRACE(enemyFirst ? "enemy nearer" : "wall nearer");
    PhysicsSpace s;
    BodyDef bd;
    bd.type = BodyType::Kinematic;
    BodyId b = s.createBody(bd);
    ColliderId wall = s.createCollider(box({enemyFirst ? 6.0f : 3.0f, 0}, {1, 4}, kGround));
    ColliderId enemy = s.createCollider(box({enemyFirst ? 3.0f : 6.0f, 0}, {1, 1}, kEnemy, b));
    const LayerMask both = LayerMask::bit(kGround) | LayerMask::bit(kEnemy);
    RayHit h = s.raycast({0, 0}, {1, 0}, 20, both);
    ASSERT_TRUE(h.hit);
    EXPECT_EQ(h.colliderId, enemyFirst ? enemy : wall);
    EXPECT_NEAR(h.distance, 2.5f, 1e-4f);
    std::array<RayHit, 4> all;
    ASSERT_EQ(s.raycastAll({0, 0}, {1, 0}, 20, both, all), 2);
    EXPECT_EQ(all[0].colliderId, enemyFirst ? enemy : wall);
    EXPECT_EQ(all[1].colliderId, enemyFirst ? wall : enemy);
    std::array<OverlapHit, 4> touching;
    EXPECT_EQ(s.overlapBoxAll({4.5f, 0}, {6, 1}, 0, both, touching), 2);
    EXPECT_TRUE(s.boxCast({0, 0}, {0.2f, 0.2f}, 0, {1, 0}, 20, LayerMask::bit(kEnemy)).hit);
  }
}

}  // namespace
}  // namespace fq
