// The enemy base: the hit guard, patrol and ledge turns, the push after a hit, death drops and the
// reset.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/support/enemy_scene.h"
#include "engine/core/log.h"
#include "game/level_objects/block.h"
#include "game/player/controller2d.h"

namespace fq::enemytest {
namespace {

TEST(EnemyAIHit, SecondHitInsideGuardChangesNothing) {
  struct Case {
    const char* name;
    HealthType type;
    double gap;    // seconds between the two hits
    bool counted;  // the second hit is accepted
  };
  const Case cases[] = {
      {"hits, 0.1 s apart", HealthType::HitToKill, 0.1, false},
      {"hits, 0.25 s apart", HealthType::HitToKill, 0.25, false},
      {"hits, 0.4 s apart", HealthType::HitToKill, 0.4, true},
      {"health, 0.1 s apart", HealthType::HealthAmount, 0.1, false},
      {"health, 0.4 s apart", HealthType::HealthAmount, 0.4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyScene s;
    s.addMarkerTemplate("Spark");
    EnemyAI& e = s.walker(5);
    e.healthType = c.type;
    e.maxHitToKill = 5;
    e.health = 100;
    e.HurtEffect = TemplateRef{"Spark"};
    e.hurtSound = AudioClipRef("sounds/enemy_hurt.sfx.json");
    s.frames(2);

    e.TakeDamage(10, Vec2{3, 2}, &s.hero().gameObject(), Vec3{5, 0, 0});
    s.frames(1);
    const int hitsLeft = e.currentHitLeft;
    const float healthLeft = e.currentHealth;
    const int sparks = s.count("Spark");
    const size_t sounds = s.plays("sounds/enemy_hurt.sfx.json");
    EXPECT_EQ(sparks, 1);
    EXPECT_EQ(sounds, 1u);

    s.seconds(c.gap);
    e.TakeDamage(10, Vec2{3, 2}, &s.hero().gameObject(), Vec3{5, 0, 0});
    s.frames(1);
    if (c.counted) {
      EXPECT_EQ(s.count("Spark"), sparks + 1);
      EXPECT_EQ(s.plays("sounds/enemy_hurt.sfx.json"), sounds + 1);
      if (c.type == HealthType::HitToKill)
        EXPECT_EQ(e.currentHitLeft, hitsLeft - 1);
      else
        EXPECT_FLOAT_EQ(e.currentHealth, healthLeft - 10);
    } else {
      EXPECT_EQ(s.count("Spark"), sparks);
      EXPECT_EQ(s.plays("sounds/enemy_hurt.sfx.json"), sounds);
      EXPECT_EQ(e.currentHitLeft, hitsLeft);
      EXPECT_FLOAT_EQ(e.currentHealth, healthLeft);
    }
  }
}

TEST(EnemyAIHit, KillsByCountOrHealth) {
  EnemyScene s;
  EnemyAI& one = s.walker(4);  // HitToKill, one hit
  EnemyAI& zero = s.walker(8);
  zero.healthType = HealthType::HealthAmount;  // health left at 0: the first hit kills
  EnemyAI& exact = s.walker(12);
  exact.healthType = HealthType::HealthAmount;
  exact.health = 20;
  s.frames(2);
  one.TakeDamage(0.01f, Vec2{}, nullptr, Vec3{});
  zero.TakeDamage(1, Vec2{}, nullptr, Vec3{});
  exact.TakeDamage(20, Vec2{}, nullptr, Vec3{});  // exactly 0 left kills
  s.frames(1);
  EXPECT_TRUE(one.isDead);
  EXPECT_TRUE(zero.isDead);
  EXPECT_TRUE(exact.isDead);
}

// The push after a hit goes the way the hero faces, at full strength whatever the hero's size.
TEST(EnemyAIHit, PushUsesOnlyTheSignOfTheHerosScale) {
  const float scales[] = {1, 0.5f, -1, -0.5f, 2};
  for (float sx : scales) {
    SCOPED_TRACE(sx);
    EnemyScene s;
    EnemyAI& e = s.walker(5);
    e.maxHitToKill = 3;
    s.frames(2);
    const Vec3 hs = s.hero().transform().localScale();
    s.hero().transform().setLocalScale(Vec3{sx, hs.y, hs.z});
    e.TakeDamage(1, Vec2{6, 4}, &s.hero().gameObject(), Vec3{});
    EXPECT_FLOAT_EQ(e.velocity.x, sx < 0 ? -6.0f : 6.0f);
    EXPECT_FLOAT_EQ(e.velocity.y, 4.0f);
    EXPECT_FALSE(e.isPlaying);
    s.seconds(0.5);
    EXPECT_TRUE(e.isPlaying);
  }
}

// Facing right the enemy turns once x is past the right limit; facing left once x reaches the
// left limit.
TEST(EnemyAIPatrol, TurnLimitsStrictOnTheRightInclusiveOnTheLeft) {
  struct Case {
    bool facingRight;
    float x;
    bool turns;
  };
  // Start x 0: limits -2 and 3.
  const Case cases[] = {
      {true, 3.0f, false},  {true, 3.01f, true},    {true, 2.5f, false},
      {false, -2.0f, true}, {false, -1.99f, false}, {false, -2.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.facingRight ? "right " : "left ") << c.x);
    EnemyScene s;
    EnemyAI& e = s.walker(0);
    e.moveSpeed = 0;  // stands where it is put
    s.frames(3);
    ASSERT_FLOAT_EQ(e._patrolLimitLeft, -2);
    ASSERT_FLOAT_EQ(e._patrolLimitRight, 3);
    if (c.facingRight) e.Flip();
    e.transform().setPosition(Vec2{c.x, e.transform().position().y});
    const bool before = e.isFacingRight();
    s.frames(1);
    EXPECT_EQ(e.isFacingRight() != before, c.turns);
    // The turn flips the sprite with the direction: left at a positive x scale.
    EXPECT_EQ(e.transform().localScale().x > 0, !e.isFacingRight());
  }
}

// At the end of the ground: a standing enemy turns, one in the air keeps its direction.
TEST(EnemyAIPatrol, LedgeTurnsOnlyWhileGrounded) {
  struct Case {
    const char* name;
    float y;
    bool ignoreGroundAhead;
    bool turns;
  };
  const Case cases[] = {
      {"standing at the edge", 0.0f, false, true},
      {"in the air past the edge", 6.0f, false, false},
      {"standing, walks off ledges", 0.0f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyScene s;
    // Facing left at the left end of the ground (x = -20): the front foot is over nothing.
    EnemyAI& e = s.walker(-19.7f);
    e.usePatrol = false;
    e.moveSpeed = 0;
    e.gravity = c.y > 0 ? 0 : 35;
    e.ignoreCheckGroundAhead = c.ignoreGroundAhead;
    e.transform().setPosition(Vec2{c.y > 0 ? -21.0f : -19.7f, c.y});
    s.frames(1);
    ASSERT_EQ(e.controller->collisions.below, c.y == 0) << "setup: grounded or not";
    const bool before = e.isFacingRight();
    s.frames(1);
    EXPECT_EQ(e.isFacingRight() != before, c.turns);
  }
}

TEST(EnemyAIPatrol, WalksAndTurnsAtAWall) {
  EnemyScene s;
  GameObject& wall = s.world().createObject("Wall");
  wall.setLayer(LayerMask::nameToLayer("Ground"));
  wall.transform().setPosition(Vec2{2, 1});
  wall.addComponent<BoxCollider2D>().size = {1, 3};
  EnemyAI& e = s.walker(0);
  e.usePatrol = false;
  s.frames(2);
  e.Flip();  // walk right, into the wall
  s.seconds(1.5);
  EXPECT_FALSE(e.isFacingRight());
  EXPECT_LT(e.transform().position().x, 1.5f);
}

// A drop-only enemy without PointSpawn drops its item where it stands, and a shooter without one
// shoots from its own position.
TEST(EnemyAIFaults, MissingPointSpawnFallsBackToOwnPosition) {
  EnemyScene s;
  s.addMarkerTemplate("Gem");
  s.addMarkerTemplate("Shot");
  EnemyAI& dropper = s.walker(6);
  dropper.moveSpeed = 0;
  dropper.spawnItemWhenDead = TemplateRef{"Gem"};
  EnemyAI& shooter = s.walker(-10);
  shooter.moveSpeed = 0;
  shooter.isUseProjectile = true;
  shooter.shootableLayer = LayerMask::getMask({"Player"});
  shooter.projectile = TemplateRef{"Shot"};
  shooter.fireRate = 0;
  s.frames(2);
  s.placeHero(Vec2{-14, 0.1f});  // left of the shooter, which looks left

  dropper.TakeDamage(1, Vec2{}, nullptr, Vec3{});
  s.frames(2);
  ASSERT_TRUE(dropper.isDead);
  GameObject* gem = s.find("Gem");
  ASSERT_NE(gem, nullptr);
  EXPECT_NEAR(gem->transform().position().x, dropper.transform().position().x, 0.3f);

  GameObject* shot = s.find("Shot");
  ASSERT_NE(shot, nullptr);
  EXPECT_NEAR(shot->transform().position().x, -10, 0.05f);
}

TEST(EnemyAIFaults, ResetKeepsZScaleAndRestoresDamageAndShotTimer) {
  EnemyScene s;
  EnemyAI& e = s.walker(3);
  e.maxHitToKill = 3;
  e.fireRate = 2;
  s.frames(2);
  e.TakeDamage(1, Vec2{}, nullptr, Vec3{});
  // Deactivated and reset inside the guard: the guard must not outlive the reset.
  e.gameObject().setActive(false);
  s.frames(1);
  e._fireIn = -5;
  e.OnPlayerRespawnInThisCheckPoint(nullptr, nullptr);
  EXPECT_TRUE(e.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(e.transform().localScale().z, 1);
  EXPECT_TRUE(e.allowDamage);
  EXPECT_FLOAT_EQ(e._fireIn, 2);
  EXPECT_EQ(e.currentHitLeft, 3);
  s.frames(1);
  e.TakeDamage(1, Vec2{}, nullptr, Vec3{});
  EXPECT_EQ(e.currentHitLeft, 2);
}

TEST(EnemyAIFaults, DeadThenResetStandsAgainWithCollidersOn) {
  EnemyScene s;
  EnemyAI& e = s.walker(3);
  s.frames(2);
  e.TakeDamage(1, Vec2{}, nullptr, Vec3{});
  s.frames(1);
  ASSERT_TRUE(e.isDead);
  EXPECT_FALSE(e.getComponent<BoxCollider2D>()->enabled());
  s.seconds(0.5);
  e.OnPlayerRespawnInThisCheckPoint(nullptr, nullptr);
  EXPECT_FALSE(e.isDead);
  EXPECT_TRUE(e.getComponent<BoxCollider2D>()->enabled());
  EXPECT_NEAR(e.transform().position().x, 3, 1e-4);
}

// A block bumped from below (the instigator carries a Block) kills outright, whatever is left.
TEST(EnemyHit, BumpedBlockKillsOutright) {
  EnemyScene s;
  GameObject& block = s.world().createObject("Brick");
  block.addComponent<Block>();
  EnemyAI& walker = s.walker(4);
  walker.maxHitToKill = 5;
  EnemyAI& healthy = s.walker(8);
  healthy.healthType = HealthType::HealthAmount;
  healthy.health = 100;
  EnemyGrounded& soldier = s.soldier(12);
  GameObject& plain = s.world().createObject("Stone");
  EnemyAI& control = s.walker(16);
  control.maxHitToKill = 5;
  s.frames(2);
  walker.TakeDamage(1, Vec2{}, &block, Vec3{});
  healthy.TakeDamage(1, Vec2{}, &block, Vec3{});
  soldier.TakeDamage(1, Vec2{}, &block, Vec3{});
  control.TakeDamage(1, Vec2{}, &plain, Vec3{});
  s.frames(1);
  EXPECT_TRUE(walker.isDead);
  EXPECT_TRUE(healthy.isDead);
  EXPECT_TRUE(soldier.isDead);
  EXPECT_FALSE(control.isDead);
}

}  // namespace
}  // namespace fq::enemytest
