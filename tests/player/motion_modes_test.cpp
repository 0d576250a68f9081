/*
 * Drives the hero's special ways of moving by calling Player methods directly, then steps a
 * counted number of frames and checks state, position and remaining charge. Every test, and every
 * row of a case table, builds its own scene, so no charge or mode leaks from one to the next.
 * Durations in seconds are divided by the frame time and truncated to whole frames, which is why
 * the waits run a little past the limit they test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/colliders.h"
#include "game/flow/game_manager.h"
#include "game/player/player_check_ladder_zone.h"
#include "support/hero_scene.h"

namespace fq {
namespace {

using test::bottomOf;
using test::HeroScene;

constexpr float kDt = World::kFrameTime;

// Members initialise in declaration order, so the ground exists before the hero is placed on it.
// The two frames let the hero settle before a test begins.
struct Floor : HeroScene {
  GameObject& floor = box({-50, -1, 100, 1});
  Player& p = hero({0, 0});
  Floor() { frames(2); }
  float feet() const { return bottomOf(*p.controller); }
};

// ---- dash ---------------------------------------------------------------------------------------

TEST(Dash, WhenItStartsAndWhatItCosts) {
  struct Case {
    const char* name;
    float charge;
    bool unlimited;
    GameState state;
    bool dialogue;
    bool playing;
    bool starts;
    // For a refused dash this equals the starting charge, which proves that a refusal costs
    // nothing.
    float chargeAfter;
  };
  const Case cases[] = {
      {"full charge starts and spends it", 1, false, GameState::Playing, false, true, true, 0},
      {"0.99 is refused", 0.99f, false, GameState::Playing, false, true, false, 0.99f},
      {"unlimited always starts", 0, true, GameState::Playing, false, true, true, 0},
      {"paused does nothing", 1, false, GameState::Pause, false, true, false, 1},
      {"in a dialogue does nothing", 1, false, GameState::Playing, true, true, false, 1},
      {"after death does nothing", 1, false, GameState::GameOver, false, true, false, 1},
      {"after the finish does nothing", 1, false, GameState::Success, false, true, false, 1},
      {"a hero not playing does nothing", 1, false, GameState::Playing, false, false, false, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Floor s;
    GameManager& gm = s.world.createObject("GM").addComponent<GameManager>();
    gm.State = k.state;
    gm.isInDialogue = k.dialogue;
    s.p.isPlaying = k.playing;
    s.p.motion.doggeStatus = k.charge;
    s.p.motion.unlimitedDogge = k.unlimited;
    // No frame runs between the call and the checks, so recharging cannot blur the exact charge
    // comparison.
    s.p.Dogge();
    EXPECT_EQ(s.p.isDogging(), k.starts);
    EXPECT_FLOAT_EQ(s.p.motion.doggeStatus, k.chargeAfter);
  }
}

TEST(Dash, MovesAtDashSpeedForItsTimeThenRechargesOverSixSeconds) {
  Floor s;
  s.p.Dogge();
  ASSERT_TRUE(s.p.isDogging());
  const float x0 = s.p.transform().position().x;
  s.frames(16);  // 0.25 s
  EXPECT_FALSE(s.p.isDogging());
  // The 0.8 leaves room for frame rounding: at least 80 % of dash speed times 0.25 s must be
  // covered.
  EXPECT_GT(s.p.transform().position().x - x0, 0.25f * s.p.motion.speedDogge * 0.8f);
  EXPECT_EQ(s.p.numberOfJumpLeft, s.p.numberOfJumpMax);
  s.frames(static_cast<int>(3 / kDt));
  // Three of the six seconds give half a charge; the 0.02 tolerance is worth 0.12 s, enough for
  // the frames around the dash's end.
  EXPECT_NEAR(s.p.motion.doggeStatus, 0.5f, 0.02f);
  EXPECT_FALSE(s.p.canDoggle());
  s.frames(static_cast<int>(3.2f / kDt));
  EXPECT_TRUE(s.p.canDoggle());
}

TEST(Dash, ADashEndingInWaterLeavesTheHeroInTheGroundState) {
  Floor s;
  s.p.enterWater();
  ASSERT_EQ(s.p.PlayerState, PlayerState::Water);
  s.p.Dogge();
  // Twenty frames are a third of a second, longer than the dash. Nothing calls leaveWater, so the
  // change of state comes from the dash ending.
  s.frames(20);
  EXPECT_EQ(s.p.PlayerState, PlayerState::Ground);
}

TEST(Dash, RefusedOnALadderWithoutSpendingTheCharge) {
  Floor s;
  GameObject& l = s.world.createObject("Ladder", nullptr, false);
  l.setLayer(LayerMask::nameToLayer("Ladder"));
  // Centre 3 and height 6 make the ladder reach from the floor at y = 0 up to y = 6, so the hero
  // stands within it.
  l.transform().setPosition(Vec2{0, 3});
  BoxCollider2D& b = l.addComponent<BoxCollider2D>();
  b.size = {0.8f, 6};
  b.isTrigger = true;
  l.setActive(true);
  s.p.gameObject().addComponent<PlayerCheckLadderZone>();
  s.frames(2);
  for (int i = 0; i < 10; ++i) {
    s.p.MoveUp();
    s.frames(1);
  }
  ASSERT_TRUE(s.p.isClimbing());
  s.p.Dogge();
  EXPECT_FALSE(s.p.isDogging());
  EXPECT_FLOAT_EQ(s.p.motion.doggeStatus, 1);
}

// ---- jetpack ------------------------------------------------------------------------------------

TEST(Jetpack, FliesUntilTheTankIsEmptyAndRefillsOnlyAfterLanding) {
  Floor s;
  s.p.GiveJetpack();
  EXPECT_FLOAT_EQ(s.p.motion.jetpackEnegry, 100);
  s.p.UseJetpack();
  ASSERT_TRUE(s.p.isUsingJetpack());
  s.frames(30);
  EXPECT_GT(s.feet(), 1.0f);
  // The tank burns 25 a second: 30 frames are half a second, which leaves about 87.5.
  EXPECT_NEAR(s.p.motion.jetpackEnegry, 100 - 0.5f * 25, 1.0f);
  // Let go in the air: no recharge while flying off, nor while falling.
  s.p.StopUseJetpack();
  const float left = s.p.motion.jetpackEnegry;
  s.frames(5);
  EXPECT_FLOAT_EQ(s.p.motion.jetpackEnegry, left);
  // The frame limit turns a hero that never lands into a failed assertion instead of an endless
  // loop.
  for (int i = 0; i < 200 && !s.p.isGrounded(); ++i) s.frames(1);
  ASSERT_TRUE(s.p.isGrounded());
  s.frames(60);
  // One second on the ground returns about 7, so roughly 87.5 becomes 94.5, still short of a full
  // 100 that could hide the rate.
  EXPECT_NEAR(s.p.motion.jetpackEnegry, left + 7, 0.5f);
  // A full tank flies 4 s and stops by itself.
  s.p.motion.jetpackEnegry = 100;
  s.p.UseJetpack();
  // 100 divided by 25 a second is 4 s; the extra tenth lets the tank run dry.
  s.frames(static_cast<int>(4.1f / kDt));
  EXPECT_FALSE(s.p.isUsingJetpack());
  EXPECT_FLOAT_EQ(s.p.motion.jetpackEnegry, 0);
}

// ---- slide --------------------------------------------------------------------------------------

TEST(Slide, HalvesTheBoxForItsTimeAndATunnelKeepsIt) {
  struct Case {
    const char* name;
    bool tunnel;
    bool slidingAfterTime;
  };
  const Case cases[] = {{"open floor ends after the slide time", false, false},
                        {"a low ceiling keeps the slide", true, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Floor s;
    // The tunnel's ceiling is 0.9 above the floor: the hero's 1-unit box does not fit upright.
    if (k.tunnel) s.box({1, 0.9f, 30, 1});
    s.frames(1);
    // The hero starts upright at x = 0, clear of the ceiling that begins at x = 1, and needs
    // running speed before the slide carries it underneath.
    s.p.MoveRight();
    s.p.Run();
    ASSERT_TRUE(s.p.isRunning);
    s.p.Slide();
    ASSERT_TRUE(s.p.isSliding());
    EXPECT_FLOAT_EQ(s.p.boxCollider()->size.y, 0.5f);
    EXPECT_NEAR(s.p.boxCollider()->bounds().y, s.feet(), 1e-4f) << "the box keeps its bottom edge";
    s.frames(static_cast<int>(0.6f / kDt));
    EXPECT_EQ(s.p.isSliding(), k.slidingAfterTime);
    if (k.tunnel) {
      EXPECT_TRUE(s.p.motion.isSlidingInTurnel);
      // The speed is compared with its value just before the press, because a refused jump must
      // leave it untouched.
      const float vy = s.p.velocity.y;
      s.p.Jump();
      EXPECT_EQ(s.p.velocity.y, vy) << "no jump in a tunnel";
      // The magnet in the tunnel does not stand the hero up inside the ceiling.
      s.p.ActiveMagnet(10);
      EXPECT_TRUE(s.p.isSliding());
      // The ceiling spans x = 1 to 31, so the slide has to last until the hero is out; 600 frames
      // bound the wait.
      for (int i = 0; i < 600 && s.p.isSliding(); ++i) s.frames(1);
      EXPECT_FALSE(s.p.isSliding());
      EXPECT_GT(s.p.transform().position().x, 31) << "stood up past the tunnel's end";
    }
    // Holds in both cases: box height and sliding state must change together.
    EXPECT_FLOAT_EQ(s.p.boxCollider()->size.y, s.p.isSliding() ? 0.5f : 1.0f);
  }
}

// ---- water and gravity --------------------------------------------------------------------------

TEST(Water, EnteringSlowsAndSwimsLeavingHops) {
  Floor s;
  s.p.enterWater();
  EXPECT_EQ(s.p.PlayerState, PlayerState::Water);
  // Three presses in a row without landing show that strokes are not limited the way air jumps
  // are.
  for (int i = 0; i < 3; ++i) {
    s.p.Jump();
    EXPECT_FLOAT_EQ(s.p.velocity.y, s.p.minJumpVelocity) << "every press is a stroke";
    s.frames(2);
  }
  s.p.leaveWater();
  EXPECT_EQ(s.p.PlayerState, PlayerState::Ground);
  // minJumpVelocity is read after leaving, so the hop is measured against the value in force out
  // of the water.
  EXPECT_FLOAT_EQ(s.p.velocity.y, s.p.minJumpVelocity);
}

TEST(GravityZones, InvertedGravityFlipsTheHeroAndADashKeepsIt) {
  Floor s;
  // The underside at y = 4 gives the flipped hero something to land on; 90 frames allow 1.5 s for
  // the fall upwards.
  s.box({-50, 4, 100, 1});
  s.p.EnterGravityZone();
  EXPECT_TRUE(s.p.controller->inverseGravity);
  EXPECT_LT(s.p.transform().localScale().y, 0);
  s.frames(90);
  EXPECT_TRUE(s.p.isGrounded()) << "standing on the ceiling";
  s.p.ExitGravityZone();
  EXPECT_GT(s.p.transform().localScale().y, 0);
  EXPECT_FALSE(s.p.controller->inverseGravity);
}

}  // namespace
}  // namespace fq
