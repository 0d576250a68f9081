/*
 * Checks the raycast mover by calling Move directly with a displacement and comparing the box
 * edges and collision flags with hand-computed geometry. A test lays static shapes, places a body
 * by its feet and moves it, so gravity and input are just the arguments passed in. World frames
 * are stepped only where a timer matters. Boxes that move need a transform sync before another
 * body's rays can meet them at their new place.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/hero_scene.h"

namespace fq {

// A ladder checker the mover can ask, driven by the test.
class FakeLadder : public Component, public IControllerLadder {
  FQ_COMPONENT(FakeLadder, Component)

 public:
  bool climbing = false, plain = true, above = false, below = false;
  bool isClimbingLadder() const override { return climbing; }
  bool isClimbingPlainLadder() const override { return plain; }
  bool isLadderAbove() const override { return above; }
  bool isLadderBelow() const override { return below; }
  // Clearing the flag is how a test sees that the mover ended the climb.
  void stopClimbing() override { climbing = false; }
};
FQ_REGISTER(FakeLadder) {}

namespace {

using test::bottomOf;
using test::HeroScene;
using test::leftOf;

constexpr float kSkin = RaycastController::skinWidth;
constexpr float kFall = -37.5f / 60.0f;  // one frame of the hero's gravity from rest

// The rays start a skin width inside the box and their hits are shortened by it, so a landed box
// touches the ground and its ray origins stay exactly one skin width above it.
TEST(Controller2D, FallingOntoFlatGroundLeavesExactlyTheSkinWidth) {
  struct Case {
    float gap;
    bool lands;
  };
  // The move is 0.625 down, so it closes gaps up to 0.6 but not 1.0, where the body is left
  // hanging at 0.375.
  for (Case k : {Case{kSkin, true}, Case{0.2f, true}, Case{0.6f, true}, Case{1.0f, false}}) {
    HeroScene s;
    s.box({-10, -1, 20, 1});
    Controller2D& c = s.body({0, k.gap});
    c.Move(Vec3{0, kFall, 0}, false);
    EXPECT_EQ(c.collisions.below, k.lands) << "gap " << k.gap;
    EXPECT_NEAR(bottomOf(c), k.lands ? 0 : k.gap + kFall, 1e-4f) << "gap " << k.gap;
    if (!k.lands) continue;
    // Pushing a landed box down again must not move it, and the hit distance is then the part of
    // the ray inside the box.
    Vec3 moved = c.Move(Vec3{0, kFall, 0}, false);
    EXPECT_TRUE(c.collisions.below);
    EXPECT_NEAR(moved.y, 0, 1e-5f);
    EXPECT_NEAR(c.collisions.ClosestHit.distance, kSkin, 1e-5f);
    EXPECT_NEAR(c.raycastOrigins.bottomLeft.y, kSkin, 1e-5f);
  }
}

TEST(Controller2D, SlopesUpToTheClimbAngleAreWalkedWithTheMoveLengthKept) {
  for (float angle : {30.0f, 45.0f, 60.0f, 85.0f}) {
    HeroScene s;
    s.box({-10, -1, 40, 1});
    const float run = 6, rise = run * std::tan(angle * kDeg2Rad);
    // A right triangle with its toe at x = 2, where the body's right edge starts; the rise follows
    // from the angle, about 3.46 at 30 degrees.
    s.polygon({{2, 0}, {2 + run, 0}, {2 + run, rise}});
    Controller2D& c = s.body({1.5f, 0});
    const bool climbable = angle <= 80;
    // These moves bring the body fully onto the slope, so the measured move has no flat part. At
    // 85 degrees they press it against what counts as a wall.
    for (int i = 0; i < 10; ++i) c.Move(Vec3{0.1f, -0.01f, 0}, false);
    Vec2 before = c.transform().position2();
    Vec3 moved = c.Move(Vec3{0.1f, -0.01f, 0}, false);
    Vec2 after = c.transform().position2();
    if (climbable) {
      EXPECT_TRUE(c.collisions.climbingSlope) << angle;
      EXPECT_TRUE(c.collisions.below) << angle;
      // The length is kept along the slope, not horizontally: at 60 degrees a move of 0.1 becomes
      // about 0.05 across and 0.087 up.
      EXPECT_NEAR((after - before).length(), 0.1f, 1e-3f) << angle;
      EXPECT_NEAR(std::atan2(moved.y, moved.x) * kRad2Deg, angle, 0.5f) << angle;
    } else {
      EXPECT_TRUE(c.collisions.right) << angle;
      EXPECT_FALSE(c.collisions.climbingSlope) << angle;
      EXPECT_NEAR(after.x, before.x, 1e-3f) << angle;
      EXPECT_LT(bottomOf(c), 0.05f) << angle;
    }
  }
}

// Over the crest the rear foot still stands on the plateau for one move, so the body drops one
// frame of gravity before the descent probe takes it; it must never fly off the hill.
TEST(Controller2D, WalkingOverAHillDoesNotLaunchTheBody) {
  HeroScene s;
  s.box({-10, -1, 40, 1});
  // The base length that gives a 30 degree slope a height of 1, about 1.73.
  const float run = 1 / std::tan(30 * kDeg2Rad);
  s.polygon({{2, 0}, {2 + run, 1}, {4 + run, 1}, {4 + 2 * run, 0}});
  Controller2D& c = s.body({0, 0}, {0.6f, 1});
  Vec3 v{3, 0, 0};
  int airborneRun = 0, longestAirborne = 0;
  float highest = 0;
  // Ten units at 0.05 a move need a little over 200 moves; the frame limit ends the loop if the
  // body gets stuck.
  for (int frame = 0; frame < 400 && c.transform().position2().x < 10; ++frame) {
    v.y += -37.5f / 60;
    c.Move(v * (1.0f / 60), false);
    // Without this reset gravity would add up while the body is grounded, and it would leave the
    // crest with a large downward speed.
    if (c.collisions.below || c.collisions.above) v.y = 0;
    airborneRun = c.collisions.below ? 0 : airborneRun + 1;
    longestAirborne = std::max(longestAirborne, airborneRun);
    highest = std::max(highest, bottomOf(c));
  }
  EXPECT_GT(c.transform().position2().x, 10);
  EXPECT_LE(longestAirborne, 1);
  EXPECT_LT(highest, 1 + 1e-3f);  // never above the plateau
}

TEST(Controller2D, HeroPassesUpThroughOneWayPlatformsLandsAndDropsThroughWithDown) {
  HeroScene s;
  s.box({-3, 2, 6, 0.2f}, "Platform", "Through");
  Controller2D& c = s.body({0, 0.8f}, {0.6f, 1}, HeroScene::groundMask(), "Player");
  const Vec2 none{}, down{0, -1};

  // The head starts at 1.8 and the platform spans 2 to 2.2, so this move carries the whole body
  // through it, leaving the feet at 2.4.
  c.Move(Vec3{0, 1.6f, 0}, none, false, true);
  EXPECT_FALSE(c.collisions.above);
  EXPECT_NEAR(bottomOf(c), 2.4f, 1e-4f);

  c.Move(Vec3{0, -0.5f, 0}, none, false, true);
  EXPECT_TRUE(c.collisions.below);
  EXPECT_NEAR(bottomOf(c), 2.2f, 1e-4f);

  c.Move(Vec3{0, -0.1f, 0}, down, false, true);
  EXPECT_FALSE(c.collisions.below);
  EXPECT_TRUE(c.collisions.fallingThroughPlatform);

  // Puts the feet back at 2.4 and falls 0.5, far enough to cross the top at 2.2 unless the
  // platform holds the body.
  auto fallFromAbove = [&] {
    c.transform().setPosition(Vec2{0, 2.9f});
    c.Move(Vec3{0, -0.5f, 0}, none, false, true);
    return c.collisions.below;
  };
  // The drop-through state ends by world time, not by the number of moves, so frames have to be
  // stepped here.
  s.frames(6);  // 0.1 s
  EXPECT_FALSE(fallFromAbove()) << "still dropping through";
  s.frames(12);  // 0.3 s
  EXPECT_FALSE(c.collisions.fallingThroughPlatform);
  EXPECT_TRUE(fallFromAbove()) << "lands again after 0.25 s";
}

TEST(Controller2D, OnlyTheHeroIgnoresOneWayPlatformsFromBelowAndFromTheSide) {
  struct Case {
    bool isPlayer;
    bool blockedBelow, blockedSideways;
  };
  for (Case k : {Case{true, false, false}, Case{false, true, true}}) {
    HeroScene s;
    s.box({-3, 2, 6, 0.2f}, "Platform", "Through");
    s.box({2, -0.5f, 0.2f, 1.5f}, "Platform", "Through");
    Controller2D& c = s.body({0, 0.5f}, {0.6f, 1}, HeroScene::groundMask(), "Player");
    // The head goes from 1.5 towards 2.5, across the underside at 2.
    c.Move(Vec3{0, 1.0f, 0}, Vec2{}, false, k.isPlayer);
    EXPECT_EQ(c.collisions.above, k.blockedBelow) << k.isPlayer;
    // The right edge is now at 1.7 and the move would take it to 2.3, past the upright platform's
    // side at 2; the body's height range lies within that side.
    c.transform().setPosition(Vec2{1.4f, 0.3f});
    c.Move(Vec3{0.6f, 0, 0}, Vec2{1, 0}, false, k.isPlayer);
    EXPECT_EQ(c.collisions.right, k.blockedSideways) << k.isPlayer;
    // Both stand on it.
    c.transform().setPosition(Vec2{0, 2.8f});
    c.Move(Vec3{0, -0.5f, 0}, Vec2{}, false, k.isPlayer);
    EXPECT_TRUE(c.collisions.below) << k.isPlayer;
    EXPECT_NEAR(bottomOf(c), 2.2f, 1e-4f) << k.isPlayer;
  }
}

TEST(Controller2D, InverseGravityLandsOnTheCeilingAsBelow) {
  HeroScene s;
  s.box({-10, 5, 20, 1});
  Controller2D& c = s.body({0, 3.5f});
  c.inverseGravity = true;
  // The top starts at 4.5, so only 0.5 of the 0.8 is free. Upside down, an upward move is the
  // fall, and the ceiling must be reported as ground.
  c.Move(Vec3{0, 0.8f, 0}, false);
  EXPECT_TRUE(c.collisions.below);
  EXPECT_FALSE(c.collisions.above);
  EXPECT_NEAR(c.colliderBounds().max().y, 5, 1e-4f);
}

TEST(Controller2D, CarriedPassengerCountsAsGroundedAndRayCountsAreRaisedToTwo) {
  HeroScene s;
  Controller2D& c = s.body({0, 3});
  c.horizontalRayCount = 0;
  c.verticalRayCount = 1;
  // There is nothing under the body and it moves up, so being grounded can come only from the flag
  // passed here.
  c.Move(Vec3{0, 0.2f, 0}, true);
  EXPECT_TRUE(c.collisions.below);
  EXPECT_EQ(c.horizontalRayCount, 2);
  EXPECT_EQ(c.verticalRayCount, 2);
  // Two rays sit at the ends of the side, each a skin width in, so a single gap covers the whole
  // remaining length.
  EXPECT_NEAR(c.horizontalRaySpacing, 1 - 2 * kSkin, 1e-5f);
  EXPECT_NEAR(c.verticalRaySpacing, 1 - 2 * kSkin, 1e-5f);
}

TEST(Controller2D, OwnBoxNeverBlocksButOtherBodiesOnTheSameLayerDo) {
  HeroScene s;
  // The mask includes the bodies' own layer, so rays starting inside a box could hit that box if
  // it were not excluded.
  const LayerMask mask = LayerMask::getMask({"Ground", "Enemy"});
  Controller2D& under = s.body({0, 0}, {1, 1}, mask);
  Controller2D& top = s.body({0, 3}, {1, 1}, mask);
  Vec3 moved = under.Move(Vec3{0, -0.3f, 0}, false);
  EXPECT_FLOAT_EQ(moved.y, -0.3f);
  EXPECT_FALSE(under.collisions.below);
  // The lower body has just moved; without the sync the upper one's rays would meet its box at the
  // old height. Its top is now at 0.7, within reach of a fall of 3 from 3.
  s.physics.syncTransforms();
  top.Move(Vec3{0, -3.0f, 0}, false);
  EXPECT_TRUE(top.collisions.below);
  EXPECT_NEAR(bottomOf(top), under.colliderBounds().max().y, 1e-4f);
}

TEST(Controller2D, BodyWithoutInputIsNotPushedSidewaysIntoAnEnemy) {
  struct Case {
    Vec2 input;
    float expectedDx;
  };
  // The gap to the enemy is 0.5 and the move asks for 0.8. With input the body stops at contact;
  // without it the body does not move at all.
  for (Case k : {Case{{0, 0}, 0.0f}, Case{{1, 0}, 0.5f}}) {
    HeroScene s;
    s.body({2, 0}, {1, 1}, HeroScene::groundMask());  // the enemy, left edge at 1.5
    Controller2D& c = s.body({0.5f, 0}, {1, 1}, LayerMask::getMask({"Ground", "Enemy"}), "Player");
    float x0 = leftOf(c);
    c.Move(Vec3{0.8f, 0, 0}, k.input, false, false);
    EXPECT_NEAR(leftOf(c) - x0, k.expectedDx, 1e-4f) << k.input.x;
  }
}

TEST(Controller2D, GroundAheadLooksBelowTheFrontFoot) {
  HeroScene s;
  s.box({-10, -1, 10, 1});  // ends at x = 0
  // The body spans x from -0.3 to 0.7, so its right foot is over the drop and its left foot over
  // the floor.
  Controller2D& c = s.body({0.2f, 0}, {1, 1});
  EXPECT_FALSE(c.isGrounedAhead(true));
  EXPECT_TRUE(c.isGrounedAhead(false));
}

TEST(Controller2D, ClimbingDownAPlainLadderPassesFloorsUntilTheLadderEnds) {
  struct Case {
    bool ladderBelow;
    bool passes;
  };
  for (Case k : {Case{true, true}, Case{false, false}}) {
    HeroScene s;
    s.box({-10, -1, 20, 1});
    // Created inactive so that the ladder and the hero component are present when the mover wakes.
    Controller2D& c = s.body({0, 0.2f}, {0.6f, 1}, HeroScene::groundMask(), "Player", false);
    FakeLadder& ladder = c.gameObject().addComponent<FakeLadder>();
    c.gameObject().addComponent<Player>();  // the ladder rules are the hero's
    c.gameObject().setActive(true);
    ladder.climbing = true;
    ladder.below = k.ladderBelow;
    float y0 = bottomOf(c);
    // The feet start 0.2 above the floor, so an unblocked move ends at -0.3, below its top.
    c.Move(Vec3{0, -0.5f, 0}, Vec2{0, -1}, false, true);
    if (k.passes) {
      EXPECT_NEAR(bottomOf(c), y0 - 0.5f, 1e-4f);
      EXPECT_TRUE(ladder.climbing);
    } else {
      // Steps off: resolved onto the floor, climbing over, and the 0.03 lift comes on top.
      EXPECT_TRUE(c.collisions.below);
      EXPECT_FALSE(ladder.climbing);
      EXPECT_NEAR(bottomOf(c), 0.03f, 1e-4f);
    }
  }
}

}  // namespace
}  // namespace fq
