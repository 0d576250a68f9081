// The soldier: its start, patrol waits, attacks, grenade throw, death and freeze.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/support/enemy_scene.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/physics/colliders.h"
#include "game/core/spawn_system_helper.h"
#include "game/enemies/bird_detect_player_helper.h"
#include "game/enemies/check_target_helper.h"
#include "game/player/controller2d.h"
#include "game/player/grenade.h"

namespace fq::enemytest {
namespace {

// A soldier that appears during play compares with its own limits from its first frame.
TEST(SoldierStart, PatrolLimitsAndFacingBeforeTheFirstUpdate) {
  EnemyScene s;
  // The world runs for a second first, so the soldier joins a level already in play instead of
  // starting along with it.
  s.seconds(1);
  EnemyGrounded& e = s.soldier(-10);  // limits of 0 would make it wait at once (x <= 0)
  s.frames(1);
  // The limits are the start position plus the patrol offsets: -10 - 2 = -12 and -10 + 3 = -7.
  EXPECT_FLOAT_EQ(e._patrolLimitLeft, -12);
  EXPECT_FLOAT_EQ(e._patrolLimitRight, -7);
  EXPECT_FALSE(e.isWaiting);
  EXPECT_EQ(e.controller->collisions.faceDir, -1);
}

// The sprite looks left at a positive x scale. A standing soldier takes its direction from that
// sign, so a scale of -1 looks right. One that walks starts to the left whatever its scale, as the
// last row shows.
TEST(SoldierStart, SentryLooksTheWayItsSpriteFaces) {
  struct Case {
    float moveSpeed, scaleX;
    float dirX;
  };
  const Case cases[] = {{0, 1, -1}, {0, -1, 1}, {3, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.moveSpeed << " " << c.scaleX);
    EnemyScene s;
    EnemyGrounded& e = s.soldier(5);
    e.moveSpeed = c.moveSpeed;
    e.transform().setLocalScale(Vec3{c.scaleX, 1, 1});
    s.frames(1);
    EXPECT_FLOAT_EQ(e._direction.x, c.dirX);
  }
}

// Starting at 0 the limits are -2 and 3. The right one is strict, so 3.0 walks on and 3.01 waits,
// while the left one is inclusive, so exactly -2.0 already waits.
TEST(SoldierPatrol, WaitsAtTheLimitsThenTurns) {
  struct Case {
    bool facingRight;
    float x;
    bool waits;
  };
  const Case cases[] = {{true, 3.0f, false}, {true, 3.01f, true}, {false, -2.0f, true}, {false, -1.99f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.facingRight ? "right " : "left ") << c.x);
    EnemyScene s;
    EnemyGrounded& e = s.soldier(0);
    // Without speed the soldier stays at the x it is given, so the comparison uses exactly the
    // number in the table.
    e.moveSpeed = 0;
    s.frames(3);
    // A fresh soldier faces left, so the cases for the right limit have to turn it first.
    if (c.facingRight) e.Flip();
    e.transform().setPosition(Vec2{c.x, e.transform().position().y});
    s.frames(1);
    EXPECT_EQ(e.isWaiting, c.waits);
    if (!c.waits) continue;
    const bool before = e.isFacingRight();
    s.seconds(0.3);
    EXPECT_EQ(e.isFacingRight(), before) << "stands waitingTurn seconds first";
    // The two steps bracket the wait: no turn after 0.3 s, turned by 0.6 s.
    s.seconds(0.3);
    EXPECT_NE(e.isFacingRight(), before);
  }
}

// The throw goes the way the sprite faces, whatever the size of the scale.
TEST(SoldierGrenade, AngleBySignOfScale) {
  struct Case {
    float scaleX;
    float angle;
  };
  // Angles are counted from the positive x axis, so 120 degrees leans left and 60 leans right.
  // Only the sign of the scale picks between them; sizes of 0.5 and 2 change nothing.
  const Case cases[] = {{1, 120}, {0.5f, 120}, {2, 120}, {-1, 60}, {-0.5f, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scaleX);
    EnemyScene s;
    s.addMarkerTemplate("Pineapple", true);
    EnemyGrounded& e = s.soldier(5);
    e.attackType = WeaponsType::Range;
    e.allowThrowGrenade = true;
    e._Grenade = TemplateRef{"Pineapple"};
    e.transform().setLocalScale(Vec3{c.scaleX, 1, 1});
    s.frames(1);
    // The angle is looked up in the log below, so older lines are dropped first to keep them from
    // matching.
    log::clearRecent();
    e.ThrowGrenade();
    GameObject* g = s.find("Pineapple");
    ASSERT_NE(g, nullptr);
    EXPECT_NEAR(g->transform().rotation(), c.angle, 1e-3);
    EXPECT_TRUE(log::contains(fmt::format("{}", c.angle)));
    // The rotation alone doesn't prove the flight, so the grenade gets a few frames to move before
    // its velocity is read.
    s.frames(3);
    const Vec2 v = g->getComponent<Rigidbody2D>()->velocity();
    EXPECT_EQ(v.x > 0, c.scaleX < 0) << "flies the way the soldier faces";
  }
}

// With a pool in the scene a grenade that has gone off is put away, and the next throw reuses it:
// armed again and thrown from rest, not with the speed it had when it burst.
TEST(SoldierGrenade, ASpentGrenadeIsThrownAgainFromThePool) {
  EnemyScene s;
  s.world().createObject("Pool").addComponent<SpawnSystemHelper>();
  std::string err;
  auto bomb = parseTemplate(Json::parse(R"({"name": "Pineapple", "components": [
      {"type": "Rigidbody2D"},
      {"type": "CircleCollider2D", "radius": 0.1, "isTrigger": true},
      {"type": "Grenade", "collisionLayer": ["Ground"], "radius": 0.5}]})"),
                            "test", err);
  ASSERT_TRUE(bomb) << err;
  s.world().templates().add(*bomb);
  EnemyGrounded& e = s.soldier(5);
  e.attackType = WeaponsType::Range;
  e.allowThrowGrenade = true;
  e._Grenade = TemplateRef{"Pineapple"};
  s.frames(1);
  Handle<GameObject> first;
  Vec2 firstThrow;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    e.ThrowGrenade();
    GameObject* g = s.find("Pineapple");
    ASSERT_NE(g, nullptr);
    if (round == 0) first = g;
    EXPECT_EQ(g, first.get()) << "the spent grenade is reused";
    EXPECT_EQ(s.count("Pineapple"), 1);
    auto* grenade = g->getComponent<Grenade>();
    ASSERT_NE(grenade, nullptr);
    EXPECT_FALSE(grenade->exploded());
    s.frames(3);
    const Vec2 v = g->getComponent<Rigidbody2D>()->velocity();
    if (round == 0) {
      firstThrow = v;
      EXPECT_GT(v.y, 0) << "thrown up";
    } else {
      // The soldier may have turned on its patrol, and gravity may have had a step more.
      EXPECT_NEAR(std::fabs(v.x), std::fabs(firstThrow.x), 1e-3f) << "thrown from rest, as the first time";
      EXPECT_NEAR(v.y, firstThrow.y, 0.25f) << "thrown from rest, as the first time";
    }
    s.seconds(3);  // lands and goes off
    EXPECT_TRUE(grenade->exploded());
    EXPECT_FALSE(g->activeSelf());
  }
}

// Each call lacks exactly one condition: the first has a template but no permission, the second
// has permission but an empty template. Neither may create a grenade.
TEST(SoldierGrenade, NothingWithoutTemplateOrPermission) {
  EnemyScene s;
  s.addMarkerTemplate("Pineapple", true);
  EnemyGrounded& e = s.soldier(5);
  e._Grenade = TemplateRef{"Pineapple"};
  s.frames(1);
  e.ThrowGrenade();  // allowThrowGrenade false
  e.allowThrowGrenade = true;
  e._Grenade = TemplateRef{};
  e.ThrowGrenade();
  EXPECT_EQ(s.count("Pineapple"), 0);
}

class SoldierFight : public ::testing::Test {
 protected:
  EnemyScene s;
  // Sets up a soldier that attacks on a known schedule. With no speed and no patrol it stays at
  // -12 facing left, towards the hero, so the first attack comes after fireRate, 1 second. Callers
  // set the reach or the projectile before they let time run.
  EnemyGrounded& soldierFacingHero(WeaponsType type) {
    EnemyGrounded& e = s.soldier(-12);
    e.attackType = type;
    e.moveSpeed = 0;
    e.usePatrol = false;
    e.fireRate = 1;
    s.placeHero(Vec2{-14, 0.1f});  // 2 to the left, inside the 3-unit sight ray
    return e;
  }
};

TEST_F(SoldierFight, MeleeBlowThatLandsHurtsAndHoldsForFireRate) {
  EnemyGrounded& e = soldierFacingHero(WeaponsType::Melee);
  e.meleeAttackZone = 2.5f;
  const int before = s.hero().Health();
  s.seconds(1.3);  // the first attack waits fireRate, the blow meleeAttackCheckPlayer more
  EXPECT_EQ(s.hero().Health(), before - 20);
  EXPECT_FALSE(e.isPlaying) << "a blow that landed holds the soldier";
  // The blow landed before 1.3 s and holds the soldier for fireRate, 1 second, so by 2.3 s it must
  // be free again.
  s.seconds(1.0);
  EXPECT_TRUE(e.isPlaying);
}

TEST_F(SoldierFight, MeleeBlowThatMissesReleasesAtOnce) {
  EnemyGrounded& e = soldierFacingHero(WeaponsType::Melee);
  e.meleeAttackZone = 0.3f;  // the hero is out of reach of the blow
  const int before = s.hero().Health();
  // Long enough for the attack at 1 s and its blow to be over, but too short for a hold of a full
  // second to have ended. A soldier that is playing here was therefore never held.
  s.seconds(1.2);
  EXPECT_EQ(s.hero().Health(), before);
  EXPECT_TRUE(e.isPlaying);
}

TEST_F(SoldierFight, RangeShotComesFromTheMuzzleAfterTheDelay) {
  s.addMarkerTemplate("Bullet");
  EnemyGrounded& e = soldierFacingHero(WeaponsType::Range);
  // The muzzle is a child of the soldier, so its local offset follows the soldier's position.
  GameObject& muzzle = s.world().createObject("Muzzle", &e.gameObject());
  muzzle.transform().setLocalPosition(Vec2{-0.5f, 0.2f});
  e.rangePoint = &muzzle;
  e.rangeprojectile = TemplateRef{"Bullet"};
  e.soundRangAttack = AudioClipRef("sounds/soldier_shoot.sfx.json");
  // At 1.05 s the attack has begun but the shot is still waiting out its delay. It is out by 1.25
  // s, and the next one by 2.25 s.
  s.seconds(1.05);
  EXPECT_EQ(s.count("Bullet"), 0);
  s.seconds(0.2);
  ASSERT_EQ(s.count("Bullet"), 1);
  EXPECT_NEAR(s.find("Bullet")->transform().position().x, muzzle.transform().position().x, 1e-4);
  EXPECT_EQ(s.plays("sounds/soldier_shoot.sfx.json"), 1u);
  s.seconds(1.0);
  EXPECT_EQ(s.count("Bullet"), 2) << "one shot per fireRate while the hero stays in sight";
}

// A rifleman killed between raising its rifle and the shot never fires it; a shot already out
// flies on.
TEST(SoldierShot, NoShotAfterDeath) {
  struct Case {
    const char* name;
    double killAfter;  // seconds after the rifle is raised
    bool hitFirst;     // a hit that stuns it just before the killing one
  };
  const Case cases[] = {
      {"killed the frame it aims", 0, false},
      {"killed just before the muzzle fires", 0.2, false},
      {"stunned, then killed", 0.1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyScene s;
    s.addMarkerTemplate("Bullet");
    EnemyGrounded& e = s.soldier(-12);
    e.attackType = WeaponsType::Range;
    e.moveSpeed = 0;
    e.usePatrol = false;
    e.fireRate = 1;
    // The delay is longer than the longest killAfter, 0.2 s, so in every case the soldier dies
    // while its shot is still pending.
    e.fireDelay = 0.3f;
    // With 30 health the hit of 10 leaves 20 and only stuns, while the following 100 kills.
    e.health = 30;
    e.rangeprojectile = TemplateRef{"Bullet"};
    s.placeHero(Vec2{-14, 0.1f});
    s.frames(2);
    // Until the rifle is raised: the attack timer starts again.
    float fireIn = e._fireIn;
    // The timer counts down frame by frame, so the first frame in which it goes up is the one
    // where the attack began. The bound of 120 frames ends the wait if no attack ever comes.
    for (int i = 0; i < 120 && e._fireIn <= fireIn; ++i) {
      fireIn = e._fireIn;
      s.frames(1);
    }
    // Without this check a soldier that never aimed would pass the test, since it leaves no
    // bullets either.
    ASSERT_GT(e._fireIn, fireIn) << "the soldier aimed";
    s.seconds(c.killAfter);
    if (c.hitFirst) e.TakeDamage(10, Vec2{}, nullptr, Vec3{});
    e.TakeDamage(100, Vec2{}, nullptr, Vec3{});
    ASSERT_TRUE(e.isDead);
    // A full second outlasts the 0.3 s delay, so a shot left pending would have appeared by now.
    s.seconds(1.0);
    EXPECT_EQ(s.count("Bullet"), 0);
  }
}

// Death comes in two stages. Points and the bonus item arrive at once, while the body stays for
// over a second and the destroy effect shows only when it is removed.
TEST_F(SoldierFight, DeathGivesPointsThenRemovesAndShowsTheEffect) {
  s.addMarkerTemplate("Puff");
  s.addMarkerTemplate("Coin");
  EnemyGrounded& e = s.soldier(5);
  e.DestroyEffect = TemplateRef{"Puff"};
  e.BonusItem = TemplateRef{"Coin"};
  s.frames(2);
  const int points = s.gm().Point;
  e.TakeDamage(20, Vec2{}, nullptr, Vec3{});
  s.frames(1);
  // The two hits of 20 and 30 use up the soldier's health exactly, so after the first one it is
  // stunned but alive.
  EXPECT_FALSE(e.isDead);
  EXPECT_TRUE(e.isSocking);
  e.TakeDamage(30, Vec2{}, nullptr, Vec3{});  // exactly 0 left
  s.frames(1);
  EXPECT_TRUE(e.isDead);
  EXPECT_EQ(s.gm().Point, points + 100);
  EXPECT_EQ(s.count("Coin"), 1);
  EXPECT_EQ(s.count("Puff"), 0);
  // The removal is bracketed as well: the body is still there a second after death and gone 0.6 s
  // later.
  s.seconds(1.0);
  EXPECT_EQ(s.count("Soldier"), 1);
  s.seconds(0.6);
  EXPECT_EQ(s.count("Soldier"), 0);
  EXPECT_EQ(s.count("Puff"), 1);
}

TEST_F(SoldierFight, ResetBeforeTheRemovalKeepsTheSoldier) {
  EnemyGrounded& e = s.soldier(5);
  s.frames(2);
  e.TakeDamage(100, Vec2{}, nullptr, Vec3{});
  s.seconds(0.5);
  ASSERT_TRUE(e.isDead);
  e.OnPlayerRespawnInThisCheckPoint(nullptr, nullptr);
  // Two seconds is longer than a dead soldier takes to be removed, so a removal that survived the
  // reset would show in the count.
  s.seconds(2);
  ASSERT_EQ(s.count("Soldier"), 1);
  EXPECT_FALSE(e.isDead);
  EXPECT_TRUE(e.enabled());
  EXPECT_TRUE(e.getComponent<BoxCollider2D>()->enabled());
  // The reset must not lose the z scale when it restores the soldier's facing.
  EXPECT_FLOAT_EQ(e.transform().localScale().z, 1);
}

// The shipped soldier shows a hit, then on the killing blow its death pose, and keeps it.
TEST_F(SoldierFight, ShippedSoldierAnimatesHitAndDeath) {
  std::vector<std::string> errors;
  ASSERT_TRUE(s.world().templates().loadFolder(std::string(FQ_CONTENT_DIR) + "/templates", errors));
  SpawnParams sp;
  sp.position = Vec3{5, 0.3f, 0};
  GameObject* o = s.world().instantiate("Soldier", sp);
  ASSERT_NE(o, nullptr);
  auto* e = o->getComponent<EnemyGrounded>();
  auto* anim = o->getComponent<Animator>();
  s.frames(2);
  e->TakeDamage(10, Vec2{}, nullptr, Vec3{5, 0.3f, 0});
  s.frames(2);
  EXPECT_EQ(anim->getCurrentState(), "Hurt");
  // The pause lets the first hit run its course, so the death pose is not simply the next step of
  // the same reaction.
  s.seconds(0.6);
  e->TakeDamage(1000, Vec2{}, nullptr, Vec3{5, 0.3f, 0});
  s.frames(2);
  EXPECT_EQ(anim->getCurrentState(), "Dead");
  // The animator belongs to the soldier, so this wait has to end before the dead body is removed.
  s.seconds(1);
  EXPECT_EQ(anim->getCurrentState(), "Dead") << "no hit left pending pulls it out of the death pose";
}

TEST_F(SoldierFight, FrozenSoldierStandsAndItsTimerStops) {
  EnemyGrounded& e = s.soldier(5);
  s.frames(2);
  const float x = e.transform().position().x;
  e.IOnStopMovingOn();
  EXPECT_TRUE(log::contains("IOnStopMovingOn"));
  // The timer is read after the freeze has begun, so the comparison a second later covers frozen
  // time only.
  const float fireIn = e._fireIn;
  s.seconds(1);
  EXPECT_FLOAT_EQ(e.transform().position().x, x);
  EXPECT_FLOAT_EQ(e._fireIn, fireIn);
  e.IOnStopMovingOff();
  // The soldier has to walk again after the release, which shows that it stood still because of
  // the freeze and not for want of speed.
  s.seconds(0.5);
  EXPECT_NE(e.transform().position().x, x);
}

TEST(SoldierChase, ZoneStartsTheChaseWhichStopsNearTheHeroAndEndsWhenItHides) {
  EnemyScene s;
  EnemyGrounded& e = s.soldier(-10);
  e.isAllowChasingPlayer = true;
  e.usePatrol = false;
  e.makeDamage = 0;  // no knock-back: the hero stays where it is put
  GameObject& zone = s.world().createObject("Zone", &e.gameObject());
  auto& helper = zone.addComponent<BirdDetectPlayerHelper>();
  helper.bird = &e;
  s.placeHero(Vec2{-13, -0.1f});
  s.frames(1);

  // The trigger is called by hand, because the zone has no collider of its own here to report the
  // hero.
  helper.onTriggerEnter(*s.hero().getComponent<BoxCollider2D>());
  ASSERT_TRUE(e.isChasing);
  s.seconds(2);
  const Vec3 hero = s.hero().transform().position();
  const float d = (hero - e.transform().position()).length();
  // The soldier stops in the first frame that brings it within 0.5, and may have missed that
  // distance by up to one frame's walk: 3 units a second over 60 frames is 0.05, so up to 0.55 is
  // accepted.
  EXPECT_LE(d, 0.5f + 3.0f / 60);
  EXPECT_GT(d, 0.4f) << "stops about finishDistance away";
  EXPECT_GT(e.transform().localScale().x, 0) << "faces the hero on its left";

  // Out of the band: it waits where it is and keeps chasing.
  s.placeHero(Vec2{10, -0.1f});
  const Vec3 at = e.transform().position();
  s.frames(10);
  EXPECT_TRUE(e.isChasing);
  EXPECT_FLOAT_EQ(e.transform().position().x, at.x);

  // The hero hides: a walking chaser gives up.
  s.placeHero(Vec2{-11, -0.1f});
  // The hero is put back close to the soldier first, so the change of layer and not the distance
  // is what ends the chase.
  s.hero().gameObject().setLayer(LayerMask::nameToLayer("HidingZone"));
  s.frames(2);
  EXPECT_FALSE(e.isChasing);
  helper.onTriggerEnter(*s.hero().getComponent<BoxCollider2D>());
  EXPECT_FALSE(e.isChasing) << "a hidden hero is not seen by the zone";
}

TEST(CheckTarget, NoLinesMeansOneCentreLine) {
  const int counts[] = {4, 2, 0, -3};  // even counts have a centre line; 0 or less is that line alone
  for (int n : counts) {
    SCOPED_TRACE(n);
    EnemyScene s;
    GameObject& looker = s.world().createObject("Looker");
    // The hero stands 3 units to the right of the looker, so direction 1 must find it and -1 must
    // not.
    looker.transform().setPosition(Vec2{-18, 0.1f});
    auto& check = looker.addComponent<CheckTargetHelper>();
    check.targetLayer = LayerMask::getMask({"Player"});
    check.numberLineCheck = n;
    s.placeHero(Vec2{-15, 0.1f});
    s.frames(1);
    EXPECT_EQ(check.CheckTarget(1), &s.hero().gameObject());
    // The end point has to stay a real number even for 0 lines, where dividing by the count would
    // give infinity or NaN.
    EXPECT_TRUE(std::isfinite(check.limitUp.x) && std::isfinite(check.limitUp.y));
    EXPECT_EQ(check.CheckTarget(-1), nullptr) << "looking away";
  }
}

}  // namespace
}  // namespace fq::enemytest
