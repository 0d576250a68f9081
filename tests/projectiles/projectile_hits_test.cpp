// Hits of one frame: what a shot hurts, what stops it, what it passes, and how it ends.
#include <gtest/gtest.h>

#include "game/projectiles/pathed_projectile.h"
#include "game/projectiles/projectile.h"
#include "support/shot_scene.h"

namespace fq::shottest {
namespace {

// Speed 60: one unit in the first frame.
TEST(ProjectileHits, ShotThroughTwoEnemiesHurtsBothAndEndsOnce) {
  ShotScene s;
  GameObject& gun = s.shooter();
  // The first step sweeps x from 0 to 1. This target covers 0.4 to 0.6 and the next one 0.7 to
  // 0.9, so both are crossed in the same frame.
  Target& near = s.target({0.5f, 0}, {0.2f, 2});
  Target& far = s.target({0.8f, 0}, {0.2f, 2});
  s.shot({0, 0}, {1, 0}, 60, &gun);
  s.frames(1);
  ASSERT_EQ(near.hits.size(), 1u);
  ASSERT_EQ(far.hits.size(), 1u);
  EXPECT_FLOAT_EQ(near.hits[0].damage, 7);  // NewDamage 0: the shot's own Damage
  // The hit carries the shot; its shooter can be told from it.
  EXPECT_TRUE(near.hits[0].byProjectile);
  EXPECT_EQ(near.hits[0].shooter, &gun);
  // Two hits but one effect: the shot finishes the hits of the frame and ends once.
  EXPECT_EQ(s.count("Spark"), 1);
  EXPECT_EQ(s.count("Shot"), 0);
}

TEST(ProjectileHits, StopsAtTheFirstBlockingHit) {
  struct Case {
    const char* name;
    bool wallBetween;
    size_t farHits;
  };
  for (const Case& c : {Case{"open", false, 1}, Case{"wall between", true, 0}}) {
    SCOPED_TRACE(c.name);
    ShotScene s;
    GameObject& gun = s.shooter();
    // Covers x 0.45 to 0.55, ahead of the target's near edge at 0.7. All of it lies within one
    // frame's travel, so the hits have to be taken in order of distance.
    if (c.wallBetween) s.wall({0.45f, -1, 0.1f, 2});
    Target& far = s.target({0.8f, 0}, {0.2f, 2});
    s.shot({0, 0}, {1, 0}, 60, &gun);
    s.frames(2);
    EXPECT_EQ(far.hits.size(), c.farHits);
    EXPECT_EQ(s.count("Spark"), 1);
    EXPECT_EQ(s.count("Shot"), 0);
  }
}

TEST(ProjectileHits, ShotsOfOneShooterPassShotsOfTwoEndEachOther) {
  for (bool sameShooter : {true, false}) {
    SCOPED_TRACE(sameShooter ? "same shooter" : "two shooters");
    ShotScene s;
    GameObject& a = s.shooter("A");
    GameObject& b = s.shooter("B");
    // Each shot moves 0.5 a frame and they start 1.2 apart, so they meet during the second frame.
    s.shot({0, 0}, {1, 0}, 30, &a);
    s.shot({1.2f, 0}, {-1, 0}, 30, sameShooter ? &a : &b);
    s.frames(6);  // 3 units each: well past each other
    EXPECT_EQ(s.count("Shot"), sameShooter ? 2 : 0);
    // Shots of different shooters end each other, and each leaves its own Spark.
    EXPECT_EQ(s.count("Spark"), sameShooter ? 0 : 2);
  }
}

TEST(ProjectileHits, DamageOverrideOrOwnDamage) {
  struct Case {
    int newDamage;
    float dealt;
  };
  for (const Case& c : {Case{0, 7}, Case{50, 50}}) {
    ShotScene s;
    GameObject& gun = s.shooter();
    Target& t = s.target({0.5f, 0});
    // A damage of 0 means no override, so the template's 7 is dealt; 50 replaces it.
    s.shot({0, 0}, {1, 0}, 60, &gun, float(c.newDamage));
    s.frames(1);
    ASSERT_EQ(t.hits.size(), 1u);
    EXPECT_FLOAT_EQ(t.hits[0].damage, c.dealt);
  }
}

TEST(ProjectileHits, EndIsIdempotent) {
  ShotScene s;
  GameObject& gun = s.shooter();
  SimpleProjectile& shot = s.shot({0, 0}, {1, 0}, 1, &gun);
  // Three endings in a row with no step between them, as when several things hit a shot in one
  // frame. The first one counts and the others must add no second Spark.
  shot.End();
  shot.End();
  shot.TakeDamage(10, {}, nullptr, {});
  s.frames(1);
  EXPECT_EQ(s.count("Spark"), 1);
  EXPECT_EQ(s.count("Shot"), 0);
}

TEST(ProjectileHits, TimesOutAndLeavesTheListenerList) {
  ShotScene s;
  GameObject& gun = s.shooter();
  const size_t before = s.gm->listeners.size();
  s.shot({0, 0}, {1, 0}, 1, &gun);
  EXPECT_EQ(s.gm->listeners.size(), before + 1);
  s.frames(2 * 60 + 2);  // timeToLive 2 s
  EXPECT_EQ(s.count("Shot"), 0);
  EXPECT_EQ(s.count("Spark"), 1);
  // A shot that stayed listed after its end would still be called by later broadcasts.
  EXPECT_EQ(s.gm->listeners.size(), before);
}

TEST(ProjectileHits, FrozenShotHangsAndResumes) {
  ShotScene s;
  GameObject& gun = s.shooter();
  SimpleProjectile& shot = s.shot({0, 0}, {1, 0}, 6, &gun);
  s.gm->broadcast(&IListener::IOnStopMovingOn);
  s.frames(30);
  EXPECT_FLOAT_EQ(shot.transform().position().x, 0);
  s.gm->broadcast(&IListener::IOnStopMovingOff);
  // 6 units a second for 10 frames is 1 unit. The 30 frozen frames must not be made up for
  // afterwards.
  s.frames(10);
  EXPECT_NEAR(shot.transform().position().x, 1, 1e-4);
}

TEST(ProjectileHits, ShotsFlyFasterWhileTheHeroRuns) {
  for (bool running : {false, true}) {
    ShotScene s(true);
    s.hero->isRunning = running;
    GameObject& gun = s.shooter();
    // Fired at height 5, with the hero at x -20, so nothing is in the way. Ten frames cover 1
    // unit, or 1.5 while the hero runs.
    SimpleProjectile& shot = s.shot({0, 5}, {1, 0}, 6, &gun);
    for (int i = 0; i < 10; ++i) {
      s.hero->isRunning = running;  // held, whatever the hero's run energy says
      s.frames(1);
    }
    EXPECT_NEAR(shot.transform().position().x, running ? 1.5f : 1.0f, 1e-4);
  }
}

// Points for shooting things down come only from the hero's shots: the hit must carry the shot.
TEST(ProjectileHits, ShootingDownGivesPointsOnlyForTheHerosShots) {
  struct Case {
    const char* name;
    bool herosShot;
    int points;
  };
  for (const Case& c : {Case{"hero's shot", true, 15}, Case{"enemy's shot", false, 0}}) {
    SCOPED_TRACE(c.name);
    ShotScene s(true);
    GameObject& enemy = s.shooter("Enemy");
    GameObject& fireball = s.world.createObject("Fireball", nullptr, false);
    // Enemy is one of the layers a Shot collides with; on a layer outside that list the shot would
    // pass through.
    fireball.setLayer(LayerMask::nameToLayer("Enemy"));
    fireball.transform().setPosition(Vec2{0.5f, 0});
    fireball.addComponent<CircleCollider2D>().radius = 0.2f;
    auto& pathed = fireball.addComponent<PathedProjectile>();
    pathed.pointToGivePlayer = 15;
    fireball.setActive(true);
    // Puts the new collider into the physics world at its position before the shot is fired at it.
    s.physics.syncTransforms();
    const int before = s.gm->Point;
    s.shot({0, 0}, {1, 0}, 60, c.herosShot ? &s.hero->gameObject() : &enemy);
    s.frames(1);
    // The fireball goes down in both cases, so the difference in points comes from the owner
    // alone.
    EXPECT_EQ(s.count("Fireball"), 0);
    EXPECT_EQ(s.gm->Point - before, c.points);
  }
}

}  // namespace
}  // namespace fq::shottest
