// What touches the hero: contact damage components, enemy bullets and homing rockets.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "game/core/spawn_system_helper.h"
#include "game/projectiles/enemy_bullet.h"
#include "game/projectiles/give_damage_to_player.h"
#include "game/projectiles/give_damage_to_player_x.h"
#include "game/projectiles/give_damage_to_target.h"
#include "game/projectiles/pathed_projectile_spawner.h"
#include "game/projectiles/rocket.h"
#include "support/shot_scene.h"

namespace fq::shottest {
namespace {

// A shot scene with the hero standing on a floor whose top is y = 0. The two frames let the hero
// settle before a test reads its position.
struct HeroScene : ShotScene {
  HeroScene() : ShotScene(true, {0, 0}) {
    wall({-30, -1, 60, 1});
    frames(2);
  }
  Collider2D& heroCollider() { return *hero->getComponent<BoxCollider2D>(); }
  // Total health lost since full, not the last hit; a test that judges one touch has to compare it
  // before and after.
  int lost() const { return hero->maxHealth - hero->Health(); }
  // A harmful object (no body) overlapping the hero, its centre at `at`.
  GameObject& hazard(Vec2 at, const char* name = "Hazard") {
    // Returned inactive: the caller adds the damage component, sets its fields and then activates
    // the object.
    GameObject& o = world.createObject(name, nullptr, false);
    o.transform().setPosition(at);
    BoxCollider2D& box = o.addComponent<BoxCollider2D>();
    box.isTrigger = true;
    box.size = {1, 1};
    return o;
  }
};

// Touches are made by calling the trigger handler directly, so their spacing is exact. The first
// touch hurts, a second one after 0.1 s is refused and one after 0.25 s is accepted, which puts
// the damage rate between the two.
TEST(GiveDamageToPlayer, RateAndJumpOnRules) {
  struct Case {
    const char* name;
    double secondAfter;  // seconds between two touches
    bool jumpOn;
    float heroAbove;  // hero y minus object y at the touch
    int hurts;
  };
  for (const Case& c : {Case{"0.1 s apart", 0.1, false, 0, 1}, Case{"0.25 s apart", 0.25, false, 0, 2},
                        Case{"jump-on, hero just above", 0.25, true, 0.01f, 0}}) {
    SCOPED_TRACE(c.name);
    HeroScene s;
    // Shifts the object down by heroAbove, so the hero is higher by that amount. A lead of just
    // 0.01 is enough for a jump-on object to do no harm.
    GameObject& o = s.hazard(s.hero->transform().position2() - Vec2{0, c.heroAbove});
    auto& g = o.addComponent<GiveDamageToPlayer>();
    g.DamageToPlayer = 20;
    if (c.jumpOn) o.addComponent<CanBeJumpOn>();
    o.setActive(true);
    int hurts = 0;
    for (int touch = 0; touch < 2; ++touch) {
      // Read right before the call, so damage taken during the frames in between is not counted as
      // this touch.
      const int before = s.lost();
      s.hero->isBlinking = false;  // judge the rate, not the hero's own invulnerability
      g.onTriggerEnter(s.heroCollider());
      if (s.lost() > before) ++hurts;
      // Adding 0.5 rounds to the nearest frame: 0.1 s gives 6 frames and 0.25 s gives 15.
      s.frames(int(c.secondAfter * 60 + 0.5));
    }
    EXPECT_EQ(hurts, c.hurts);
  }
}

TEST(GiveDamageToPlayer, PushesAwayFromTheObject) {
  struct Case {
    Vec2 heroVelocity;
    float objectDx;  // object x minus hero x
    Vec2 push;
  };
  // The push points away from the object sideways. A still hero gets 10 and one moving at 20 gets
  // 15, so speed raises the push within limits. Vertically it opposes the motion: falling at 12
  // gives 9 up, the limit passed as the last argument, while rising at 4 or standing still gives 5
  // down.
  for (const Case& c : {Case{{0, 0}, 1, {-10, -5}}, Case{{0, 0}, -1, {10, -5}}, Case{{20, -12}, 1, {-15, 9}},
                        Case{{0, 4}, -1, {10, -5}}}) {
    EXPECT_EQ(GiveDamageToPlayer::ContactPush({0, 0}, c.heroVelocity, {c.objectDx, 0}, 9), c.push);
  }
}

// A stomped GiveDamageToPlayerX bounces the hero; its own damage receiver takes the stomp, and an
// object without one is skipped instead of being called.
TEST(GiveDamageToPlayerX, StompBouncesAndHurtsOnlyWhatCanBeHurt) {
  for (bool hasReceiver : {true, false}) {
    SCOPED_TRACE(hasReceiver ? "with receiver" : "without receiver");
    HeroScene s;
    // Puts the hero 0.3 above the object's centre, which counts as a hit on the head.
    GameObject& o = s.hazard(s.hero->transform().position2() - Vec2{0, 0.3f});
    auto& x = o.addComponent<GiveDamageToPlayerX>();
    x.canBeKillOnHead = true;
    x.damageOnHead = 40;
    Target* t = hasReceiver ? &o.addComponent<Target>() : nullptr;
    o.setActive(true);
    x.onTriggerStay(s.heroCollider());
    // No frame runs after the call, so gravity has not changed the bounce yet and the velocity can
    // be compared exactly.
    EXPECT_EQ(s.hero->velocity, (Vec3{0, 10, 0}));
    if (t) {
      ASSERT_EQ(t->hits.size(), 1u);
      EXPECT_FLOAT_EQ(t->hits[0].damage, 40);
    }
    EXPECT_EQ(s.lost(), 0);
  }
}

TEST(GiveDamageToTarget, HurtsOnceOrEveryRate) {
  for (bool repeat : {false, true}) {
    SCOPED_TRACE(repeat ? "repeat" : "once");
    HeroScene s;
    Target& victim = s.target({5, 1});
    GameObject& o = s.hazard({5, 1}, "Zone");
    auto& g = o.addComponent<GiveDamageToTarget>();
    g.targetLayer = LayerMask::getMask({"Enemy"});
    g.repeatDamage = repeat;
    g.damageRate = 0.1f;
    o.setActive(true);
    // Here the contact comes from the physics step, not from a direct call. At a rate of 0.1 s,
    // half a second has room for about five hits; asking for at least four leaves slack for frame
    // timing.
    s.frames(30);  // 0.5 s of contact
    if (repeat) {
      EXPECT_GE(victim.hits.size(), 4u);
    } else {
      EXPECT_EQ(victim.hits.size(), 1u);
    }
  }
}

TEST(EnemyBullet, HurtsTheHeroOnceAndDies) {
  for (bool pooled : {false, true}) {
    SCOPED_TRACE(pooled ? "pooled" : "plain");
    HeroScene s;
    GameObject& o = s.world.createObject("Bullet", nullptr, false);
    o.transform().setPosition(Vec2{2, 0.5f});
    o.addComponent<CircleCollider2D>().isTrigger = true;
    auto& b = o.addComponent<EnemyBullet>();
    b.speed = 0.1f;  // 5 units a second, to the left
    b.deadFx = {"Spark"};
    if (pooled) o.addComponent<PoolMember>();
    o.setActive(true);
    // The handle can be tested after the bullet is gone, when the plain reference would no longer
    // be valid.
    Handle<GameObject> h(&o);
    // The bullet starts 2 units from the hero's centre and covers 5 units a second, so it arrives
    // well before the 60 frames end.
    s.frames(60);
    EXPECT_EQ(s.lost(), 50);
    EXPECT_EQ(s.count("Spark"), 1);
    // A pooled bullet is switched off and kept for reuse, so its handle stays valid; a plain one
    // is destroyed and the handle becomes empty.
    EXPECT_EQ(bool(h), pooled);
    if (h) {
      EXPECT_FALSE(h->activeSelf());
    }
  }
}

TEST(Rocket, LockedOnTheHeroExplodesOnceAndHurtsOnce) {
  HeroScene s;
  GameObject& o = s.world.createObject("Rocket", nullptr, false);
  o.transform().setPosition(Vec2{3, 0.5f});
  o.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
  o.addComponent<CircleCollider2D>().isTrigger = true;
  auto& r = o.addComponent<Rocket>();
  r.targetLayer = LayerMask::getMask({"Player"});
  r.speed = 4;
  r.ExplosionFX = {"Spark"};
  // Direction and target layer are set while the rocket is inactive, so it wakes fully configured.
  r.Init({-1, 0}, nullptr);
  o.setActive(true);
  // Two seconds at speed 4 are ample for the 3 units to the hero. The remaining frames would
  // reveal a second explosion.
  s.frames(120);
  EXPECT_EQ(s.count("Spark"), 1);
  EXPECT_EQ(s.lost(), 100);
  EXPECT_EQ(s.count("Rocket"), 0);
}

TEST(Rocket, ExplodesWhenItsTargetIsGone) {
  HeroScene s;
  Target& t = s.target({-5, 1});
  GameObject& o = s.world.createObject("Rocket", nullptr, false);
  o.transform().setPosition(Vec2{-2, 1});
  o.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
  o.addComponent<CircleCollider2D>().isTrigger = true;
  auto& r = o.addComponent<Rocket>();
  r.targetLayer = LayerMask::getMask({"Enemy"});
  // Slow on purpose: in the four frames of this test the rocket covers about 0.03 of the 3 units
  // to its target, so touching it cannot be the cause of the explosion.
  r.speed = 0.5f;
  r.ExplosionFX = {"Spark"};
  r.Init({-1, 0}, nullptr);
  o.setActive(true);
  s.frames(2);
  // The rocket must have locked on first; otherwise destroying the target would not test the loss
  // of one.
  ASSERT_TRUE(r.isDetect);
  s.world.destroy(&t.gameObject());
  s.frames(2);
  EXPECT_EQ(s.count("Spark"), 1);
  EXPECT_EQ(s.count("Rocket"), 0);
}

}  // namespace
}  // namespace fq::shottest

namespace fq::shottest {
namespace {

// Removed when it leaves the view; one that comes in from beyond the edge is not removed before.
TEST(EnemyBullet, RemovedOnlyAfterLeavingTheView) {
  struct Case {
    const char* name;
    float startX;
    DirectionAttack dir;
    bool alive;
  };
  // Both bullets cover the same stretch between x = 7 and x = 12 in opposite directions, with the
  // edge of the view in between. The first starts outside and must survive until it is inside; the
  // second starts inside and must be gone after crossing.
  for (const Case& c : {Case{"flies in from the right", 12, DirectionAttack::RightToLeft, true},
                        Case{"flies out to the right", 7, DirectionAttack::LeftToRight, false}}) {
    SCOPED_TRACE(c.name);
    ShotScene s;
    s.world.createObject("Camera").addComponent<Camera>();
    GameObject& o = s.world.createObject("Bullet", nullptr, false);
    o.transform().setPosition(Vec2{c.startX, 3});
    auto& b = o.addComponent<EnemyBullet>();
    b.directionAttack = c.dir;
    o.setActive(true);
    // Taken before stepping, because the reference must not be used once the bullet has been
    // removed.
    Handle<GameObject> h(&o);
    s.frames(60);  // 5 units
    EXPECT_EQ(bool(h), c.alive);
  }
}

TEST(PathedProjectileSpawner, FiresAtItsDestinationOrNotAtAll) {
  for (bool hasDestination : {true, false}) {
    SCOPED_TRACE(hasDestination ? "with destination" : "without destination");
    ShotScene s;
    std::string err;
    // Registers the projectile under the name the launcher refers to. Its Spark effect leaves
    // something to count after the projectile itself has gone.
    s.world.templates().add(*parseTemplate(
        Json::parse(R"({"name": "Seeker", "components": [{"type": "PathedProjectile", "DestroyEffect": "Spark"}]})"),
        "test", err));
    GameObject& dest = s.world.createObject("Dest");
    dest.transform().setPosition(Vec2{3, 0});
    GameObject& o = s.world.createObject("Launcher", nullptr, false);
    auto& sp = o.addComponent<PathedProjectileSpawner>();
    sp.Projectile = {"Seeker"};
    sp.speed = 6;
    sp.fireRate = 1;
    if (hasDestination) sp.Destination = &dest;
    o.setActive(true);
    s.frames(70);  // one launch after a second
    EXPECT_EQ(s.count("Seeker"), hasDestination ? 1 : 0);
    // The launch comes at about frame 60 and the flight of 3 units takes 30 frames, so it ends
    // near frame 90. The check falls on frame 105, before a second launch at about 120 could add
    // another Seeker.
    s.frames(35);  // 3 units at 6 a second
    EXPECT_EQ(s.count("Seeker"), 0);
    EXPECT_EQ(s.count("Spark"), hasDestination ? 1 : 0);
    // Without a destination the launcher reports the problem in the log and creates no projectile.
    if (!hasDestination) {
      EXPECT_TRUE(log::contains("no Destination"));
    }
  }
}

}  // namespace
}  // namespace fq::shottest
