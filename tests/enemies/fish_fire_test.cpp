// Fish and fire: the leaping fish and its detector, the lunging fish, the sweeping fire and the
// timed flame.
#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/support/enemy_scene.h"
#include "engine/core/log.h"
#include "engine/physics/colliders.h"
#include "game/enemies/fire_ai.h"
#include "game/enemies/fish_ai.h"
#include "game/enemies/monster_fish_jump.h"
#include "game/persistence/global_value.h"
#include "game/player/shield.h"

namespace fq::enemytest {
namespace {

// Builds small scenes around water and fire hazards and checks their timing, scoring and reset.
// FishScene and FireScene extend the shared EnemyScene: both create the hazard switched off, fill
// in its collider and fields, then switch it on, so the component never starts half set up.
// FishScene links a detector to the fish, and the hero stepping into the detector sets off the
// leap. FireScene derives the fire's end point from its rotation. The tests then place the hero or
// deliver hits directly, step the scene by frames or seconds, and compare health, points and
// object counts.
struct FishScene : EnemyScene {
  MonsterFishJump* fish = nullptr;
  GameObject* detector = nullptr;
  FishScene() {
    addMarkerTemplate("Gem");
    GameObject& f = world().createObject("Fish", nullptr, false);
    f.transform().setPosition(Vec2{6, -3});
    f.setLayer(LayerMask::nameToLayer("Enemy"));
    f.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
    auto& box = f.addComponent<BoxCollider2D>();
    box.size = {0.6f, 0.4f};
    box.isTrigger = true;
    fish = &f.addComponent<MonsterFishJump>();
    fish->dropItem = TemplateRef{"Gem"};
    f.setActive(true);
    detector = &world().createObject("FishDetect");
    detector->transform().setPosition(Vec2{2, 0});
    auto& db = detector->addComponent<BoxCollider2D>();
    db.size = {1, 2};
    db.isTrigger = true;
    detector->addComponent<MonsterFishDetect>().monster = fish;
    frames(1);
  }
};

TEST(LeapingFish, RemovedFiveSecondsAfterItsDetectorFiredKilledOrNot) {
  for (bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "killed" : "left alone");
    FishScene s;
    // The saved points outlive the scene, so the second round starts with what the first one
    // added; only the difference from this value means anything.
    const int before = GlobalValue::SavedPoints();
    s.placeHero({2, 0});
    s.frames(2);
    EXPECT_EQ(s.count("FishDetect"), 0);
    EXPECT_FLOAT_EQ(s.fish->transform().rotation(), -60);
    s.seconds(0.5);
    EXPECT_TRUE(s.fish->isAttack);
    EXPECT_FALSE(s.fish->getComponent<Rigidbody2D>()->isKinematic());
    if (killed) {
      // Three hits arrive with no frame between them. The reward must be paid on the death and not
      // on a hit, or this would add more than 200.
      for (int i = 0; i < 3; ++i) s.fish->TakeDamage(10, Vec2{}, nullptr, Vec3{});
      EXPECT_EQ(GlobalValue::SavedPoints(), before + 200);  // the persisted points, once
      EXPECT_EQ(s.gm().Point, 0);
      EXPECT_FALSE(s.fish->gameObject().activeSelf());
      s.frames(1);
      EXPECT_EQ(s.count("Gem"), 1);
    }
    // The waits so far come to a little over 0.5 s, so this ends near 4.8 s, just short of the
    // removal, and the next 0.3 s passes 5 s. The count of 1 also holds for the killed fish, which
    // is switched off by then but not yet removed.
    s.seconds(4.3);
    EXPECT_EQ(s.count("Fish"), 1);
    s.seconds(0.3);
    EXPECT_EQ(s.count("Fish"), 0);
  }
}

// Sets isAttack by hand and calls the trigger handler itself, so neither the detector nor the
// physics step takes part. The second call stands for another contact with a fish that is already
// dead and must add no points and no second Gem.
TEST(LeapingFish, TouchingTheHeroKillsItOnceAndBouncesTheHero) {
  FishScene s;
  s.hero().gameObject().setTag("Player");
  s.fish->isAttack = true;
  Collider2D& heroBox = *s.hero().getComponent<BoxCollider2D>();
  const int before = GlobalValue::SavedPoints();
  s.fish->onTriggerEnter(heroBox);
  s.fish->onTriggerEnter(heroBox);
  EXPECT_TRUE(s.fish->isDead);
  EXPECT_GT(s.hero().velocity.y, 5);
  EXPECT_EQ(GlobalValue::SavedPoints(), before + 200);
  s.frames(1);
  EXPECT_EQ(s.count("Gem"), 1);
}

// The rotation is measured from a heading straight left, which gives 0; straight up gives -90 and
// straight right -180. The second half checks that a second hit on a dead fish pays nothing, and
// that the respawn call turns the collider back on after death turned it off. These points go to
// the game manager, unlike the leaping fish's, which go to the saved total.
TEST(LungingFish, AimsAlongItsDirectionAndDiesOnce) {
  struct Case {
    Vec2 dir;
    float rotation;
  };
  for (const Case& c : {Case{{-1, 0}, 0}, Case{{0, 1}, -90}, Case{{1, 0}, -180}, Case{{-1, -1}, -45}}) {
    SCOPED_TRACE(c.rotation);
    EXPECT_NEAR(MonsterFish::LungeRotation(c.dir), c.rotation, 1e-3);
  }
  EnemyScene s;
  GameObject& f = s.world().createObject("Shark");
  f.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
  f.addComponent<BoxCollider2D>();
  MonsterFish& m = f.addComponent<MonsterFish>();
  s.frames(1);
  m.TakeDamage(1, Vec2{}, nullptr, Vec3{});
  m.TakeDamage(1, Vec2{}, nullptr, Vec3{});
  EXPECT_EQ(s.gm().Point, 200);
  EXPECT_FALSE(f.getComponent<BoxCollider2D>()->enabled());
  m.OnPlayerRespawnInThisCheckPoint(nullptr, nullptr);
  EXPECT_TRUE(f.getComponent<BoxCollider2D>()->enabled());
}

struct FireScene : EnemyScene {
  FireEvil* fire = nullptr;
  explicit FireScene(float speed, float rotation = 0) {
    GameObject& end = world().createObject("FireEnd");
    GameObject& f = world().createObject("Fire", nullptr, false);
    f.transform().setRotation(rotation);
    const Vec2 axis = f.transform().right();  // scale -1: it moves along its right
    f.transform().setLocalScale(Vec3{-1, 1, 1});
    f.transform().setPosition(Vec2{0, 2});
    // The end lies 10 units along the fire's own axis: with rotation 0 that is (10, 2), with
    // rotation 90 it is (0, 12).
    end.transform().setPosition(Vec2{0, 2} + axis * 10);
    auto& box = f.addComponent<BoxCollider2D>();
    box.size = {1, 1};
    box.isTrigger = true;
    f.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
    fire = &f.addComponent<FireEvil>();
    fire->speed = speed;
    fire->endPoint = &end;
    f.setActive(true);
  }
};

// At sixty frames a second, speed 90 covers 1.5 units a frame. Since 10 is not a multiple of 1.5,
// the fire would step past its end point, which is why reaching it can't be tested by an exact
// match of positions. The loop leaves as soon as the fire switches itself off; 600 frames is just
// an upper bound.
TEST(SweepingFire, TurnsAndEndsWhateverItsStepOrRotation) {
  struct Case {
    const char* name;
    float speed, rotation;
  };
  const Case cases[] = {{"slow", 5, 0}, {"fast step", 90, 0}, {"rotated", 5, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FireScene s(c.speed, c.rotation);
    bool turned = false;
    float farthest = 0;
    for (int i = 0; i < 600 && s.fire->gameObject().activeSelf(); ++i) {
      s.frames(1);
      turned = turned || s.fire->isMovingBack;
      farthest = std::max(farthest, distance(s.fire->transform().position2(), Vec2{0, 2}));
    }
    EXPECT_TRUE(turned);
    EXPECT_NEAR(farthest, 10, 1e-3);  // out to its end point, snapped there
    EXPECT_FALSE(s.fire->gameObject().activeSelf());
    EXPECT_NEAR(distance(s.fire->transform().position2(), Vec2{0, 2}), 0, 1e-3);
    // Shown again without a respawn, it sweeps outward again.
    s.fire->gameObject().setActive(true);
    // Five frames keep even the fast fire on its way out: 5 steps of 1.5 make 7.5 of the 10 units.
    // A longer wait could see it turn back and fail the check on isMovingBack.
    s.frames(5);
    EXPECT_TRUE(s.fire->gameObject().activeSelf());
    EXPECT_FALSE(s.fire->isMovingBack);
  }
}

TEST(SweepingFire, KillsUnlessGodModeOrAShieldPushesInstead) {
  enum class Guard { None, God, Shield, ShieldGone };
  struct Case {
    const char* name;
    Guard guard;
    bool pushed;
  };
  const Case cases[] = {{"plain", Guard::None, false},
                        {"god mode", Guard::God, true},
                        {"shielded", Guard::Shield, true},
                        {"shield switched off", Guard::ShieldGone, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fire barely moves at this speed, so a change in the hero's position comes from the push
    // and not from a passing sweep.
    FireScene s(0.01f);
    s.hero().GodMode = c.guard == Guard::God;
    Shield* shield = nullptr;
    if (c.guard == Guard::Shield || c.guard == Guard::ShieldGone) {
      shield = &s.world().createObject("HeroShield").addComponent<Shield>();
      s.frames(1);
      // The second argument is the number of hits the shield can take, read back below as 3.
      shield->Init(7, 3, TemplateRef{}, 1);
      // A shield that exists but is switched off must not protect, so this case expects the same
      // harm as no shield.
      if (c.guard == Guard::ShieldGone) shield->gameObject().setActive(false);
    }
    // Inside the 1 by 1 box around (0, 2) but right of its centre, so a push shows as a larger x.
    s.placeHero({0.3f, 2});
    const int health = s.hero().Health();
    s.frames(3);
    if (c.pushed) {
      EXPECT_EQ(s.hero().Health(), health);
      EXPECT_GT(s.hero().transform().position().x, 0.3f);
      // Pushing is not a hit: the shield keeps every hit it had.
      if (shield) {
        EXPECT_EQ(shield->hits, 3);
      }
    } else {
      EXPECT_LT(s.hero().Health(), health);
    }
  }
}

TEST(Flame, HurtsOncePerFlareAndOnlyInsideItsWindow) {
  EnemyScene s;
  GameObject& f = s.world().createObject("Flame", nullptr, false);
  f.transform().setPosition(Vec2{3, 0});
  auto& box = f.addComponent<BoxCollider2D>();
  box.size = {1.5f, 2};
  box.isTrigger = true;
  f.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
  FlameFire& flame = f.addComponent<FlameFire>();
  flame.fireRate = 1;
  flame.damageToPlayer = 10;
  f.setActive(true);
  s.hero().blinking = 0;  // no grace time after a hit: each flare can land
  s.placeHero({3, 0});
  const int start = s.hero().Health();
  s.seconds(1.2);
  EXPECT_EQ(s.hero().Health(), start - 10);  // the hero stays in: hurt once
  EXPECT_FALSE(flame.isFiring);
  s.seconds(1.0);
  EXPECT_EQ(s.hero().Health(), start - 20);  // the next flare
  // The clip's event closes the window before the hero comes in.
  s.placeHero({-10, 0.2f});
  // About 3.1 s in, the third flare is open while the hero is far away. Checking isFiring first
  // matters: if the window were already shut, the last check would pass without Stopped doing
  // anything.
  s.seconds(0.9);
  EXPECT_TRUE(flame.isFiring);
  flame.Stopped();
  s.placeHero({3, 0});
  s.seconds(0.5);
  EXPECT_EQ(s.hero().Health(), start - 20);
}

}  // namespace
}  // namespace fq::enemytest
