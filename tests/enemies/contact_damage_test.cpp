// The contact damage of enemies: its push, the jump-on exception and its rate.
#include <gtest/gtest.h>

#include "enemies/support/enemy_scene.h"
#include "engine/physics/colliders.h"
#include "game/enemies/enemy_contact_damage.h"
#include "game/player/controller2d.h"

namespace fq::enemytest {
namespace {

// The sideways push points away from the enemy and grows with the hero's speed: 10 at rest, 12 at
// a speed of 12, 15 at 20. The vertical push goes against the hero's own motion, so falling at 30
// gives 9 upwards and rising at 7 gives 7 downwards. A hero with no vertical speed still gets 5
// downwards.
TEST(ContactPush, FromTheHerosSideAndVelocity) {
  struct Case {
    const char* name;
    Vec2 heroPos, heroVel;
    Vec2 push;
  };
  const Vec2 enemy{0, 0};
  const Case cases[] = {
      {"at rest, from the left", {-0.5f, 0}, {0, 0}, {-10, -5}},
      {"at rest, from the right", {0.5f, 0}, {0, 0}, {10, -5}},
      {"level with it counts as right", {0, 0}, {0, 0}, {10, -5}},
      {"running fast into it", {-0.5f, 0}, {20, 0}, {-15, -5}},
      {"falling fast onto it", {0.5f, 0.5f}, {-12, -30}, {12, 9}},
      {"rising a little", {-0.5f, 0}, {0, 7}, {-10, -7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vec2 p = ContactPushForce(c.heroPos, c.heroVel, enemy);
    EXPECT_FLOAT_EQ(p.x, c.push.x);
    EXPECT_FLOAT_EQ(p.y, c.push.y);
  }
}

class ContactDamageRun : public ::testing::Test {
 protected:
  EnemyScene s;
  // The hero must carry a BoxCollider2D, since the pointer is dereferenced without a check.
  Collider2D& heroBox() { return *s.hero().getComponent<BoxCollider2D>(); }
};

// The exception needs both halves: the CanBeJumpOn component and a hero well above the enemy. Each
// of the last two rows takes one half away, and the damage comes back.
TEST_F(ContactDamageRun, JumpOnEnemyDoesNotHurtAHeroAboveIt) {
  struct Case {
    const char* name;
    bool jumpOn;
    float heroAbove;
    bool hurts;
  };
  const Case cases[] = {
      {"jump-on, hero 1.5 above", true, 1.5f, false},
      {"jump-on, hero level", true, 0.0f, true},
      {"plain enemy, hero 1.5 above", false, 1.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own scene instead of the fixture's, so lost health and blinking from one
    // row can't decide the next.
    EnemyScene run;
    GameObject& enemy = run.world().createObject("Spiky");
    enemy.transform().setPosition(Vec2{0, 0});
    if (c.jumpOn) enemy.addComponent<CanBeJumpOn>();
    run.placeHero(Vec2{-0.5f, c.heroAbove});
    const int before = run.hero().Health();
    double next = kNoContactYet;
    const bool hurt = ContactDamageToPlayer(enemy, *run.hero().getComponent<BoxCollider2D>(), 30, 0.2f, next, true);
    EXPECT_EQ(hurt, c.hurts);
    // The return value and the health must agree, so a call that reports a hit without taking
    // health fails here.
    EXPECT_EQ(run.hero().Health() < before, c.hurts);
    if (c.hurts) {
      // The hero at rest on the left is thrown left and down.
      EXPECT_FLOAT_EQ(run.hero().velocity.x, -10);
      EXPECT_FLOAT_EQ(run.hero().velocity.y, -5);
    }
  }
}

TEST_F(ContactDamageRun, TwoTouchesInsideTheRateHurtOnce) {
  GameObject& enemy = s.world().createObject("Spiky");
  s.placeHero(Vec2{-0.5f, 0});
  double next = kNoContactYet;
  EXPECT_TRUE(ContactDamageToPlayer(enemy, heroBox(), 30, 0.2f, next, true));
  s.seconds(0.1);
  EXPECT_FALSE(ContactDamageToPlayer(enemy, heroBox(), 30, 0.2f, next, true));
  s.seconds(1.5);  // past the rate and the hero's blink
  // Blinking would also hold damage off, so it is cleared to leave the rate as the only thing
  // under test.
  s.hero().isBlinking = false;
  EXPECT_TRUE(ContactDamageToPlayer(enemy, heroBox(), 30, 0.2f, next, true));
}

TEST_F(ContactDamageRun, NoDamageToAHiddenOrGodlyHeroOrWithZeroDamage) {
  GameObject& enemy = s.world().createObject("Spiky");
  s.placeHero(Vec2{-0.5f, 0});
  double next = kNoContactYet;
  s.hero().GodMode = true;
  EXPECT_FALSE(ContactDamageToPlayer(enemy, heroBox(), 30, 0.2f, next, true));
  s.hero().GodMode = false;
  // The layer is kept and put back before the zero-damage call, so that call is refused for its
  // damage and not because the hero is still hidden.
  const int layer = s.hero().gameObject().layer();
  s.hero().gameObject().setLayer(LayerMask::nameToLayer("HidingZone"));
  EXPECT_FALSE(ContactDamageToPlayer(enemy, heroBox(), 30, 0.2f, next, true));
  s.hero().gameObject().setLayer(layer);
  EXPECT_FALSE(ContactDamageToPlayer(enemy, heroBox(), 0, 0.2f, next, true));
  EXPECT_EQ(s.hero().Health(), s.hero().maxHealth);
}

// A walker with the touch component on itself hurts a hero that overlaps it, through the trigger
// pass.
TEST_F(ContactDamageRun, WalkerHurtsThroughItsTrigger) {
  EnemyAI& e = s.walker(-13);
  // Standing still keeps the walker at -13, overlapping the hero placed half a unit to its left.
  e.moveSpeed = 0;
  e.gameObject().addComponent<EnemyContactDamage>();
  s.placeHero(Vec2{-13.5f, 0.1f});
  const int before = s.hero().Health();
  s.frames(5);
  EXPECT_LT(s.hero().Health(), before);
}

// The shipped enemies hurt a hero that walks into them even though the hero's sideways rays stop
// it at their bodies (as the real hero's do), and stop hurting once dead.
TEST_F(ContactDamageRun, ShippedEnemiesHurtAHeroBlockedByTheirBodies) {
  std::vector<std::string> errors;
  ASSERT_TRUE(s.world().templates().loadFolder(std::string(FQ_CONTENT_DIR) + "/templates", errors));
  auto* mover = s.hero().getComponent<Controller2D>();
  // With Enemy in the sideways mask the hero is stopped at the body, so damage must not depend on
  // the two boxes sinking into each other.
  mover->collisionMaskHorizontal = LayerMask::getMask({"Ground", "Enemy"});
  const char* kinds[] = {"Soldier", "SoldierMelee", "EnemyCrawler"};
  float x = -12;
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    SpawnParams sp;
    sp.position = Vec3{x, 0.3f, 0};
    GameObject* enemy = s.world().instantiate(kind, sp);
    ASSERT_NE(enemy, nullptr);
    s.placeHero(Vec2{x - 0.8f, 0.1f});
    // The hit from the previous kind may have left the hero blinking, which would hide the damage
    // of this one.
    s.hero().isBlinking = false;
    const int before = s.hero().Health();
    s.frames(3);
    EXPECT_LT(s.hero().Health(), before);
    // For the first kind the hero starts at -12.8 and must still be left of -12.5.
    EXPECT_LT(s.hero().transform().position().x, x - 0.5f) << "the body still blocks the hero";
    // The earlier enemies stay in the scene, so the next one is set 6 units further on, away from
    // them.
    x += 6;
  }
}

TEST_F(ContactDamageRun, DeadSoldierHurtsNoOne) {
  std::vector<std::string> errors;
  ASSERT_TRUE(s.world().templates().loadFolder(std::string(FQ_CONTENT_DIR) + "/templates", errors));
  SpawnParams sp;
  sp.position = Vec3{-12, 0.3f, 0};
  GameObject* enemy = s.world().instantiate("Soldier", sp);
  ASSERT_NE(enemy, nullptr);
  s.frames(1);
  enemy->getComponent<EnemyGrounded>()->TakeDamage(1000, Vec2{}, nullptr, Vec3{});
  // This is 0.6 from the soldier, nearer than the 0.8 at which a living one hurts in the test
  // above, so distance can't explain the unchanged health.
  s.placeHero(Vec2{-12.6f, 0.1f});
  const int before = s.hero().Health();
  s.frames(5);
  EXPECT_EQ(s.hero().Health(), before);
}

}  // namespace
}  // namespace fq::enemytest
