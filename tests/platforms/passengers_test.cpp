#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "platforms/support/platform_scene.h"

namespace fq {
namespace {

using test::bottomOf;
using test::PlatformScene;
using test::topOf;

constexpr float kSkin = RaycastController::skinWidth;
constexpr float kStep = 3.0f / 60.0f;  // one frame of a platform at speed 3

// A platform 3 wide and 0.5 thick centred on the origin, moving 4 units in `dir` at speed 3, with
// a rider touching its top. The rider is moved by nobody but the platform.
struct RideCase {
  const char* name;
  Vec3 dir;
  bool movedBefore;  // the rider moves before the platform itself
};
constexpr RideCase kRides[] = {
    {"rising", {0, 1, 0}, true},
    {"descending", {0, -1, 0}, false},
    {"sideways", {1, 0, 0}, false},
    {"diagonally down", {0.6f, -0.8f, 0}, false},
};

TEST(PlatformPassengers, ARiderIsCarriedGroundedAndKeepsTouchingTheTop) {
  for (const RideCase& k : kRides) {
    PlatformScene s;
    PlatformController& p = s.platform({0, 0}, {3, 0.5f}, {{0, 0, 0}, k.dir * 4}, 3);
    Controller2D& r = s.rider({0.2f, 0.25f});
    const Vec2 offset = r.transform().position2() - p.transform().position2();
    for (int i = 0; i < 40; ++i) {
      s.frames(1);
      ASSERT_EQ(p.passengerMovement.size(), 1u) << k.name << " frame " << i;
      const auto& m = p.passengerMovement[0];
      EXPECT_TRUE(m.standingOnPlatform) << k.name;
      EXPECT_EQ(m.moveBeforePlatform, k.movedBefore) << k.name;
      EXPECT_TRUE(r.collisions.below) << k.name << " frame " << i;
      EXPECT_NEAR(bottomOf(r), topOf(p), 1e-4f) << k.name << " frame " << i;
    }
    // Moved once per frame by the whole displacement, although several rays met it.
    EXPECT_NEAR((r.transform().position2() - p.transform().position2() - offset).length(), 0, 1e-4f) << k.name;
    EXPECT_NEAR((p.transform().position2() - Vec2{0, 0}).length(), 40 * kStep, 1e-3f) << k.name;
  }
}

// The real hero makes its own move with gravity after the platform: it must neither sink into a
// rising platform nor be left floating above a sinking one.
TEST(PlatformPassengers, TheHeroStaysGroundedOnARisingAndOnADescendingPlatform) {
  for (const RideCase& k : {kRides[0], kRides[1]}) {
    PlatformScene s;
    PlatformController& p = s.platform({0, 0}, {3, 0.5f}, {{0, 0, 0}, k.dir * 4}, 3);
    Player& hero = s.hero({0, 0.25f});
    s.frames(5);
    for (int i = 0; i < 40; ++i) {
      s.frames(1);
      EXPECT_TRUE(hero.isGrounded()) << k.name << " frame " << i;
      EXPECT_NEAR(bottomOf(*hero.controller), topOf(p), 0.02f) << k.name << " frame " << i;
    }
    EXPECT_GT(std::fabs(p.transform().position().y), 1.5f) << k.name;
  }
}

TEST(PlatformPassengers, BodiesBelowOrBesideArePushedWithoutBeingGrounded) {
  struct Case {
    const char* name;
    Vec3 dir;
    Vec2 feet;  // the body's feet
    Vec2 push;  // what the first frame moves it by
  };
  // Below: 0.005 under the platform's bottom; beside: 0.02 right of its right edge.
  const Case cases[] = {
      {"below a descending platform", {0, -1, 0}, {0, -1.255f}, {0, -(kStep - 0.005f)}},
      {"beside a sideways platform", {1, 0, 0}, {2.02f, -0.25f}, {kStep - 0.02f, -kSkin}},
  };
  for (const Case& k : cases) {
    PlatformScene s;
    s.platform({0, 0}, {3, 0.5f}, {{0, 0, 0}, k.dir * 4}, 3);
    Controller2D& body = s.rider(k.feet, {1, 1}, "Enemy");
    const Vec2 before = body.transform().position2();
    s.frames(1);
    const Vec2 moved = body.transform().position2() - before;
    EXPECT_NEAR(moved.x, k.push.x, 1e-4f) << k.name;
    EXPECT_NEAR(moved.y, k.push.y, 1e-4f) << k.name;
    EXPECT_FALSE(body.collisions.below) << k.name;
  }
}

TEST(PlatformPassengers, DuringAWaitNobodyIsFoundAndMoveWhenPlayerHoldsThePlatformButNotItsPath) {
  PlatformScene s;
  PlatformController& p = s.platform({0, 0}, {3, 0.5f}, {{0, 0, 0}, {3, 0, 0}}, 3);
  p.moveWhenPlayer = true;
  s.frames(20);
  EXPECT_FALSE(p.isStanding);
  EXPECT_EQ(p.transform().position2().x, 0);
  EXPECT_GT(p.percentBetweenWaypoints, 0.2f);

  PlatformScene w;
  PlatformController& q = w.platform({0, 0}, {3, 0.5f}, {{0, 0, 0}, {1, 0, 0}}, 6);
  q.waitTime = 1;
  w.rider({0, 0.25f});
  w.frames(12);  // arrived after 10 frames, waiting
  EXPECT_NEAR(q.transform().position2().x, 1, 1e-5f);
  EXPECT_FALSE(q.isStanding);
  EXPECT_TRUE(q.passengerMovement.empty());
}

// The cache of passenger movers is keyed by handle: a rider destroyed (the hero replaced on a
// respawn) drops out, and a new one in its place gets its own mover.
TEST(PlatformPassengers, ADestroyedRiderLeavesTheCacheAndItsSuccessorIsCarried) {
  PlatformScene s;
  PlatformController& p = s.platform({0, 0}, {3, 0.5f}, {{0, 0, 0}, {4, 0, 0}}, 3);
  Controller2D& first = s.rider({0, 0.25f});
  s.frames(5);
  ASSERT_EQ(p.passengerDictionary.size(), 1u);
  const Vec2 at = first.transform().position2();
  s.world.destroy(&first.gameObject());
  s.frames(1);
  Controller2D& second = s.rider({at.x + kStep, 0.25f + p.transform().position().y});
  const float x0 = second.transform().position().x;
  s.frames(5);
  EXPECT_NEAR(second.transform().position().x - x0, 5 * kStep, 1e-4f);
  ASSERT_EQ(p.passengerDictionary.size(), 1u);
  EXPECT_EQ(p.passengerDictionary[0].first.get(), &second.gameObject());
  EXPECT_EQ(p.passengerDictionary[0].second.get(), &second);
}

// The pendulum's seat: a platform that follows another object carries its rider the same way.
TEST(PlatformPassengers, APlatformFollowingATargetCarriesItsRider) {
  for (Vec2 step : {Vec2{0, 0.04f}, Vec2{0.03f, -0.04f}}) {
    PlatformScene s;
    GameObject& target = s.world.createObject("Arm end");
    PlatformController& p = s.platform({0, 0}, {3, 0.5f}, {}, 0);
    p.followTarget = &target;
    Controller2D& r = s.rider({0, 0.25f});
    for (int i = 0; i < 30; ++i) {
      target.transform().translate(step);
      s.frames(1);
      EXPECT_TRUE(r.collisions.below) << i;
      EXPECT_NEAR(bottomOf(r), topOf(p), 1e-4f) << i;
    }
    EXPECT_NEAR((p.transform().position2() - target.transform().position2()).length(), 0, 1e-4f);
    EXPECT_NEAR(r.transform().position2().x, 30 * step.x, 1e-4f);
  }
}

TEST(PlatformPassengers, ABodyWithoutACollisionMoverIsSkipped) {
  PlatformScene s;
  PlatformController& p = s.platform({0, 0}, {3, 0.5f}, {{0, 0, 0}, {0, 4, 0}}, 3);
  GameObject& crate = s.world.createObject("Crate");
  crate.setLayer(LayerMask::nameToLayer("Enemy"));
  crate.transform().setPosition(Vec2{0, 0.75f});
  crate.addComponent<BoxCollider2D>().size = {1, 1};
  s.physics.syncTransforms();
  s.frames(3);
  EXPECT_EQ(crate.transform().position().y, 0.75f);
  ASSERT_EQ(p.passengerDictionary.size(), 1u);
  EXPECT_FALSE(p.passengerDictionary[0].second);
  EXPECT_GT(p.transform().position().y, 0.1f);
}

}  // namespace
}  // namespace fq
