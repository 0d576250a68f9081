// The bosses and their arena: damage, the finishing death, hits during attacks, the attack order,
// the camera limits, the stones, the event timeouts, the arena trigger, the gates, the bars, and
// a hero dying in every phase of a fight.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/runner.h"
#include "game/bosses/boss_1.h"
#include "game/bosses/boss_arena.h"
#include "game/bosses/boss_super.h"
#include "game/camera/camera_follow.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/flow/sound_manager.h"
#include "game/persistence/persistence_subsystem.h"
#include "game/player/controller2d.h"
#include "game/player/player.h"

namespace fq {
namespace {

// A flat floor from x = -30 to 30 (top at y = 0), a hero, the managers and a camera whose limits
// are wide open; already Playing.
class BossScene {
 public:
  // The ground, hero, camera and manager objects are built after the subsystems are installed. Two
  // frames then let the new components start before StartGame is called, and one more lets the
  // start of play take effect.
  BossScene() {
    log::setEcho(false);
    log::clearRecent();
    world_ = std::make_unique<World>(7);
    World& w = *world_;
    w.addSubsystem(std::make_unique<InputSubsystem>());
    PhysicsWorld::install(w);
    AudioSubsystem::installNull(w);
    PersistenceSubsystem::install(w, {});
    GameObject& g = w.createObject("Ground");
    g.setLayer(LayerMask::nameToLayer("Ground"));
    g.transform().setPosition(Vec2{0, -0.5f});
    g.addComponent<BoxCollider2D>().size = {60, 1};
    GameObject& h = w.createObject("Hero");
    h.setLayer(LayerMask::nameToLayer("Player"));
    h.addComponent<BoxCollider2D>().size = {0.7f, 1.4f};
    h.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
    auto& mover = h.addComponent<Controller2D>();
    mover.collisionMask = mover.collisionMaskHorizontal = LayerMask::getMask({"Ground"});
    h.addComponent<Player>();
    // The hero's box is 1.4 high around its centre, so at y 0.75 the feet are 0.05 above the floor
    // and not inside it. placeHero uses the same height.
    h.transform().setPosition(Vec2{-10, 0.75f});
    GameObject& cam = w.createObject("Camera");
    cam.addComponent<Camera>().orthographicSize = 5.625f;
    cam.addComponent<CameraFollow>();
    w.createObject("GameManager").addComponent<GameManager>();
    w.createObject("LevelManager").addComponent<LevelManager>().useTimer = false;
    w.createObject("Sound").addComponent<SoundManager>();
    frames(2);
    gm().StartGame();
    frames(1);
    // Set last, once the camera has started. It has no Bounds object and so takes practically
    // endless limits of its own, while these tests need known finite numbers that they can narrow.
    CameraFollow::Instance->_min = {-30, -10};
    CameraFollow::Instance->_max = {30, 30};
  }
  World& world() { return *world_; }
  GameManager& gm() { return *GameManager::Instance; }
  Player& hero() { return *GameManager::Instance->Player; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world_->step();
  }
  // All waiting is done by stepping the world at 60 frames a second. The added 0.5 rounds to the
  // nearest frame, so a product that lands just under a whole number does not lose one: 0.35 s
  // gives 21 frames.
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
  // Objects that are switched off, themselves or through a parent, are left out, so 0 means gone
  // or hidden.
  int count(const std::string& name) {
    int n = 0;
    world_->forEachObject([&](GameObject& o) { n += o.name() == name && o.activeInHierarchy() ? 1 : 0; });
    return n;
  }
  // Registers a template with a name and no components. What is spawned from it does nothing, but
  // count() can find it by that name.
  void marker(const std::string& name) {
    TemplateDef def;
    def.name = name;
    world_->templates().add(def);
  }
  // The velocity is cleared with the move, or a fall or run from the old place would carry on at
  // the new one.
  void placeHero(float x) {
    hero().transform().setPosition(Vec2{x, 0.75f});
    hero().velocity = Vec3{};
  }

  // A boss standing at x, already woken (the introduction's half second done).
  BOSS_1& boss(float x, bool play = true) {
    // Created inactive so that the children, layers and references below are all in place before
    // setActive(true) lets the components start.
    GameObject& b = world_->createObject("Boss", nullptr, false);
    b.setLayer(LayerMask::nameToLayer("Enemy"));
    auto& box = b.addComponent<BoxCollider2D>();
    box.size = {1.4f, 2};
    // The box is 2 high and raised by 1, so it covers y 0 to 2 and the boss's position is at its
    // feet. That is why the boss is placed at y 0.
    box.offset = {0, 1};
    box.isTrigger = true;
    b.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
    auto& mover = b.addComponent<Controller2D>();
    mover.collisionMask = mover.collisionMaskHorizontal = LayerMask::getMask({"Ground"});
    GameObject& melee = world_->createObject("MeleePoint", &b);
    melee.transform().setLocalPosition(Vec2{1, 0.9f});
    GameObject& body = world_->createObject("Body", &b);
    body.addComponent<SpriteRenderer>();
    b.transform().setPosition(Vec2{x, 0});
    BOSS_1& boss = b.addComponent<BOSS_1>();
    boss.MeleePoint = &melee;
    boss.characterImage = &body;
    boss.layerGround = LayerMask::getMask({"Ground"});
    // Each boss carries its attack order. Tests that start attacks or hits by hand disable it, so
    // that it cannot begin an attack of its own in the middle of a check.
    b.addComponent<Boss1AttackOrder>();
    b.setActive(true);
    frames(1);
    // Arena tests pass false, because there the trigger has to be the one that wakes the boss.
    // Otherwise 0.6 s covers the half second of the introduction with six frames to spare.
    if (play) {
      boss.Play();
      seconds(0.6);
    }
    return boss;
  }

 private:
  std::unique_ptr<World> world_;
};

// The rules of the shared damage sum: the fraction is dropped (25.9 takes 25, 0.99 takes nothing),
// the result stops at 0, and a negative or NaN damage changes nothing.
TEST(BossDamage, CutsToWholePointsAndSaturates) {
  struct Case {
    int health;
    float damage;
    int left;
  };
  // 2147483648 is one more than the largest 32-bit int. Converting it, FLT_MAX or infinity
  // straight to int is undefined in C++, so the limit has to be applied before the conversion.
  const Case cases[] = {
      {500, 25.9f, 475},
      {500, 0.99f, 500},
      {30, 30, 0},
      {500, 2147483648.0f, 0},
      {500, FLT_MAX, 0},
      {500, std::numeric_limits<float>::infinity(), 0},
      {500, std::numeric_limits<float>::quiet_NaN(), 500},
      {500, -40, 500},
      {0, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.health << " - " << c.damage);
    EXPECT_EQ(bossHealthAfterDamage(c.health, c.damage), c.left);
  }
}

TEST(Boss1, ExactlyZeroKillsAndTheLevelIsWonAfterSevenExplosions) {
  BossScene s;
  s.marker("Boom");
  BOSS_1& b = s.boss(5);
  b.dieExplosionFX = TemplateRef{"Boom"};
  b.health = b.currentHealth = 50;
  // The cut to whole points leaves exactly 25, so the second blow of 25 lands on 0 and not below
  // it.
  b.TakeDamage(25.9f, Vec2{}, nullptr, Vec3{});
  EXPECT_EQ(b.currentHealth, 25);
  EXPECT_FALSE(b.isDead);
  s.seconds(2);  // past the blink and the knock-back
  b.TakeDamage(25, Vec2{}, nullptr, Vec3{});
  EXPECT_TRUE(b.isDead);
  // Being won from the blow on: a hero's death can no longer turn it into a game over.
  EXPECT_EQ(s.gm().State, GameState::Success);
  s.gm().GameOver();
  EXPECT_EQ(s.gm().State, GameState::Success);
  int booms = 0;
  double lastBoom = 0;
  // Goes one frame at a time to note when the count last rose. The Boom objects have no component
  // that could remove them, so the number alive at the end is also the number spawned.
  for (int f = 0; f < 60 * 6; ++f) {
    s.frames(1);
    const int now = s.count("Boom");
    if (now > booms) lastBoom = f / 60.0;
    booms = now;
  }
  EXPECT_EQ(booms, 7);
  // Seven explosions have six gaps between them: 1 + 6 * 0.5 = 4. The tolerance of 0.05 s is three
  // frames.
  EXPECT_NEAR(lastBoom, 4.0, 0.05);  // 1 s, then seven 0.5 s apart
  EXPECT_FALSE(b.gameObject().activeSelf());
  EXPECT_EQ(s.gm().State, GameState::Success);
}

TEST(Boss1, HitsDuringAttacksBlinkHurtAndKnockBackOnlyOnFoot) {
  struct Case {
    const char* name;
    // The BOSS_1 flag that the row raises by hand, or nullptr for none. This puts the boss in the
    // state of an attack without running the attack itself.
    bool BOSS_1::*flag;
    bool hurts, knocksBack;
  };
  const Case cases[] = {
      {"walking", nullptr, true, true},
      {"flying", &BOSS_1::isFlyingAttack, true, false},
      {"falling row", &BOSS_1::isFallingObjectAttack, true, false},
      {"preparing the dive", &BOSS_1::isFlyingAttackPrepare, false, false},
      {"vanished", &BOSS_1::disapearing, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BossScene s;
    BOSS_1& b = s.boss(5);
    b.gameObject().getComponent<Boss1AttackOrder>()->setEnabled(false);
    if (c.flag) b.*c.flag = true;
    const int before = b.currentHealth;
    // With the walking speed cleared and no frame run before the checks, a sideways velocity after
    // the hit can only come from the knock-back.
    b.velocity = Vec3{};
    b.TakeDamage(40, Vec2{}, nullptr, Vec3{});
    EXPECT_EQ(b.currentHealth, c.hurts ? before - 40 : before);
    EXPECT_EQ(b.isBlinking(), c.hurts);
    EXPECT_EQ(b.isKnockingBack, c.knocksBack);
    EXPECT_EQ(b.velocity.x != 0, c.knocksBack);
  }
}

// With a knock-back cooldown, hits in quick succession all hurt but only the first pushes the
// boss back; once the cooldown has run out the next hit pushes again.
TEST(Boss1, KnockBackCooldownLetsHitsHurtWithoutPushingAgain) {
  struct Case {
    float cooldown;
    bool secondKnocksBack, laterKnocksBack;
  };
  // The hits fall at 0, 0.4 and 1.6 s. With a cooldown of 1.5 s the second comes too early to push
  // (0.4 < 1.5) and the third is late enough (1.6 > 1.5). With 0, all three push.
  for (const Case& c : {Case{0, true, true}, Case{1.5f, false, true}}) {
    SCOPED_TRACE(c.cooldown);
    BossScene s;
    BOSS_1& b = s.boss(5);
    b.gameObject().getComponent<Boss1AttackOrder>()->setEnabled(false);
    b.knockBackCooldown = c.cooldown;
    b.TakeDamage(10, Vec2{}, nullptr, Vec3{});
    EXPECT_TRUE(b.isKnockingBack);
    s.seconds(0.4);
    // The first push must be over by now. If it were still running, isKnockingBack would be true
    // from the first hit and would say nothing about the second.
    ASSERT_FALSE(b.isKnockingBack);
    const int before = b.currentHealth;
    b.TakeDamage(10, Vec2{}, nullptr, Vec3{});
    EXPECT_EQ(b.currentHealth, before - 10);
    EXPECT_EQ(b.isKnockingBack, c.secondKnocksBack);
    s.seconds(1.2);
    b.TakeDamage(10, Vec2{}, nullptr, Vec3{});
    EXPECT_EQ(b.isKnockingBack, c.laterKnocksBack);
  }
}

// Each stage leaves one thing in the way: first the hero out of range, then a punch, then a
// knock-back. The attack may start only when the last of them is gone.
TEST(Boss1, AttackOrderWaitsForTheHeroInRangeAndNoPunchOrKnockBack) {
  BossScene s;
  BOSS_1& b = s.boss(5);
  b.punchType = PUNCHTYPE::None;
  // A check 6 wide reaches about 3 to either side of the boss, so a hero at 3 is seen from near 5
  // and one at -20 is not.
  b.checkTargetSize = {6, 4};
  Boss1AttackOrder& order = *b.gameObject().getComponent<Boss1AttackOrder>();
  // One slot with a single attack in its list leaves nothing to chance: whatever is picked is
  // SpeedAttack.
  order.attackOrders = {AttackOrder{0.1f, 0.1f, {Attacks::SpeedAttack}}};
  b.speedAttackTime = 0.5f;
  s.placeHero(-20);  // out of the check
  order.Play();
  s.seconds(1);
  EXPECT_FALSE(b.isAttackSpeed);
  EXPECT_FALSE(b.isPlayerInRange);
  s.placeHero(3);
  b.isMeleeAttacking = true;  // a punch under way
  s.seconds(0.5);
  EXPECT_FALSE(b.isAttackSpeed);
  b.isMeleeAttacking = false;
  b.isKnockingBack = true;
  s.seconds(0.5);
  EXPECT_FALSE(b.isAttackSpeed);
  b.isKnockingBack = false;
  // Three frames are 0.05 s, less than the 0.1 s delays of the slot. The delay must therefore have
  // run out already, with the order held back only by the knock-back.
  s.frames(3);
  EXPECT_TRUE(b.isAttackSpeed);
  // During the speed attack the walking multiplier mulSpeed takes the value of Speed. Outside it
  // the multiplier is 1, which the test of the dying hero checks after the respawn.
  EXPECT_FLOAT_EQ(b.mulSpeed, b.Speed);
}

TEST(Boss1, StopsAtTheCameraLimitsWhileChasing) {
  for (float heroX : {-12.0f, 12.0f}) {
    SCOPED_TRACE(heroX);
    BossScene s;
    CameraFollow::Instance->_min.x = -4;
    CameraFollow::Instance->_max.x = 4;
    BOSS_1& b = s.boss(0);
    b.gameObject().getComponent<Boss1AttackOrder>()->setEnabled(false);
    b.speed = 4;
    // The hero is put 8 units past the limit. At speed 4 for 4 s the boss has ample time to run
    // beyond it as well, so only the limit can keep it inside.
    s.placeHero(heroX);
    s.seconds(4);
    EXPECT_LT(std::fabs(b.transform().position().x), 4.0f);
    EXPECT_GT(std::fabs(b.transform().position().x), 2.5f);  // it did chase
  }
}

TEST(Boss1, FiveStonesAimTwoAboveToTwoBelowTheHero) {
  BossScene s;
  TemplateDef stone;
  stone.name = "Stone";
  stone.components.push_back(ComponentDef{"ChasingStone", Json::object()});
  s.world().templates().add(stone);
  BOSS_1& b = s.boss(5);
  b.Stone = TemplateRef{"Stone"};
  s.placeHero(-5);
  // Called directly, in place of the animation event that would raise it, so all five stones exist
  // before a frame has moved them.
  b.AnimThrowAttack();
  std::vector<ChasingStone*> stones;
  s.world().findObjectsOfType<ChasingStone>(stones);
  ASSERT_EQ(stones.size(), 5u);
  const Vec2 hero = s.hero().transform().position2();
  // Compared by index, so the order counts too: the stones must be found from the highest aim to
  // the lowest.
  const float expected[] = {2, 1, 0, -1, -2};
  for (size_t i = 0; i < 5; ++i) {
    const Vec2 from = stones[i]->transform().position2();
    // Only the ratio of d.y to d.x matters below, so the direction need not have length 1. A stone
    // at (5, 1) flying along (-1, 0.1) crosses x = -5 at 1 + 0.1 * -10 / -1 = 2. The hero stands
    // well to the side, which keeps d.x away from zero.
    const Vec2 d = stones[i]->direction;
    // Where the flight line crosses the hero's x.
    const float y = from.y + d.y * (hero.x - from.x) / d.x;
    EXPECT_NEAR(y - hero.y, expected[i], 1e-3) << i;
  }
}

TEST(Boss1, AttacksWaitingOnAMissingAnimationEventEndByTheTimeout) {
  for (Attacks a : {Attacks::TornadoAttack, Attacks::Boomerang}) {
    SCOPED_TRACE(static_cast<int>(a));
    BossScene s;
    BOSS_1& b = s.boss(5);
    b.gameObject().getComponent<Boss1AttackOrder>()->setEnabled(false);
    // Nothing in this scene raises the animation events, so only the timeout can end these
    // attacks. The looks at 1.5 s and 2.5 s lie on either side of it.
    b.animationEventTimeout = 2;
    b.StartAttack(a);
    EXPECT_TRUE(b.anyAttackRunning());
    s.seconds(1.5);
    EXPECT_TRUE(b.anyAttackRunning());
    s.seconds(1);
    EXPECT_FALSE(b.anyAttackRunning());
  }
}

TEST(Boss1, EmptyPointListsSkipTheirAttack) {
  BossScene s;
  BOSS_1& b = s.boss(5);
  // This boss was given no points to fly to or reappear at. No frame runs before the flags are
  // read, so StartAttack itself has to turn the attack down.
  b.StartAttack(Attacks::FlyingAttack);
  b.StartAttack(Attacks::Disappear);
  EXPECT_FALSE(b.isFlyingAttack);
  EXPECT_FALSE(b.disapearing);
}

// The hero dies at a moment of each attack; after the respawn the boss must walk, be hurt and die.
TEST(Boss1, AHeroDyingInAnyPhaseLeavesABossThatCanBeBeaten) {
  struct Case {
    const char* name;
    Attacks attack;
    double dieAfter;
  };
  const Case cases[] = {
      {"hovering before the dive", Attacks::FlyingAttack, 0.3},
      {"speed attack", Attacks::SpeedAttack, 0.5},
      {"mid-blink", Attacks::None, 0.1},
      {"super attack", Attacks::SuperAttack, 0.5},
      {"falling row", Attacks::FallingObjAttack, 0.3},
      {"tornado wait", Attacks::TornadoAttack, 0.5},
      {"boomerang wait", Attacks::Boomerang, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BossScene s;
    BOSS_1& b = s.boss(5);
    b.gameObject().getComponent<Boss1AttackOrder>()->setEnabled(false);
    b.flyPoints = {Vec3{5, 0.05f, 0}};  // already there: straight into the hover
    // A hover of 5 s is sure to be still going on when the hero dies after 0.3 s.
    b.waitingBeforeAttack = 5;
    b.health = b.currentHealth = 100;
    // The row without an attack uses a hit of 1 point instead, which starts the blink and leaves
    // 99 of the 100 health.
    if (c.attack == Attacks::None)
      b.TakeDamage(1, Vec2{}, nullptr, Vec3{});
    else
      b.StartAttack(c.attack);
    s.seconds(c.dieAfter);
    s.hero().TakeDamage(kLethalDamage, Vec2{}, nullptr, Vec3{});
    s.frames(1);
    ASSERT_EQ(s.gm().State, GameState::GameOver);
    s.seconds(2);  // the respawn
    EXPECT_FALSE(b.anyAttackRunning());
    EXPECT_FALSE(b.isAttackSpeed);
    EXPECT_FALSE(b.isFlyingAttackPrepare);
    EXPECT_FLOAT_EQ(b.mulSpeed, 1);
    EXPECT_TRUE(b.moving);
    // White again means that the blink did not leave its colour on the sprite.
    EXPECT_EQ(b.gameObject().getComponentInChildren<SpriteRenderer>()->color, Color::white());
    // A boss that is still vanished or preparing its dive ignores damage, so this kill also proves
    // that those states were cleared.
    b.TakeDamage(1000, Vec2{}, nullptr, Vec3{});
    EXPECT_TRUE(b.isDead);
  }
}

TEST(BossArena, TriggerSetsTheCameraLimitsFromItsOffsetsAndFiresOnce) {
  BossScene s;
  BOSS_1& boss = s.boss(108, false);
  GameObject& t = s.world().createObject("Arena", nullptr, false);
  t.transform().setPosition(Vec2{100, 0});
  auto& box = t.addComponent<BoxCollider2D>();
  box.size = {1, 4};
  box.offset = {0, 2};
  box.isTrigger = true;
  ActiveBossTrigger& trig = t.addComponent<ActiveBossTrigger>();
  trig.bossObject = &boss;
  t.setActive(true);
  s.frames(1);
  // The callback is called by hand and the hero stays far away at x -10. The test thus decides
  // exactly when an entry happens and how often.
  trig.onTriggerEnter(*s.hero().getComponent<BoxCollider2D>());
  // The limits are measured from the trigger's own position: at x 100 they come to 100 + 3 and 100
  // + 7.
  EXPECT_FLOAT_EQ(CameraFollow::Instance->_min.x, 103);
  EXPECT_FLOAT_EQ(CameraFollow::Instance->_max.x, 107);
  EXPECT_EQ(s.gm().State, GameState::Waiting);
  EXPECT_EQ(s.gm().currentCheckpoint.get(), &t);
  // A second entry during the introduction starts nothing new.
  trig.onTriggerEnter(*s.hero().getComponent<BoxCollider2D>());
  EXPECT_TRUE(trig.introductionRunning());
  s.seconds(2.2);
  EXPECT_TRUE(boss.isPlaying);
  EXPECT_TRUE(trig.isTalk);
  EXPECT_EQ(s.gm().State, GameState::Playing);
}

TEST(BossArena, IntroductionLeavesAGameOverAlone) {
  BossScene s;
  BOSS_1& boss = s.boss(108, false);
  GameObject& t = s.world().createObject("Arena");
  t.transform().setPosition(Vec2{100, 0});
  ActiveBossTrigger& trig = t.addComponent<ActiveBossTrigger>();
  trig.bossObject = &boss;
  s.frames(1);
  // Starts the introduction without an entry through the trigger, which has no collider here.
  trig.FinishDialog();
  s.seconds(0.5);
  // The introduction holds the state at Waiting, so the state is put back to Playing first and the
  // game over begins as it would in a fight.
  s.gm().State = GameState::Playing;  // the hero dies in the middle of it
  s.gm().GameOver();
  s.seconds(1.6);
  // Only Waiting is ruled out, because the respawn may already have moved the state on from
  // GameOver by now. The boss must still have been woken.
  EXPECT_NE(s.gm().State, GameState::Waiting);
  EXPECT_TRUE(boss.isPlaying);
}

TEST(BossArena, OneWayGatesWorkOnceEachAndOnlyFromTheRightState) {
  BossScene s;
  GameObject& root = s.world().createObject("GateRoot");
  CloseGateBossState& state = root.addComponent<CloseGateBossState>();
  // Both triggers share this state. It says closed although the gate stands at the upper height,
  // so the refusal below shows that the closer goes by the flag and not by the gate's position.
  state.isClosed = true;
  GameObject& gate = s.world().createObject("Gate", &root);
  GameObject& up = s.world().createObject("Up", &root);
  up.transform().setPosition(Vec2{0, 6});
  GameObject& down = s.world().createObject("Down", &root);
  down.transform().setPosition(Vec2{0, 2});
  gate.transform().setPosition(Vec2{0, 6});
  auto make = [&](OPENDIR dir) -> CloseGateBoss& {
    GameObject& o = s.world().createObject("GateTrigger", &root);
    o.addComponent<BoxCollider2D>().isTrigger = true;
    CloseGateBoss& g = o.addComponent<CloseGateBoss>();
    g.ownerGate = &state;
    g.openType = dir;
    g.TheGate = &gate;
    g.upPos = &up;
    g.downPos = &down;
    g.useCameraShake = false;
    return g;
  };
  CloseGateBoss& closer = make(OPENDIR::UpToDown);
  CloseGateBoss& opener = make(OPENDIR::DownToUp);
  Collider2D& hero = *s.hero().getComponent<BoxCollider2D>();
  closer.onTriggerEnter(hero);  // already closed: nothing
  EXPECT_FALSE(closer.isWorked);
  EXPECT_FLOAT_EQ(gate.transform().position().y, 6);
  opener.onTriggerEnter(hero);
  EXPECT_TRUE(opener.isWorked);
  EXPECT_FALSE(state.isClosed);
  s.seconds(1.5);
  EXPECT_FLOAT_EQ(gate.transform().position().y, 6);  // from down (2) back up (6)
  EXPECT_FALSE(opener.enabled());
  // Called by hand on a component that has switched itself off, so the opener has to refuse by
  // itself.
  opener.onTriggerEnter(hero);
  EXPECT_FALSE(opener.moving);
  // The refused entry at the start did not use up the closer's single turn: isWorked stayed false,
  // so it can still work now.
  closer.onTriggerEnter(hero);  // open now: it closes
  s.seconds(1.5);
  EXPECT_TRUE(state.isClosed);
  EXPECT_FLOAT_EQ(gate.transform().position().y, 2);
}

// A simple bar rides on a boss that turns by mirroring: whichever way the boss looks, the bar stays
// at its offset and empties towards the left.
TEST(BossBars, SimpleBarIgnoresItsBossMirroring) {
  BossScene s;
  GameObject& boss = s.world().createObject("Ogre");
  boss.transform().setPosition(Vec2{10, 0});
  boss.transform().setLocalScale(Vec2{-1, 1});
  GameObject& barObj = s.world().createObject("Bar", &boss, false);
  barObj.transform().setLocalPosition(Vec2{-0.75f, 3});
  GameObject& fill = s.world().createObject("Fill", &barObj);
  HealthBarEnemy& bar = barObj.addComponent<HealthBarEnemy>();
  bar.forceGroundSprite = &fill;
  bar.maxHealth = 100;
  bar.currentHealth = 50;
  barObj.setActive(true);
  // The boss turns to the right and back again, so a correction made only once, or one that adds
  // up from turn to turn, would show. The bar belongs at 10 - 0.75 = 9.25; plain mirroring would
  // put it at 10.75.
  for (float facing : {-1.0f, 1.0f, -1.0f}) {
    SCOPED_TRACE(facing);
    boss.transform().setLocalScale(Vec2{facing, 1});
    s.frames(1);
    EXPECT_FLOAT_EQ(barObj.transform().position().x, 9.25f);
    // A positive world scale means the bar has cancelled the boss's mirroring, which keeps its
    // empty end on the same side.
    EXPECT_GT(barObj.transform().lossyScale().x, 0);
    EXPECT_FLOAT_EQ(fill.transform().localScale().x, 0.5f);
  }
}

TEST(BossBars, FloatingBarHidesAfterASecondAndGoesAtZero) {
  BossScene s;
  GameObject& bar = s.world().createObject("Bar", nullptr, false);
  GameObject& fill = s.world().createObject("Fill", &bar);
  SpriteRenderer& fillSprite = fill.addComponent<SpriteRenderer>();
  HealthBarEnemyNew& h = bar.addComponent<HealthBarEnemyNew>();
  h.healthBar = &fill;
  h.barImage = &fillSprite;
  bar.setActive(true);
  s.frames(1);
  EXPECT_FLOAT_EQ(h.visibility(), 0);
  // The times below count from this call: still full at 0.9 s, part faded at 1.25 s and gone at
  // 1.55 s. The fade therefore starts after about a second and lasts about half of one at most.
  h.UpdateValue(0.5f);
  EXPECT_FLOAT_EQ(fill.transform().localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(h.visibility(), 1);
  s.seconds(0.9);
  EXPECT_FLOAT_EQ(h.visibility(), 1);
  s.seconds(0.35);
  EXPECT_GT(h.visibility(), 0);
  EXPECT_LT(h.visibility(), 1);
  s.seconds(0.3);
  EXPECT_FLOAT_EQ(h.visibility(), 0);
  h.UpdateValue(0);
  s.frames(1);
  EXPECT_EQ(s.count("Bar"), 0);
}

TEST(BossBars, ScreenBarWithNoMaxHealthShowsEmpty) {
  BossScene s;
  GameObject& o = s.world().createObject("ScreenBar");
  GameObject& fill = s.world().createObject("Fill", &o);
  BossHealthbar& bar = o.addComponent<BossHealthbar>();
  bar.forceGroundSprite = &fill;
  s.frames(1);
  // With a maximum of 0 a plain division would be 0 / 0, which is NaN, so the bar has to treat
  // this case apart and show empty.
  bar.Init(SpriteDesc{}, 0);
  EXPECT_FLOAT_EQ(bar.fraction(), 0);
  bar.Init(SpriteDesc{}, 400);
  bar.UpdateHealth(100);
  EXPECT_FLOAT_EQ(bar.fraction(), 0.25f);
  EXPECT_FLOAT_EQ(fill.transform().localScale().x, 0.25f);
}

// Builds the second kind of boss in the given scene, again inactive until its fields are set.
// Unlike BossScene::boss it does not call Play, so each test chooses when the fight starts.
BOSS_SUPER& superBoss(BossScene& s, float x) {
  GameObject& b = s.world().createObject("Ogre", nullptr, false);
  b.setLayer(LayerMask::nameToLayer("Enemy"));
  auto& box = b.addComponent<BoxCollider2D>();
  box.size = {1.6f, 2.2f};
  box.offset = {0, 1.1f};
  box.isTrigger = true;
  b.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
  b.transform().setPosition(Vec2{x, 0});
  BOSS_SUPER& boss = b.addComponent<BOSS_SUPER>();
  boss.playerLayer = LayerMask::getMask({"Player"});
  boss.BossAttacks = {BossAttackSquence{BOSSAttackType::Normal, 1, 1, {}}};
  b.setActive(true);
  s.frames(1);
  return boss;
}

TEST(SuperBoss, StrikesOncePerRestAndOnlyAHeroStillInside) {
  struct Case {
    const char* name;
    bool stepsOut;
    int healthAfter;
  };
  const Case cases[] = {{"stays", false, 970}, {"steps out at once", true, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BossScene s;
    BOSS_SUPER& b = superBoss(s, 0);
    b.Play();
    s.placeHero(1);
    s.frames(1);
    // A strike is counted as it begins, while its damage comes a little later. That gap is what
    // lets the hero in the second case step out unhurt.
    EXPECT_EQ(b.strikes, 1);
    EXPECT_FALSE(b.moving);
    if (c.stepsOut) s.placeHero(-12);
    // Nine frames give the blow time to land. A hero who stayed loses 30 of 1000 health.
    s.seconds(0.15);
    EXPECT_EQ(s.hero().Health(), c.healthAfter);
    s.seconds(0.5);
    EXPECT_EQ(b.strikes, 1);  // resting: no second strike
  }
}

// Its idle clip raises the throws; before its fight starts they must not reach the hero.
TEST(SuperBoss, ThrowsOnlyOnceItsFightHasStarted) {
  BossScene s;
  TemplateDef stone;
  stone.name = "Stone";
  stone.components.push_back(ComponentDef{"ChasingStone", Json::object()});
  s.world().templates().add(stone);
  TemplateDef bomb;
  bomb.name = "Bomb";
  bomb.components.push_back(ComponentDef{"Rigidbody2D", Json::object()});
  s.world().templates().add(bomb);
  BOSS_SUPER& b = superBoss(s, 0);
  b.Stone = TemplateRef{"Stone"};
  b._Grenade = TemplateRef{"Bomb"};
  b.speadBullet = 3;
  s.placeHero(-8);
  // Gives the number of stones and whether a bomb exists. The stones are found by component, the
  // bomb by the name of its template.
  auto thrown = [&] {
    std::vector<ChasingStone*> stones;
    s.world().findObjectsOfType<ChasingStone>(stones);
    return std::pair{stones.size(), s.world().find("Bomb") != nullptr};
  };
  // Both throws are called directly, as the idle clip would raise them. The same two calls after
  // Play must give three stones, the value of speadBullet, and a bomb.
  b.ThrowStone();
  b.ThrowGrenade();
  EXPECT_EQ(thrown(), (std::pair{size_t{0}, false})) << "waiting for Play";
  b.Play();
  b.ThrowStone();
  b.ThrowGrenade();
  EXPECT_EQ(thrown(), (std::pair{size_t{3}, true})) << "fighting";
}

TEST(SuperBoss, GoesLeftWhenBothRaysSeeAndDeathWinsOnce) {
  BossScene s;
  BOSS_SUPER& b = superBoss(s, 0);
  // A short attack zone makes the boss walk towards a hero 6 units away and not strike from where
  // it stands.
  b.attackZone = 0.5f;
  GameObject& decoy = s.world().createObject("Decoy");
  // The decoy is only a collider on the Player layer, as far to the right as the hero is to the
  // left. Both rays then hit something and the boss has to choose a side.
  decoy.setLayer(LayerMask::nameToLayer("Player"));
  decoy.addComponent<BoxCollider2D>().size = {0.5f, 2};
  decoy.transform().setPosition(Vec2{6, 0.5f});
  s.placeHero(-6);
  b.Play();
  s.seconds(0.5);
  EXPECT_LT(b.transform().position().x, -0.1f);
  // This boss looks left at a positive scale, so walking left must not mirror it.
  EXPECT_GT(b.transform().localScale().x, 0);
  b.TakeDamage(1000, Vec2{}, nullptr, Vec3{});
  EXPECT_TRUE(b.isDead);
  EXPECT_EQ(s.gm().State, GameState::Success);
  s.gm().GameOver();  // a stone in flight after the blow
  EXPECT_EQ(s.gm().State, GameState::Success);
}

// Freeze, pause and game over each hold the boss on their own, and lifting one must not lift
// another. The test overlaps the first two, then lets a game over fall into the rest after a
// strike.
TEST(SuperBoss, PauseFreezeAndGameOverHoldItEachByItsOwnFlag) {
  BossScene s;
  BOSS_SUPER& b = superBoss(s, 0);
  b.attackZone = 0.5f;
  b.Play();
  s.placeHero(-6);
  b.IOnStopMovingOn();
  b.IPause();
  b.IUnPause();  // unpausing must not release the freeze
  const float x0 = b.transform().position().x;
  s.seconds(0.5);
  EXPECT_FLOAT_EQ(b.transform().position().x, x0);
  b.IOnStopMovingOff();
  s.seconds(0.5);
  EXPECT_LT(b.transform().position().x, x0);
  // A game over during the rest after a strike: the respawn gives the walk back.
  s.placeHero(b.transform().position().x - 0.3f);
  s.frames(1);
  EXPECT_FALSE(b.moving);
  b.IGameOver();
  // Long enough for the rest after the strike to run out, so from here on only the game over is
  // holding the boss.
  s.seconds(3.5);
  EXPECT_FALSE(b.moving);
  b.IOnRespawn();
  // Moves the hero far out of the attack zone, or the boss could strike again at once and stop
  // moving for that reason.
  s.placeHero(-15);
  s.frames(2);
  EXPECT_TRUE(b.moving);
}

}  // namespace
}  // namespace fq
