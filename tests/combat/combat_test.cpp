// The hero's attacks: the strike's rate limit and its animation-driven life, the gun's persisted
// bullets, one action per key press when two bindings share a key, the grenade's single
// explosion, and the stomp.
#include <algorithm>

#include "combat/support/combat_scene.h"
#include "engine/anim/animator.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "game/enemies/enemy_ai.h"
#include "game/enemies/enemy_grounded.h"
#include "game/level_objects/rewarded_chest.h"
#include "game/persistence/global_value.h"
#include "game/player/grenade.h"
#include "game/player/gun_fight_fx.h"
#include "game/projectiles/projectile.h"

namespace fq::combattest {
namespace {

class Combat : public ::testing::Test {
 protected:
  CombatScene s;
  void SetUp() override {
    s.frames(2);
    s.gm->StartGame();
    s.frames(5);
    ASSERT_TRUE(s.hero->isPlaying);
    ASSERT_TRUE(s.hero->isGrounded());
  }
  GameObject& detect() { return *s.melee->DetectEnemies.get(); }
};

TEST_F(Combat, StrikesAreRateLimitedAndEachLandsThroughTheAnimation) {
  struct Case {
    double gap;
    int strikes;
  };
  const Case cases[] = {{0.1, 1}, {0.25, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    // A fresh dummy in reach each round; the hero stays put.
    Dummy& d = s.dummy(s.hero->transform().position().x + 0.9f, 0, {0.8f, 1.2f});
    s.hero->MeleeAttack();
    s.seconds(c.gap);
    s.hero->MeleeAttack();
    s.seconds(1.0);
    EXPECT_EQ(d.hits, c.strikes);
    EXPECT_FLOAT_EQ(d.total, 40.0f * c.strikes);
    EXPECT_EQ(d.lastInstigator, &s.hero->gameObject());
    EXPECT_FALSE(detect().activeSelf()) << "the strike is over";
    s.world.destroy(&d.gameObject());
    s.frames(1);
  }
}

TEST_F(Combat, PushesWaitForTheStrikeAndAnInterruptedStrikeStillEnds) {
  s.hero->MeleeAttack();
  s.frames(3);
  ASSERT_TRUE(detect().activeSelf());
  s.hero->velocity = Vec3{};
  s.hero->SetForce(Vec2{-10, 5});
  EXPECT_EQ(s.hero->velocity.x, 0) << "a push does not interrupt the strike";

  // Hurt before the strike's last event: the strike state is left early.
  s.hero->AnimSetTrigger("hurt");
  s.frames(2);
  EXPECT_FALSE(detect().activeSelf());
  s.hero->SetForce(Vec2{-10, 5});
  EXPECT_EQ(s.hero->velocity.x, -10);
}

TEST_F(Combat, ShotsSpendThePersistedBullets) {
  struct Case {
    int bullets;
    int pressesApart;  // presses on separate frames
    int pressesOneFrame;
    int shots;
    int left;
  };
  const Case cases[] = {{1, 2, 0, 1, 0}, {0, 1, 0, 0, 0}, {3, 0, 2, 1, 2}, {3, 3, 0, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bullets * 100 + c.pressesApart * 10 + c.pressesOneFrame);
    GlobalValue::normalBullet(c.bullets);
    const int before = s.count("TestBullet");
    for (int i = 0; i < c.pressesApart; ++i) {
      s.hero->RangeAttack(false);
      s.frames(1);
    }
    for (int i = 0; i < c.pressesOneFrame; ++i) s.hero->RangeAttack(false);
    s.frames(1);
    EXPECT_EQ(s.count("TestBullet") - before, c.shots);
    EXPECT_EQ(GlobalValue::normalBullet(), c.left);
  }
}

TEST_F(Combat, TheBulletLeavesTheMuzzleAlongTheFacingOwnedByTheHero) {
  GlobalValue::normalBullet(5);
  for (bool right : {true, false}) {
    SCOPED_TRACE(right);
    if (s.hero->isFacingRight() != right) s.hero->Flip();
    s.hero->RangeAttack(false);
    GameObject* bullet = nullptr;
    s.world.forEachObject([&](GameObject& o) {
      if (o.name() == "TestBullet" && !bullet) bullet = &o;
    });
    ASSERT_NE(bullet, nullptr);
    const Projectile* shot = bullet->getComponent<Projectile>();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Owner(), &s.hero->gameObject());
    EXPECT_EQ(shot->Direction.x, right ? 1 : -1);
    EXPECT_FLOAT_EQ(shot->NewDamage, 50);
    const float muzzleSide = bullet->transform().position().x - s.hero->transform().position().x;
    EXPECT_GT(right ? muzzleSide : -muzzleSide, 0.4f);
    s.world.destroy(bullet);
    s.frames(1);
  }
}

// Sliding down a wall the hero faces the wall: the shot goes away from it, from a muzzle mirrored
// to the free side; inverseDirection turns either way round.
TEST_F(Combat, WallSlidingShotsLeaveAwayFromTheWall) {
  GlobalValue::normalBullet(10);
  struct Case {
    bool wall, inverse;
    float direction;  // facing right
  };
  const Case cases[] = {{false, false, 1}, {true, false, -1}, {false, true, -1}, {true, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wall * 10 + c.inverse);
    s.gun->inverseDirection = c.inverse;
    s.frames(1);
    // Set after the frame: with no wall here the hero's own wall check would clear it.
    s.hero->setWallSliding(c.wall);
    ASSERT_TRUE(s.gun->Fire(false, false));
    GameObject* bullet = nullptr;
    s.world.forEachObject([&](GameObject& o) {
      if (o.name() == "TestBullet" && !bullet) bullet = &o;
    });
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->getComponent<Projectile>()->Direction.x, c.direction);
    const float side = bullet->transform().position().x - s.hero->transform().position().x;
    EXPECT_EQ(side > 0, !c.wall) << "the muzzle is on the side away from the wall";
    s.world.destroy(bullet);
    s.frames(1);
  }
  s.hero->setWallSliding(false);
}

// With the default bindings F is both the Shooting binding and a fixed key, G both Throw and a
// fixed key, the left mouse button both Melee and a fixed key: one press, one action.
TEST_F(Combat, OnePressOfAKeyBoundTwiceGivesOneAction) {
  GlobalValue::normalBullet(5);
  GlobalValue::grenade(5);
  Dummy& d = s.dummy(s.hero->transform().position().x + 0.9f);
  struct Case {
    Key key;
    std::function<int()> spent;
  };
  const Case cases[] = {
      {Key::F, [&] { return 5 - GlobalValue::normalBullet(); }},
      {Key::G, [&] { return 5 - GlobalValue::grenade(); }},
      {Key::Mouse1, [&] { return d.hits; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    const int before = c.spent();
    s.input.setKey(c.key, true);
    s.frames(1);
    s.input.setKey(c.key, false);
    s.seconds(0.6);
    EXPECT_EQ(c.spent() - before, 1);
  }
}

TEST_F(Combat, GrenadeThrowFollowsTheFacingAndRunningThrowsHarder) {
  GlobalValue::grenade(4);
  struct Case {
    bool right, running;
  };
  float speedWalking = 0;
  for (Case c : {Case{true, false}, Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.right * 10 + c.running);
    if (s.hero->isFacingRight() != c.right) s.hero->Flip();
    s.hero->isRunning = c.running;
    s.hero->ThrowGrenade();
    s.hero->isRunning = false;
    GameObject* g = nullptr;
    s.world.forEachObject([&](GameObject& o) {
      if (o.name() == "TestGrenade" && !g) g = &o;
    });
    ASSERT_NE(g, nullptr);
    EXPECT_NEAR(g->transform().rotation(), c.right ? 60 : 120, 0.01f);
    g->getComponent<Grenade>()->collisionLayer = LayerMask::none();  // let it fly
    s.world.step();
    const Vec2 v = g->getComponent<Rigidbody2D>()->velocity();
    EXPECT_GT(v.y, 0) << "thrown upwards";
    EXPECT_GT(c.right ? v.x : -v.x, 0) << "thrown forwards";
    const float speed = std::hypot(v.x, v.y);
    if (!c.running && c.right) speedWalking = speed;
    if (c.running) {
      EXPECT_NEAR(speed / speedWalking, 1.35f, 0.05f);
    }
    s.world.destroy(g);
    s.seconds(0.6);  // the throw rate
  }
  EXPECT_EQ(GlobalValue::grenade(), 1);
}

TEST_F(Combat, AGrenadeExplodesOnceAndHurtsEachTargetInReachOnce) {
  TemplateDef boom;
  boom.name = "Boom";
  s.world.templates().add(boom);
  // Two colliders on the enemy the grenade lands on, one more enemy inside the radius, one out.
  Dummy& under = s.dummy(10.2f, 0, {0.8f, 1.2f}, "Under");
  under.gameObject().addComponent<BoxCollider2D>().size = {0.4f, 0.4f};
  Dummy& near = s.dummy(12.5f, 0, {0.8f, 1.2f}, "Near");
  Dummy& far = s.dummy(13.5f, 0, {0.8f, 1.2f}, "Far");
  SpawnParams at;
  at.position = Vec3{10, 0.05f, 0};  // touching the ground and the first enemy
  GameObject* g = s.world.instantiate("TestGrenade", at);
  ASSERT_NE(g, nullptr);
  Grenade& grenade = *g->getComponent<Grenade>();
  grenade.DestroyFX = TemplateRef{"Boom"};
  s.frames(3);
  EXPECT_EQ(s.count("Boom"), 1);
  EXPECT_EQ(s.count("TestGrenade"), 0);
  EXPECT_EQ(under.hits, 1);
  EXPECT_FLOAT_EQ(under.total, 100);
  EXPECT_EQ(near.hits, 1);
  EXPECT_FLOAT_EQ(near.total, 100);
  EXPECT_EQ(far.hits, 0);
  EXPECT_EQ(under.instigatorName, "TestGrenade") << "the grenade is the instigator";
}

TEST_F(Combat, AShotGrenadeBurstsWithoutHurtingAndOnlyOnce) {
  TemplateDef boom;
  boom.name = "Boom";
  s.world.templates().add(boom);
  Dummy& d = s.dummy(20.5f, 5, {0.8f, 1.2f});
  SpawnParams at;
  at.position = Vec3{20, 6, 0};
  GameObject* g = s.world.instantiate("TestGrenade", at);
  Grenade& grenade = *g->getComponent<Grenade>();
  grenade.DestroyFX = TemplateRef{"Boom"};
  grenade.TakeDamage(50, Vec2{}, nullptr, Vec3{});
  grenade.DoExplosion(Grenade::kDefaultDamage);
  grenade.TakeDamage(50, Vec2{}, nullptr, Vec3{});
  s.frames(1);
  EXPECT_EQ(s.count("Boom"), 1);
  EXPECT_EQ(d.hits, 0);
}

TEST_F(Combat, LandingOnAJumpOnEnemyStompsItUnlessItsOriginIsAboveTheFeet) {
  struct Case {
    float originAboveTop;  // the enemy's origin above the top of its box
    bool stomped;
  };
  GameObject& feet = s.world.createObject("Feet", &s.hero->gameObject());
  feet.transform().setLocalPosition(Vec2{0, -0.6f});
  s.hero->feetPosition = &feet;
  float x = 30;
  for (Case c : {Case{-0.6f, true}, Case{0.5f, false}}) {
    SCOPED_TRACE(c.originAboveTop);
    Dummy& d = s.dummy(x, 0, {1.2f, 1.2f}, "Stompee");
    BoxCollider2D& box = *d.getComponent<BoxCollider2D>();
    // Move the origin, keep the box where it is (top at 1.2).
    d.transform().setPosition(Vec2{x, 1.2f + c.originAboveTop});
    box.offset = Vec2{0, 0.6f - (1.2f + c.originAboveTop)};
    d.gameObject().addComponent<CanBeJumpOn>().pushForce = Vec2{2, 9};
    s.hero->transform().setPosition(Vec2{x, 3});
    s.hero->velocity = Vec3{};
    PhysicsWorld::of(s.world)->syncTransforms();
    bool bounced = false;
    for (int i = 0; i < 60 && d.hits == 0; ++i) {
      s.frames(1);
      bounced = bounced || s.hero->velocity.y > 5;
    }
    s.frames(1);
    bounced = bounced || s.hero->velocity.y > 5;
    EXPECT_EQ(d.hits > 0, c.stomped);
    if (c.stomped) {
      EXPECT_EQ(d.hits, 1);
      EXPECT_FLOAT_EQ(d.total, 30);
      EXPECT_EQ(d.lastInstigator, &s.hero->gameObject());
    }
    EXPECT_EQ(bounced, c.stomped);
    // Put away, not destroyed: the mover keeps a plain pointer to what the hero last stood on.
    d.gameObject().setActive(false);
    s.seconds(1.5);
    x += 10;
  }
}

}  // namespace
}  // namespace fq::combattest

namespace fq::combattest {
namespace {

// A combat scene with every shipped template, and a shipped object placed in it.
struct ShippedScene : CombatScene {
  ShippedScene() {
    std::vector<std::string> errors;
    world.templates().loadFolder(FQ_CONTENT_DIR "/templates", errors);
  }
  // The level under way: the start frames, the start of play, `settle` frames more.
  void startPlay(int settle) {
    frames(2);
    gm->StartGame();
    frames(settle);
  }
  GameObject* place(const char* name, Vec3 position) {
    SpawnParams at;
    at.position = position;
    return world.instantiate(name, at);
  }
};

// Both heroes as shipped: every combat reference resolves, and the templates they name exist and
// carry what the attacks use.
TEST(CombatTemplates, ShippedHeroesAreArmed) {
  ShippedScene s;
  for (const char* name : {"Player", "Player2"}) {
    SCOPED_TRACE(name);
    GameObject* h = s.place(name, Vec3{50, 2, 0});
    ASSERT_NE(h, nullptr);
    const MeleeAttack* melee = h->getComponent<MeleeAttack>();
    const RangeAttack* gun = h->getComponent<RangeAttack>();
    const Player* hero = h->getComponent<Player>();
    ASSERT_TRUE(melee && gun && hero);
    ASSERT_NE(melee->DetectEnemies.get(), nullptr);
    EXPECT_FALSE(melee->DetectEnemies->activeSelf()) << "no strike at spawn";
    EXPECT_NE(melee->MeleePoint.get(), nullptr);
    EXPECT_GT(melee->damageToGive, 0);
    EXPECT_TRUE(melee->CollisionMask.contains(LayerMask::nameToLayer("Enemy")));
    ASSERT_NE(gun->FirePoint.get(), nullptr);
    const GunFightFX* flash = gun->FirePoint->getComponent<GunFightFX>();
    ASSERT_NE(flash, nullptr);
    EXPECT_NE(flash->animFX.get(), nullptr);
    const TemplateDef* bullet = s.world.templates().find(gun->Projectile.name);
    ASSERT_NE(bullet, nullptr);
    const TemplateDef* grenade = s.world.templates().find(hero->_Grenade.name);
    ASSERT_NE(grenade, nullptr);
    EXPECT_TRUE(std::any_of(grenade->components.begin(), grenade->components.end(),
                            [](const ComponentDef& c) { return c.type == "Grenade"; }));
    EXPECT_NE(hero->throwPosition.get(), nullptr);
    EXPECT_NE(hero->feetPosition.get(), nullptr);
    s.world.destroy(h);
    s.frames(1);
  }
}

}  // namespace
}  // namespace fq::combattest

namespace fq::combattest {
namespace {

// The shipped crawler is the jump-on enemy: falling on it hurts it and bounces the hero, unhurt.
TEST(CombatTemplates, FallingOnTheShippedCrawlerStompsIt) {
  ShippedScene s;
  s.startPlay(5);
  GameObject* crawler = s.place("EnemyCrawler", Vec3{40, 0.3f, 0});
  ASSERT_NE(crawler, nullptr);
  s.frames(5);
  const Vec2 below = crawler->transform().position2();
  s.hero->transform().setPosition(Vec2{below.x, below.y + 2.5f});
  s.hero->velocity = Vec3{};
  bool bounced = false;
  for (int i = 0; i < 60 && !bounced; ++i) {
    s.frames(1);
    bounced = s.hero->velocity.y > 5;
  }
  EXPECT_TRUE(bounced);
  const EnemyAI& ai = *crawler->getComponent<EnemyAI>();
  EXPECT_EQ(ai.currentHitLeft, ai.maxHitToKill - 1) << "the stomp counts as one hit";
  EXPECT_EQ(s.hero->Health(), s.hero->maxHealth);
}

}  // namespace
}  // namespace fq::combattest

namespace fq::combattest {
namespace {

// Walking on into the shipped crawler: the first touch hurts and pushes the hero back; while it
// blinks the hero walks on through the crawler without being shoved back every few frames; after
// the blink, walking back into it hurts and pushes again.
TEST(CombatTemplates, WalkingIntoACrawlerWhileBlinkingPushesOncePerBlink) {
  ShippedScene s;
  s.startPlay(5);
  GameObject* crawler = s.place("EnemyCrawler", Vec3{4, 0.3f, 0});
  ASSERT_NE(crawler, nullptr);
  crawler->getComponent<EnemyAI>()->moveSpeed = 0;  // it stands where it is
  std::vector<int> pushFrames, hurtFrames;
  bool pushedLastFrame = false;
  int health = s.hero->Health();
  for (int frame = 0; frame < 60 * 7 && hurtFrames.size() < 2; ++frame) {
    // Right, on through the crawler, until the blink is over; then back left into it.
    const bool right = hurtFrames.empty() || s.hero->isBlinking;
    if (right)
      s.hero->MoveRight();
    else
      s.hero->MoveLeft();
    s.frames(1);
    // Thrown back against the key held, faster than walking: a push.
    const bool pushed = s.hero->velocity.x * (right ? 1 : -1) < -8;
    if (pushed && !pushedLastFrame) pushFrames.push_back(frame);
    pushedLastFrame = pushed;
    if (s.hero->Health() < health) hurtFrames.push_back(frame), health = s.hero->Health();
  }
  ASSERT_FALSE(hurtFrames.empty());
  const int blinkEnd = hurtFrames[0] + static_cast<int>(60 * 2.8);
  EXPECT_EQ(
      std::count_if(pushFrames.begin(), pushFrames.end(), [&](int f) { return f > hurtFrames[0] + 1 && f < blinkEnd; }),
      0)
      << "shoved back again while blinking";
  ASSERT_EQ(hurtFrames.size(), 2u) << "hurt on the first touch and on the first after the blink";
  EXPECT_GT(hurtFrames[1] - hurtFrames[0], 60 * 2.5) << "the blink lasts 2.8 s";
  ASSERT_EQ(pushFrames.size(), 2u) << "one push per blink";
  EXPECT_NEAR(pushFrames[0], hurtFrames[0], 1);
  EXPECT_NEAR(pushFrames[1], hurtFrames[1], 1);
}

}  // namespace
}  // namespace fq::combattest

namespace fq::combattest {
namespace {

// What the shipped heroes' weapons do to the shipped things in their way, standing on the same
// ground: the gun's bullet hits a low crawler and a crate as well as a soldier, and the hammer
// breaks a crate and a brick block (and leaves a "?" block alone: that one is for the head) and
// opens a chest.
TEST(CombatTemplates, ShippedWeaponsHitLowEnemiesCratesAndBricks) {
  enum class Weapon { Gun, Hammer };
  enum class Outcome { Broken, Hurt, Untouched, Opened };
  struct Case {
    Weapon weapon;
    const char* target;
    float distance;  // from the hero's centre to the target's
    float y;         // the target's origin (the ground's top is 0)
    Outcome outcome;
  };
  const Case cases[] = {
      {Weapon::Gun, "EnemyCrawler", 4, 0, Outcome::Broken},
      {Weapon::Gun, "DestroyableCrate", 4, 0.5f, Outcome::Broken},
      {Weapon::Gun, "Soldier", 4, 0.75f, Outcome::Hurt},
      {Weapon::Hammer, "EnemyCrawler", 1, 0, Outcome::Broken},
      {Weapon::Hammer, "DestroyableCrate", 1, 0.5f, Outcome::Broken},
      // Blocks float at head height in a level; here they stand on the ground like a crate.
      {Weapon::Hammer, "BrickBlock", 1, 0.5f, Outcome::Broken},
      {Weapon::Hammer, "QuestionBlock", 1, 0.5f, Outcome::Untouched},
      {Weapon::Hammer, "TreasureChest", 1, 0, Outcome::Opened},
  };
  for (const char* heroName : {"Player", "Player2"}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(heroName) + (k.weapon == Weapon::Gun ? " gun at " : " hammer at ") + k.target);
      ShippedScene s;
      s.startPlay(2);
      GameObject* h = s.place(heroName, Vec3{50, 0.75f, 0});
      ASSERT_NE(h, nullptr);
      Player* hero = h->getComponent<Player>();
      hero->isPlaying = true;
      Handle<GameObject> target(s.place(k.target, Vec3{50 + k.distance, k.y, 0}));
      ASSERT_NE(target.get(), nullptr);
      if (EnemyAI* ai = target->getComponent<EnemyAI>()) ai->moveSpeed = 0;
      s.frames(10);
      GlobalValue::normalBullet(5);
      if (k.weapon == Weapon::Gun)
        hero->RangeAttack(false);
      else
        hero->MeleeAttack();
      s.seconds(1.0);
      const GameObject* t = target.get();
      const EnemyAI* walker = t ? t->getComponent<EnemyAI>() : nullptr;
      const EnemyGrounded* soldier = t ? t->getComponent<EnemyGrounded>() : nullptr;
      const bool gone = !t || !t->activeInHierarchy() || (walker && walker->isDead) || (soldier && soldier->isDead);
      switch (k.outcome) {
        case Outcome::Broken:
          EXPECT_TRUE(gone);
          break;
        case Outcome::Untouched:
          EXPECT_FALSE(gone);
          break;
        case Outcome::Opened:
          ASSERT_NE(t, nullptr);
          ASSERT_NE(t->getComponent<RewardedChest>(), nullptr);
          EXPECT_TRUE(t->getComponent<RewardedChest>()->isWorked);
          break;
        case Outcome::Hurt:
          ASSERT_NE(soldier, nullptr);
          EXPECT_TRUE(soldier->isDead || soldier->currentHealth < soldier->health) << "the bullet hit";
          break;
      }
    }
  }
}

}  // namespace
}  // namespace fq::combattest

namespace fq::combattest {
namespace {

// The shipped grenade's blast reaches enemies a little further than a plain grenade's three units,
// and shows its burst.
TEST(CombatTemplates, ShippedGrenadeBlastReachesThreeAndAHalfUnits) {
  ShippedScene s;
  s.frames(2);
  Dummy& near = s.dummy(20 + 3.3f, 0, {0.2f, 0.2f}, "Near");
  Dummy& far = s.dummy(20 + 3.8f, 0, {0.2f, 0.2f}, "Far");
  GameObject* g = s.place("HeroGrenade", Vec3{20, 0.1f, 0});
  ASSERT_NE(g, nullptr);
  g->getComponent<Grenade>()->DoExplosion(Grenade::kDefaultDamage);
  s.frames(1);
  EXPECT_EQ(near.hits, 1);
  EXPECT_EQ(far.hits, 0);
  EXPECT_EQ(s.count("HeroGrenadeBlast"), 1);
}

}  // namespace
}  // namespace fq::combattest
