#include <gtest/gtest.h>

#include <cmath>

#include "game/input/controller_input.h"
#include "game/player/player_check_ladder_zone.h"
#include "support/hero_scene.h"

namespace fq {
namespace {

using test::bottomOf;
using test::HeroScene;

constexpr float kDt = World::kFrameTime;

// A floor at y = 0 and a tall wall whose left face is at x = 2; the hero starts high up beside it.
struct WallShaft : HeroScene {
  GameObject& floor = box({-20, -1, 60, 1});
  GameObject& wall;
  Player& p;
  explicit WallShaft(const char* wallTag = "Untagged", float wallBottom = 0)
      : wall(box({2, wallBottom, 1, 30}, "Ground", wallTag)), p(hero({1.55f, 12})) {
    p.walls.allowSlideWall = true;
    frames(2);
  }
  // Falls pressing right (as the router does every frame a key is held) until the hero slides.
  bool slideDown(int limit = 120) {
    for (int i = 0; i < limit; ++i) {
      p.MoveRight();
      frames(1);
      if (p.wallSliding()) return true;
    }
    return false;
  }
  // Presses left until the wall lets go; the seconds it took, or -1.
  float pressAwayUntilFree(int limit = 120) {
    for (int i = 0; i < limit; ++i) {
      p.MoveLeft();
      frames(1);
      if (!p.wallSliding()) return (i + 1) * kDt;
    }
    return -1;
  }
};

TEST(Walls, PressingIntoAWallWhileFallingSlidesAtMostWallSlideSpeed) {
  WallShaft s;
  ASSERT_TRUE(s.slideDown());
  s.p.MoveRight();
  s.frames(20);
  EXPECT_TRUE(s.p.wallSliding());
  EXPECT_GE(s.p.velocity.y, -s.p.walls.wallSlideSpeedMax - 1e-4f);
  EXPECT_LT(s.p.velocity.y, 0);
  EXPECT_EQ(s.p.velocity.x, 0);
}

TEST(Walls, WhatIsNeverSlidOn) {
  struct Case {
    const char* name;
    const char* tag;
    bool allow;
  };
  const Case cases[] = {
      {"one-way wall", "Through", true},
      {"slides switched off", "Untagged", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    WallShaft s(k.tag);
    s.p.walls.allowSlideWall = k.allow;
    EXPECT_FALSE(s.slideDown(60));
  }
}

TEST(Walls, TheProbeAtThirtyPercentMustReachTheWall) {
  // A wall lower than the probe (0.8 above the feet) stops the hero falling beside it, but is
  // not slid on.
  HeroScene s;
  s.box({-20, -1, 60, 1});
  s.box({2, 0, 1, 0.7f});
  Player& p = s.hero({1.55f, 1.5f});
  p.walls.allowSlideWall = true;
  s.frames(2);
  bool slid = false, touched = false;
  for (int i = 0; i < 40; ++i) {
    p.MoveRight();
    s.frames(1);
    slid = slid || p.wallSliding();
    touched = touched || (p.controller->collisions.right && !p.isGrounded());
  }
  EXPECT_TRUE(touched);
  EXPECT_FALSE(slid);
}

TEST(Walls, PressingAwayReleasesAfterTwiceTheStickTimeFirstThenTheStickTime) {
  WallShaft s;
  ASSERT_TRUE(s.slideDown());
  const float first = s.pressAwayUntilFree();
  EXPECT_NEAR(first, 2 * s.p.walls.wallStickTime, 2.5f * kDt);
  // Back onto the wall without a jump in between: the plain stick time.
  ASSERT_TRUE(s.slideDown());
  s.p.MoveRight();
  s.frames(3);
  const float second = s.pressAwayUntilFree();
  EXPECT_NEAR(second, s.p.walls.wallStickTime, 2.5f * kDt);
}

TEST(Walls, WallJumpVectors) {
  struct Case {
    const char* name;
    int input;  // -1 away from the wall (it is on the right), 0 none, +1 toward it
    bool climbFlag;
    bool jumps;
    Vec2 velocity;
  };
  const Case cases[] = {
      {"no input jumps off", 0, false, true, {-3, 6}},
      {"pressing away leaps", -1, false, true, {-15, 9}},
      {"toward the wall with the flag climbs", 1, true, true, {-3, 10}},
      {"toward the wall without the flag does nothing", 1, false, false, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    WallShaft s;
    s.p.walls.allowJumpClimbSlideWall = k.climbFlag;
    ASSERT_TRUE(s.slideDown());
    if (k.input < 0)
      s.p.MoveLeft();
    else if (k.input == 0)
      s.p.StopMove();
    else
      s.p.MoveRight();
    const bool facingRightBefore = s.p.isFacingRight();
    s.p.Jump();
    if (k.jumps) {
      EXPECT_FLOAT_EQ(s.p.velocity.x, k.velocity.x);
      EXPECT_FLOAT_EQ(s.p.velocity.y, k.velocity.y);
      EXPECT_FALSE(s.p.wallSliding());
      // Leaping off turns the hero away; climbing keeps it facing the wall.
      EXPECT_EQ(s.p.isFacingRight(), k.input == 1 ? facingRightBefore : !facingRightBefore);
      EXPECT_FALSE(s.p.walls.allowCheckWall);
      s.frames(7);
      EXPECT_TRUE(s.p.walls.allowCheckWall) << "the wall check is off for 0.1 s only";
    } else {
      EXPECT_LE(s.p.velocity.y, 0);
      EXPECT_TRUE(s.p.wallSliding());
    }
  }
}

TEST(Walls, AGrabWallHoldsTheHeroStill) {
  WallShaft s("GrabWall");
  ASSERT_TRUE(s.slideDown());
  const float y = s.p.transform().position().y;
  s.p.MoveRight();
  s.frames(30);
  EXPECT_NEAR(s.p.transform().position().y, y, 0.05f);
}

// A ladder (a trigger on the "Ladder" layer) from the floor up to y = 6, with a one-way ledge on
// its top, and the hero at its foot.
struct LadderScene : HeroScene {
  GameObject& floor = box({-20, -1, 60, 1});
  GameObject& ladder;
  GameObject& ledge = box({-1, 5.8f, 2, 0.2f}, "Platform", "Through");
  PlayerCheckLadderZone* zone = nullptr;  // before the hero: makeHero sets it
  Player& p;
  GameObject& routerObject = world.createObject("Input");
  ControllerInput& router = routerObject.addComponent<ControllerInput>();

  explicit LadderScene(bool eightWay = false, Vec2 heroFeet = {0.1f, 0})
      : ladder(makeLadder(eightWay)), p(makeHero(heroFeet)) {
    frames(2);
  }
  GameObject& makeLadder(bool eightWay) {
    GameObject& o = world.createObject("Ladder", nullptr, false);
    o.setLayer(LayerMask::nameToLayer("Ladder"));
    o.transform().setPosition(Vec2{0, 3.1f});
    BoxCollider2D& b = o.addComponent<BoxCollider2D>();
    b.size = {0.8f, 6.2f};
    b.isTrigger = true;
    if (eightWay) o.addComponent<Ladder8DirsZone>();
    o.setActive(true);
    physics.syncTransforms();
    return o;
  }
  Player& makeHero(Vec2 feet) {
    GameObject& o = world.createObject("Hero", nullptr, false);
    o.setLayer(LayerMask::nameToLayer("Player"));
    o.transform().setPosition(Vec2{feet.x, feet.y + 0.5f});
    o.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
    o.addComponent<BoxCollider2D>().size = {0.6f, 1.0f};
    o.addComponent<Controller2D>().collisionMask = groundMask();
    zone = &o.addComponent<PlayerCheckLadderZone>();
    Player& hp = o.addComponent<Player>();
    o.setActive(true);
    hp.isPlaying = true;
    physics.syncTransforms();
    return hp;
  }
  float feet() const { return bottomOf(*p.controller); }
  // Holds up (as the router does) for `n` frames.
  void climbUp(int n) {
    for (int i = 0; i < n; ++i) {
      p.MoveUp();
      frames(1);
    }
  }
};

TEST(Ladders, UpClimbsAtClimbSpeedAndSnapsOntoTheLadder) {
  LadderScene s;
  s.climbUp(30);
  EXPECT_TRUE(s.p.isClimbing());
  EXPECT_FLOAT_EQ(s.p.transform().position().x, 0);
  EXPECT_NEAR(s.feet(), 29 * kDt * s.zone->climbSpeed, 0.15f);
}

TEST(Ladders, UpAtTheTopHopsOverOntoTheLedge) {
  LadderScene s;
  bool hopped = false;
  for (int i = 0; i < 200 && !hopped; ++i) {
    s.p.MoveUp();
    s.frames(1);
    hopped = !s.p.isClimbing() && s.p.velocity.y > 0;
  }
  ASSERT_TRUE(hopped);
  s.p.StopMove();
  s.frames(60);
  EXPECT_TRUE(s.p.isGrounded());
  EXPECT_NEAR(s.feet(), 6.0f, 0.05f) << "standing on the ledge over the ladder";
}

TEST(Ladders, LadderJumpNextToTheGroundOnlyDropsAndElsewhereLeapsSideways) {
  struct Case {
    const char* name;
    int climbFrames;  // how high the hero climbs first
    bool holdRight;
    bool leaps;
  };
  const Case cases[] = {
      {"right held near the ground drops", 10, true, false},
      {"nothing held high up drops", 100, false, false},
      {"right held high up leaps right", 100, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    LadderScene s;
    s.climbUp(k.climbFrames);
    s.p.StopLadder();
    ASSERT_TRUE(s.p.isClimbing());
    s.router.isHoldingRight = k.holdRight;
    s.p.Jump();
    EXPECT_FALSE(s.p.isClimbing());
    EXPECT_TRUE(s.zone->fallingOffFromLadder);
    if (k.leaps) {
      EXPECT_GT(s.p.velocity.x, 0);
      EXPECT_FLOAT_EQ(s.p.velocity.y, s.p.minJumpVelocity) << "an air jump after the leap";
      EXPECT_TRUE(s.p.isFacingRight());
      EXPECT_TRUE(s.p.controller->HandlePhysic);
    } else {
      EXPECT_FALSE(s.p.controller->HandlePhysic) << "dropping off ignores geometry until clear";
      EXPECT_LE(s.p.velocity.y, 0);
    }
  }
}

TEST(Ladders, AHitWhileClimbingDropsThroughTheFloorUntilClear) {
  // A ladder shaft through a solid floor at y = 3: climbing down past it, a hit drops the hero
  // through it, and it collides again once its box is clear.
  LadderScene s(false, {0.1f, 6.0f});
  GameObject& mid = s.box({-3, 2.6f, 6, 0.4f});
  (void)mid;
  s.frames(2);
  // Down the ladder until the hero is halfway through the floor.
  for (int i = 0; i < 200 && s.feet() > 2.4f; ++i) {
    s.p.MoveDown();
    s.frames(1);
  }
  ASSERT_TRUE(s.p.isClimbing());
  ASSERT_LT(s.feet(), 2.6f);
  ASSERT_GT(s.feet() + 1, 3.0f);
  s.p.TakeDamage(10, Vec2{}, nullptr, Vec3{});
  EXPECT_FALSE(s.p.isClimbing());
  EXPECT_FALSE(s.p.controller->HandlePhysic);
  for (int i = 0; i < 120 && !s.p.controller->HandlePhysic; ++i) s.frames(1);
  EXPECT_TRUE(s.p.controller->HandlePhysic);
  s.frames(120);
  EXPECT_TRUE(s.p.isGrounded());
  EXPECT_NEAR(s.feet(), 0, 0.05f) << "fell past the floor it was inside, onto the one below";
}

TEST(Ladders, AnEightWayZoneClimbsSideways) {
  LadderScene s(true);
  s.climbUp(30);
  ASSERT_TRUE(s.p.isClimbing());
  s.p.StopLadder();
  const float x0 = s.p.transform().position().x;
  for (int i = 0; i < 6; ++i) {
    s.p.MoveRight();
    s.frames(1);
  }
  EXPECT_GT(s.p.transform().position().x, x0 + 0.2f);
  EXPECT_TRUE(s.p.isClimbing());
}

TEST(CeilingHang, AHeadOnAClimbOnTopCeilingHangsAndMovesSideways) {
  HeroScene s;
  s.box({-20, -1, 60, 1});
  s.box({-5, 2.0f, 10, 0.3f}, "Ground", "ClimbOnTop");
  Player& p = s.hero({0, 0});
  s.frames(2);
  p.Jump();
  for (int i = 0; i < 40 && !p.isClimbOnTop(); ++i) s.frames(1);
  ASSERT_TRUE(p.isClimbOnTop());
  const float y = p.transform().position().y;
  for (int i = 0; i < 30; ++i) {
    p.MoveRight();
    s.frames(1);
  }
  EXPECT_TRUE(p.isClimbOnTop());
  EXPECT_NEAR(p.transform().position().y, y, 0.02f);
  EXPECT_GT(p.transform().position().x, 0.5f);
  // Past the end of the ceiling the hang ends and the hero falls.
  for (int i = 0; i < 120; ++i) {
    p.MoveRight();
    s.frames(1);
  }
  EXPECT_FALSE(p.isClimbOnTop());
}

}  // namespace
}  // namespace fq
