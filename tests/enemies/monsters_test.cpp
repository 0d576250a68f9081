// Monsters: the snail's shell, the bird's named triggers, the hanging monster and its drop
// trigger, ambushes, the rope spider and the sprite that turns to the hero.
#include <gtest/gtest.h>

#include "enemies/support/enemy_scene.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/log.h"
#include "engine/physics/colliders.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/bird_ai.h"
#include "game/enemies/check_target_helper.h"
#include "game/enemies/enemy_spider.h"
#include "game/enemies/look_at_player.h"
#include "game/enemies/monster_iv.h"
#include "game/enemies/monster_snail.h"
#include "game/enemies/monster_trigger_helper.h"

namespace fq::enemytest {
namespace {

// An animator whose parameters can be read back (a trigger reads as set until something uses it).
Animator& paramAnimator(GameObject& o, std::initializer_list<std::pair<const char*, const char*>> params) {
  // The controller has one state and no transitions, so nothing ever uses up a trigger, and a test
  // can read it with getBool long after it was fired.
  Json p = Json::array();
  for (auto& [name, type] : params) p.push_back(Json{{"name", name}, {"type", type}});
  Json j{{"parameters", p}, {"states", Json::array({Json{{"name", "Idle"}}})}, {"defaultState", "Idle"}};
  std::string err;
  auto c = AnimatorController::fromJson(j, ".", err);
  // This has to be EXPECT and not ASSERT: a failing ASSERT returns without a value, which doesn't
  // compile in a function that returns a reference.
  EXPECT_TRUE(c) << err;
  Animator& a = o.addComponent<Animator>();
  a.setController(c);
  return a;
}

// Returns the monster still switched off. The caller sets its fields, adds an animator if needed,
// and must then activate the object, or nothing in the test will run.
template <class T>
T& monster(EnemyScene& s, const char* name, float x) {
  GameObject& e = s.world().createObject(name, nullptr, false);
  e.setLayer(LayerMask::nameToLayer("Enemy"));
  auto& box = e.addComponent<BoxCollider2D>();
  box.size = {0.8f, 1.0f};
  box.isTrigger = true;
  e.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
  auto& mover = e.addComponent<Controller2D>();
  mover.collisionMask = mover.collisionMaskHorizontal = LayerMask::getMask({"Ground"});
  e.transform().setPosition(Vec2{x, 0.0f});
  return e.addComponent<T>();
}

TEST(MonsterSnailShell, ShellsThenComesOutWholeOrDiesInIt) {
  struct Case {
    const char* name;
    double secondHitAt;  // seconds after the first hit; < 0: none
    bool dies;
  };
  // A time between 0 and 3 takes the branch that hits the snail in its shell. A time above 3
  // selects the late hit, which is dealt once the waits below have added up to about 3.2 s. A
  // negative time deals no second hit.
  const Case cases[] = {{"left alone", -1, false}, {"hit in the shell", 1.0, true}, {"hit after", 3.4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyScene s;
    s.addMarkerTemplate("Shell Item");
    MonsterSnail& snail = monster<MonsterSnail>(s, "Snail", 5);
    snail.maxHitToKill = 2;
    snail.healthType = HealthType::HealthAmount;  // the snail counts hits whatever the level says
    snail.pointToGivePlayer = 300;
    snail.dropItem = TemplateRef{"Shell Item"};
    // Added before activation, so the snail finds its animator when it starts.
    Animator& a = paramAnimator(snail.gameObject(), {{"hit", "bool"}, {"shake", "trigger"}});
    snail.gameObject().setActive(true);
    s.frames(2);
    EXPECT_EQ(snail.healthType, HealthType::HitToKill);

    snail.TakeDamage(1, Vec2{}, nullptr, Vec3{5, 0, 0});
    s.frames(1);
    EXPECT_TRUE(snail.inShell());
    EXPECT_TRUE(a.getBool("hit"));
    s.seconds(0.8);
    EXPECT_FLOAT_EQ(snail.velocity.x, 0);  // it stands in its shell
    if (c.secondHitAt > 0 && c.secondHitAt < 3) {
      // 0.8 s have already passed since the first hit, so a second hit at 1.0 s needs only 0.2 s
      // more.
      s.seconds(c.secondHitAt - 0.8);
      // The first of these uses up the last of two hits and kills. The other reaches a dead snail
      // in the same frame and must not pay another 300 points or drop a second item.
      snail.TakeDamage(1, Vec2{}, nullptr, Vec3{5, 0, 0});
      snail.TakeDamage(1, Vec2{}, nullptr, Vec3{5, 0, 0});
      s.frames(2);
      EXPECT_EQ(s.gm().Point, 300);
      EXPECT_EQ(s.count("Shell Item"), 1);
      EXPECT_EQ(s.count("Snail"), 0);
      continue;
    }
    s.seconds(1.1);  // 1.9 s in
    EXPECT_FALSE(a.getBool("shake"));
    s.seconds(0.25);  // shaking from 2 s on
    EXPECT_TRUE(a.getBool("shake"));
    EXPECT_TRUE(snail.inShell());
    s.seconds(1.0);  // out at 3 s, whole again
    EXPECT_FALSE(snail.inShell());
    EXPECT_FALSE(a.getBool("hit"));
    // Coming out restores the full count. Without that, the late hit below would be the second of
    // two and would kill.
    EXPECT_EQ(snail.currentHitLeft, 2);
    if (c.secondHitAt > 0) {
      snail.TakeDamage(1, Vec2{}, nullptr, Vec3{5, 0, 0});
      s.frames(1);
      EXPECT_FALSE(snail.isDead);  // one hit of two again
      EXPECT_TRUE(snail.inShell());
    }
    // Shelling and coming out again pay nothing; only a death gives points.
    EXPECT_EQ(s.gm().Point, 0);
  }
}

TEST(BirdTriggers, NamedTriggersFireAndNaIsSkipped) {
  struct Case {
    const char* hit;
    const char* dead;
  };
  for (const Case& c : {Case{"n/a", "n/a"}, Case{"ouch", "fall"}}) {
    SCOPED_TRACE(c.hit);
    EnemyScene s;
    BirdAI& bird = monster<BirdAI>(s, "Bird", 5);
    // Without gravity the bird holds its height until it dies. Death then sets the gravity to 35,
    // which is what brings it down.
    bird.gravity = 0;
    bird.maxHitToKill = 2;
    bird.hitEventName = c.hit;
    bird.deadEventName = c.dead;
    // The animator really has a trigger called n/a. If the bird failed to skip that name and fired
    // it, the check below would see it set.
    Animator& a = paramAnimator(bird.gameObject(), {{"ouch", "trigger"}, {"fall", "trigger"}, {"n/a", "trigger"}});
    bird.gameObject().setActive(true);
    s.frames(2);
    bird.TakeDamage(1, Vec2{}, nullptr, Vec3{});
    const bool named = std::string(c.hit) != "n/a";
    EXPECT_EQ(a.getBool("ouch"), named);
    EXPECT_FALSE(a.getBool("fall"));
    s.seconds(0.5);
    const float y = bird.transform().position().y;
    bird.TakeDamage(1, Vec2{}, nullptr, Vec3{});
    EXPECT_EQ(a.getBool("fall"), named);
    EXPECT_FALSE(a.getBool("n/a"));
    EXPECT_FLOAT_EQ(bird.gravity, 35);
    s.seconds(1.0);
    EXPECT_LT(bird.transform().position().y, y - 2);  // jumped, then fell through the ground
  }
}

// Plain pointers into objects that the scene owns. The detector's object is removed once it has
// dropped the monster, so that pointer must not be used afterwards.
struct Hanging {
  GameObject* parent;
  MonsterIV* monster;
  Rigidbody2D* body;
  DetectMonsterFalling* detector;
};

// The whole group hangs under a parent that stays switched off until the rope anchor, the body and
// the detector are linked, so no part starts with a missing reference. The monster hangs at y =
// 3.5, while the 2 by 2 detector reaches only up to y = 1; a hero on the ground touches the
// detector and not the monster.
Hanging hangingMonster(EnemyScene& s, float x) {
  GameObject& parent = s.world().createObject("Hanging", nullptr, false);
  GameObject& anchor = s.world().createObject("Anchor", &parent);
  anchor.transform().setPosition(Vec2{x, 6});
  GameObject& m = s.world().createObject("Monster", &parent);
  m.setLayer(LayerMask::nameToLayer("Enemy"));
  m.transform().setPosition(Vec2{x, 3.5f});
  auto& box = m.addComponent<BoxCollider2D>();
  box.size = {0.8f, 0.8f};
  box.isTrigger = true;
  // A second collider beside the box, so one blast can reach the same monster twice.
  m.addComponent<CircleCollider2D>().radius = 0.3f;
  Rigidbody2D& body = m.addComponent<Rigidbody2D>();
  // Kinematic means held: the spring can't move the body until the detector makes it dynamic.
  body.bodyType = RigidbodyType2D::Kinematic;
  m.addComponent<SpringJoint2D>().frequency = 2;
  m.addComponent<LineRenderer>();
  MonsterIV& mon = m.addComponent<MonsterIV>();
  mon.linePoint = &anchor;
  mon.dropItem = TemplateRef{"Drop"};
  GameObject& d = s.world().createObject("Detector", &parent);
  d.transform().setPosition(Vec2{x, 0});
  auto& db = d.addComponent<BoxCollider2D>();
  db.size = {2, 2};
  db.isTrigger = true;
  DetectMonsterFalling& det = d.addComponent<DetectMonsterFalling>();
  // Despite its name, this field takes the monster's rigid body and not its MonsterIV component.
  det.monsterIV = &body;
  parent.setActive(true);
  return {&parent, &mon, &body, &det};
}

// A freeze makes the body kinematic, which is also how a monster that has not dropped is held.
// Unfreezing must therefore bring back the state from before the freeze: a held monster stays
// held, and a released one becomes dynamic again. The test covers both, with a hero entering the
// detector during a freeze in between.
TEST(HangingMonster, DropTriggerWaitsForTheFreezeToEnd) {
  EnemyScene s;
  Hanging h = hangingMonster(s, 5);
  s.frames(2);
  // A freeze on a held monster keeps it held afterwards.
  h.monster->IOnStopMovingOn();
  h.monster->IOnStopMovingOff();
  EXPECT_TRUE(h.body->isKinematic());

  h.monster->IOnStopMovingOn();
  h.detector->IOnStopMovingOn();
  s.placeHero({5, 0});
  s.frames(5);
  EXPECT_TRUE(h.body->isKinematic());  // fired during the freeze: still held
  // The hero still stands in the detector. Once both parts are unfrozen the drop goes ahead, and
  // the detector is used up.
  h.monster->IOnStopMovingOff();
  h.detector->IOnStopMovingOff();
  s.frames(2);
  EXPECT_FALSE(h.body->isKinematic());
  EXPECT_EQ(s.count("Detector"), 0);
  // A released monster swings on after a freeze.
  h.monster->IOnStopMovingOn();
  EXPECT_TRUE(h.body->isKinematic());
  h.monster->IOnStopMovingOff();
  EXPECT_FALSE(h.body->isKinematic());
}

// Death switches off the parent, and with it the anchor and the detector. The respawn call arrives
// on a component that is inactive itself, so it has to switch the parent on, hold the body again
// and enable the collider.
TEST(HangingMonster, DiesOnceAndTheResetBringsBackItsParent) {
  EnemyScene s;
  s.addMarkerTemplate("Drop");
  Hanging h = hangingMonster(s, 5);
  s.frames(2);
  // A grenade reaching both colliders, then a shot in the same frame.
  for (int i = 0; i < 3; ++i) h.monster->TakeDamage(50, Vec2{}, nullptr, Vec3{});
  s.frames(1);
  EXPECT_EQ(s.gm().Point, 200);
  EXPECT_EQ(s.count("Drop"), 1);
  EXPECT_FALSE(h.parent->activeSelf());
  h.monster->OnPlayerRespawnInThisCheckPoint(nullptr, nullptr);
  EXPECT_TRUE(h.parent->activeSelf());
  EXPECT_TRUE(h.monster->gameObject().activeInHierarchy());
  EXPECT_TRUE(h.body->isKinematic());
  EXPECT_TRUE(h.monster->getComponent<BoxCollider2D>()->enabled());
  // A single point of damage kills, so this monster keeps no health. The second reward, 200 + 200
  // = 400, shows that the reset also cleared the dead state.
  h.monster->TakeDamage(1, Vec2{}, nullptr, Vec3{});
  EXPECT_EQ(s.gm().Point, 400);  // alive again, it dies again
}

// Both rounds run the same steps: trigger, respawn, trigger. The respawn hides the monster again
// in either case; canUseAgain decides only whether the second trigger shows it and plays the sound
// once more.
TEST(Ambush, FiresOnceUnlessItCanBeUsedAgain) {
  for (bool again : {false, true}) {
    SCOPED_TRACE(again ? "can be used again" : "once");
    EnemyScene s;
    GameObject& m = s.world().createObject("Ambusher");
    GameObject& rock = s.world().createObject("Rock");
    Rigidbody2D& body = rock.addComponent<Rigidbody2D>();
    GameObject& z = s.world().createObject("Ambush", nullptr, false);
    MonsterTriggerHelper& t = z.addComponent<MonsterTriggerHelper>();
    t.canUseAgain = again;
    t.Monsters = {Handle<GameObject>(&m)};
    t.rigidbodyObjs = {Handle<Rigidbody2D>(&body)};
    t.soundShowUp = AudioClipRef("sounds/enemy_hurt.sfx.json");
    // Activation hides the listed monsters and holds the listed bodies at once, without a frame
    // passing, so both lists must be filled before this line.
    z.setActive(true);
    EXPECT_FALSE(m.activeSelf());
    EXPECT_TRUE(body.isKinematic());
    t.OnTrigger();
    EXPECT_TRUE(m.activeSelf());
    EXPECT_FALSE(body.isKinematic());
    t.OnPlayerRespawnInThisCheckPoint(nullptr, nullptr);
    EXPECT_TRUE(m.activeSelf());  // hidden again 0.1 s later
    // The hiding is delayed by 0.1 s, so the second trigger has to wait for it; called earlier, it
    // would find the monster still showing.
    s.seconds(0.2);
    EXPECT_FALSE(m.activeSelf());
    t.OnTrigger();
    EXPECT_EQ(m.activeSelf(), again);
    EXPECT_EQ(s.plays("sounds/enemy_hurt.sfx.json"), again ? 2u : 1u);
  }
}

// Builds a spider at height 4. The detecting type also gets a target check on the same object,
// added before the spider and before activation. Its circle is centred 3 below the spider, at y =
// 1, and with radius 2 it covers y from -1 to 3.
EnemySpider& spider(EnemyScene& s, float x, EnemySpider::AttackType type) {
  GameObject& o = s.world().createObject("Spider", nullptr, false);
  o.transform().setPosition(Vec2{x, 4});
  o.addComponent<BoxCollider2D>().isTrigger = true;
  o.addComponent<LineRenderer>();
  if (type == EnemySpider::AttackType::DetectPlayer) {
    auto& c = o.addComponent<CheckTargetHelper>();
    c.checkTargetType = CheckTargetType::Circle;
    c.radius = 2;
    c.circleOffset = {0, -3};
    c.targetLayer = LayerMask::getMask({"Player"});
  }
  EnemySpider& sp = o.addComponent<EnemySpider>();
  sp.attackType = type;
  o.setActive(true);
  return sp;
}

// Switching the object off stops the cycle partway, with the spider at the bottom. Showing it
// again must put it back at the top and start a new cycle; a start made only once in its life
// would leave it hanging still.
TEST(Spider, CyclesAndAnAutoSpiderResumesWhenShownAgain) {
  EnemyScene s;
  EnemySpider& sp = spider(s, 5, EnemySpider::AttackType::Auto);
  s.frames(2);
  EXPECT_TRUE(sp.isMoving);
  s.seconds(0.3);
  EXPECT_NEAR(sp.transform().position().y, 1, 1e-3);  // dropped 3 in 0.2 s, waiting at the bottom
  sp.gameObject().setActive(false);
  EXPECT_FALSE(sp.isMoving);
  sp.gameObject().setActive(true);  // an ambush shows it again
  EXPECT_FLOAT_EQ(sp.transform().position().y, 4);
  s.seconds(0.3);
  EXPECT_TRUE(sp.isMoving);
  EXPECT_NEAR(sp.transform().position().y, 1, 1e-3);
}

TEST(Spider, DetectingSpiderWaitsForTheHeroAndDiesOnce) {
  EnemyScene s;
  EnemySpider& sp = spider(s, 5, EnemySpider::AttackType::DetectPlayer);
  s.seconds(1);
  EXPECT_FALSE(sp.isMoving);
  EXPECT_FLOAT_EQ(sp.transform().position().y, 4);
  // Half a unit below the centre of the detection circle, well inside its radius of 2.
  s.placeHero({5, 0.5f});
  s.frames(2);
  EXPECT_TRUE(sp.isMoving);
  // The hero is needed only to set off the cycle. Once begun, it goes on even when nobody is in
  // the circle.
  s.placeHero({-15, 0.2f});
  s.seconds(2);
  EXPECT_TRUE(sp.isMoving);  // it keeps cycling
  // The spider survives 30 damage and dies at 60. Death stops the movement at once, but the object
  // stays for a while and is gone 1.6 s later.
  sp.TakeDamage(30, Vec2{}, nullptr, Vec3{});
  EXPECT_FALSE(sp.isDead);
  sp.TakeDamage(30, Vec2{}, nullptr, Vec3{});
  EXPECT_TRUE(sp.isDead);
  EXPECT_FALSE(sp.isMoving);
  sp.TakeDamage(30, Vec2{}, nullptr, Vec3{});  // ignored
  s.seconds(1.6);
  EXPECT_EQ(s.count("Spider"), 0);
}

TEST(LookAtPlayerFlip, FacesTheHero) {
  struct Case {
    bool drawnFacingRight;
    float heroX;
    bool flipped;
  };
  // The face stands at x = 5. The sprite is flipped exactly when the side it is drawn facing
  // differs from the hero's side: drawn facing right with the hero at 2 gives a flip, with the
  // hero at 8 none.
  const Case cases[] = {{true, 8, false}, {true, 2, true}, {false, 8, true}, {false, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heroX);
    EnemyScene s;
    GameObject& o = s.world().createObject("Face");
    o.transform().setPosition(Vec2{5, 0});
    SpriteRenderer& sr = o.addComponent<SpriteRenderer>();
    o.addComponent<LookAtPlayer>().isFacingRight = c.drawnFacingRight;
    s.placeHero({c.heroX, 0.2f});
    s.frames(2);
    EXPECT_EQ(sr.flipX, c.flipped);
    // With the hero straight above or below there is no side to choose, so the last flip stays.
    // The cases cover both a flipped and an unflipped sprite, so falling back to a fixed side
    // would fail one of them.
    s.placeHero({5, 0.2f});  // the same x: unchanged
    s.frames(2);
    EXPECT_EQ(sr.flipX, c.flipped);
  }
}

}  // namespace
}  // namespace fq::enemytest
