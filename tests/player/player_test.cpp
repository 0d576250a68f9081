#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "game/camera/camera_follow.h"
#include "game/level_objects/surface_modifier.h"
#include "support/hero_scene.h"

namespace fq {
namespace {

using test::bottomOf;
using test::HeroScene;

// The hero standing on a long floor whose top is y = 0.
struct Floor : HeroScene {
  GameObject& floor = box({-50, -1, 100, 1});
  Player& p = hero({0, 0});
  Floor() { frames(2); }  // settle: start runs, the first move finds the floor

  float feet() const { return bottomOf(*p.controller); }
  // Steps until the hero lands again (or `limit` frames); returns the highest feet seen.
  float flightPeak(int limit, float* apexTime = nullptr) {
    float peak = feet(), t = 0, tPeak = 0;
    for (int i = 0; i < limit; ++i) {
      frames(1);
      t += World::kFrameTime;
      if (feet() > peak) peak = feet(), tPeak = t;
      if (p.isGrounded() && i > 0) break;
    }
    if (apexTime) *apexTime = tPeak;
    return peak;
  }
};

TEST(PlayerLocomotion, DefaultTuningGivesGravityAndJumpSpeedsAndLogsThem) {
  log::clearRecent();
  Floor s;
  EXPECT_NEAR(s.p.gravity, -37.5f, 1e-3f);
  EXPECT_NEAR(s.p.maxJumpVelocity, 15, 1e-3f);
  EXPECT_NEAR(s.p.minJumpVelocity, std::sqrt(75.0f), 1e-3f);
  EXPECT_TRUE(log::contains("Gravity: -37.5  Jump Velocity: 15"));
}

TEST(PlayerLocomotion, FullJumpReachesThreeUnitsAtApexTimeAndAReleasedOneAboutOne) {
  {
    Floor s;
    s.p.Jump();
    float apexTime = 0;
    float peak = s.flightPeak(120, &apexTime);
    EXPECT_NEAR(peak, 3, 0.15f);
    EXPECT_NEAR(apexTime, 0.4f, 1.5f * World::kFrameTime);
    EXPECT_TRUE(s.p.isGrounded());
  }
  {
    Floor s;
    s.p.Jump();
    s.p.JumpOff();  // released at once
    EXPECT_NEAR(s.flightPeak(120), 1, 0.15f);
  }
}

TEST(PlayerLocomotion, OneAirJumpOnlyAndNoneAfterWalkingOffALedgeFollowingADoubleJump) {
  Floor s;
  s.p.Jump();
  s.frames(10);
  s.p.Jump();  // the air jump
  EXPECT_NEAR(s.p.velocity.y, s.p.minJumpVelocity, 1e-4f);
  s.frames(5);
  float vy = s.p.velocity.y;
  s.p.Jump();  // nothing left
  EXPECT_FLOAT_EQ(s.p.velocity.y, vy);
  s.flightPeak(240);
  ASSERT_TRUE(s.p.isGrounded());

  // Walk off the floor's right end (x = 50): landing did not refill the counter.
  s.p.transform().setPosition(Vec2{49.5f, 0.5f});
  for (int i = 0; i < 60 && s.p.isGrounded(); ++i) {
    s.p.MoveRight();
    s.frames(1);
  }
  ASSERT_FALSE(s.p.isGrounded());
  s.p.Jump();
  EXPECT_LT(s.p.velocity.y, 0) << "no air jump after walking off a ledge";
}

TEST(PlayerLocomotion, RunningNeedsTenEnergyAndStopsWhenItRunsOut) {
  struct Case {
    float energy;
    bool runs;
  };
  for (Case k : {Case{9.9f, false}, Case{10, true}, Case{100, true}}) {
    Floor s;
    s.p.runningEnegry = k.energy;
    s.p.MoveRight();
    s.frames(1);
    s.p.Run();
    EXPECT_EQ(s.p.isRunning, k.runs) << k.energy;
  }
  Floor s;
  s.p.runningEnegry = 10;
  s.p.MoveRight();
  s.frames(1);
  s.p.Run();
  int frames = 0;
  while (s.p.isRunning && frames < 120) {
    s.p.MoveRight();
    s.frames(1);
    ++frames;
  }
  EXPECT_FALSE(s.p.isRunning);
  EXPECT_EQ(s.p.runningEnegry, 0);
  EXPECT_NEAR(frames, 20, 1);  // 10 energy at 30 per second
  // Recharge waits a second after the stop, then never passes 100.
  s.frames(30);
  EXPECT_EQ(s.p.runningEnegry, 0);
  s.p.runningEnegry = 99.9f;
  s.frames(60);
  EXPECT_EQ(s.p.runningEnegry, 100);
}

TEST(PlayerLocomotion, SurfaceFrictionLengthensSmoothingOrDividesSpeed) {
  for (float friction : {0.5f, 2.0f}) {
    Floor s;
    s.floor.addComponent<SurfaceModifier>().Friction = friction;
    s.frames(1);
    s.p.MoveRight();
    s.frames(1);
    // What the plain ground smoothing gives this frame, before the surface's rule.
    float v0 = s.p.velocity.x, smoothing = s.p.velocityXSmoothing;
    float expected = v0;
    {
      float T = friction < 1 ? 1 / friction : s.p.accelerationTimeGrounded;
      float omega = 2 / T, x = omega * World::kFrameTime;
      float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
      float c = v0 - s.p.moveSpeed, t = (smoothing + omega * c) * World::kFrameTime;
      expected = s.p.moveSpeed + (c + t) * e;
      if (friction > 1) expected /= friction;
    }
    s.p.MoveRight();
    s.frames(1);
    EXPECT_NEAR(s.p.accGrounedOverride(), friction < 1 ? 2.0f : 0.0f, 1e-6f) << friction;
    EXPECT_NEAR(s.p.velocity.x, expected, 1e-4f) << friction;
  }
}

TEST(PlayerLocomotion, CollisionLayerRules) {
  const LayerMask enemy = LayerMask::bit(LayerMask::nameToLayer("Enemy"));
  const LayerMask bit10 = LayerMask::bit(10);
  const LayerMask base = HeroScene::groundMask();
  struct Case {
    const char* name;
    const char* startLayer;
    bool god, blinking, dogging, hitObject, through, airborne;
    LayerMask vertical, horizontal;
    const char* layer;
  };
  const Case cases[] = {
      {"plain", "Player", false, false, false, false, false, false, base | bit10, base | bit10, "Player"},
      {"hidden", "HidingZone", false, false, false, false, false, false, base & ~bit10, base & ~enemy, "HidingZone"},
      {"god mode", "Player", true, false, false, false, false, false, base | enemy, base & ~enemy, "Player"},
      {"blinking grounded", "Player", false, true, false, false, false, false, base & ~enemy, base & ~enemy,
       "IgnoreAll"},
      {"blinking airborne", "Player", false, true, false, false, false, true, base | enemy, base & ~enemy, "IgnoreAll"},
      {"dash", "Player", false, false, true, false, false, false, base & ~enemy, base & ~enemy, "IgnoreAll"},
      {"dash hitting", "Player", false, false, true, true, false, false, base, base, "Player"},
      {"through enemies", "Player", false, false, false, false, true, false, base & ~enemy, base & ~enemy, "Player"},
  };
  for (const Case& k : cases) {
    HeroScene s;
    if (!k.airborne) s.box({-10, -1, 20, 1});
    Player& p = s.hero({0, 0});
    s.frames(1);
    p.gameObject().setLayer(LayerMask::nameToLayer(k.startLayer));
    p.controller->collisionMask = base;
    p.controller->collisionMaskHorizontal = base;
    p.GodMode = k.god;
    p.isBlinking = k.blinking;
    if (k.dogging) p.enterMode(MoveMode::Dash);
    p.motion.doggeType = k.hitObject ? DoggeType::HitObject : DoggeType::OverObject;
    p.goThroughEnemy = k.through;
    s.frames(1);
    EXPECT_EQ(uint32_t(p.controller->collisionMask), uint32_t(k.vertical)) << k.name;
    EXPECT_EQ(uint32_t(p.controller->collisionMaskHorizontal), uint32_t(k.horizontal)) << k.name;
    EXPECT_EQ(LayerMask::layerToName(p.gameObject().layer()), k.layer) << k.name;
  }
}

TEST(PlayerLocomotion, UpsideDownTheHeroFallsUpAndLandsOnTheCeiling) {
  HeroScene s;
  s.box({-10, 4, 20, 1});
  Player& p = s.hero({0, 1});
  p.inverseGravity = true;
  p.controller->inverseGravity = true;
  s.frames(60);
  EXPECT_TRUE(p.isGrounded());
  EXPECT_NEAR(p.controller->colliderBounds().max().y, 4, 1e-3f);
}

}  // namespace
}  // namespace fq

namespace fq {
namespace {

// The limit rectangle is in the world: upside down, the hero's "up" velocity moves it world-down,
// so only a world-upward move is stopped at the top edge.
TEST(PlayerLocomotion, PlayfieldLimitsCompareTheWorldDirectionOfTheMove) {
  struct Case {
    bool upsideDown;
    bool heldAtTop;
  };
  for (Case k : {Case{false, true}, Case{true, false}}) {
    test::HeroScene s;
    GameObject& camObject = s.world.createObject("Camera");
    CameraFollow& cam = camObject.addComponent<CameraFollow>();
    Player& p = s.hero({0, 1.5f});
    s.frames(1);
    CameraFollow::Instance = &cam;
    cam._min = {-5, -10};
    cam._max = {5, 2};
    p.inverseGravity = k.upsideDown;
    p.controller->inverseGravity = k.upsideDown;
    p.transform().setPosition(Vec2{0, 2.2f});
    p.velocity = Vec3{0, 5, 0};
    float y0 = p.transform().position2().y;
    s.frames(1);
    float dy = p.transform().position2().y - y0;
    if (k.heldAtTop)
      EXPECT_FLOAT_EQ(dy, 0) << k.upsideDown;
    else
      EXPECT_LT(dy, -0.05f) << k.upsideDown;

    // Sideways: no step past the left edge.
    p.transform().setPosition(Vec2{-5.2f, 0});
    float x0 = p.transform().position2().x;
    p.MoveLeft();
    s.frames(3);
    EXPECT_FLOAT_EQ(p.transform().position2().x, x0) << k.upsideDown;
  }
}

}  // namespace
}  // namespace fq

namespace fq {
namespace {

// The mover keeps its last blocking hit across frames; when the object under the hero is
// destroyed (a broken block, a killed enemy), reading that hit must not touch freed memory.
TEST(PlayerLocomotion, GroundDestroyedUnderTheHeroIsForgottenNotRead) {
  HeroScene s;
  GameObject& ledge = s.box({-2, -1, 4, 1});
  s.box({-50, -8, 100, 1});
  Player& p = s.hero({0, 0});
  s.frames(3);
  ASSERT_EQ(p.controller->closestHit().object, &ledge);
  s.world.destroy(&ledge);
  s.frames(1);
  EXPECT_EQ(p.controller->closestHit().object, nullptr);
  EXPECT_EQ(p.controller->closestHit().collider, nullptr);
  s.frames(60);  // falls to the lower floor, reading its hits every frame
  EXPECT_TRUE(p.isGrounded());
}

}  // namespace
}  // namespace fq
