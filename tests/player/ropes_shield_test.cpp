/*
 * Drives the hero's rope, box-dragging and shield actions in a headless level, then checks the
 * state they leave behind. Level supplies a floor, a settled hero and a game manager in the
 * Playing state; BoxLevel adds a box with a probe, and ShieldLevel a shield that is ready for
 * hits. A test starts an action through the hero or the component, steps whole frames so the world
 * can carry it out, and reads fields on both sides. Waiting times are turned into frame counts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/colliders.h"
#include "game/flow/game_manager.h"
#include "game/persistence/global_value.h"
#include "game/player/push_pull.h"
#include "game/player/rope_catcher.h"
#include "game/player/shield.h"
#include "support/hero_scene.h"

namespace fq {
namespace {

using test::HeroScene;

// Seconds in one frame. Dividing a duration by it gives a frame count, which the casts below cut
// to a whole number.
constexpr float kDt = World::kFrameTime;

struct Level : HeroScene {
  GameObject& floor = box({-50, -1, 100, 1});
  GameManager& gm = world.createObject("GM").addComponent<GameManager>();
  Player& p = hero({0, 0});
  // Members are built in declaration order, so the floor and manager exist before the hero. The
  // manager gets its hero before the first frame runs, and play starts once the hero has settled.
  Level() {
    gm.Player = &p;
    frames(2);
    gm.State = GameState::Playing;
  }
};

GameObject& marker(World& w, const char* name, Vec2 at, GameObject* parent = nullptr) {
  GameObject& o = w.createObject(name, parent);
  o.transform().setPosition(at);
  return o;
}

TEST(ZipLine, TwentyUnitsAtTenDeliverInTwoSecondsThenItIsUsedUp) {
  Level s;
  GameObject& root = marker(s.world, "Line", {0, 5});
  GameObject& begin = marker(s.world, "Begin", {0, 5}, &root);
  GameObject& target = marker(s.world, "Target", {20, 5}, &root);
  GameObject& dot = marker(s.world, "Dot", {0, 5}, &root);
  // The end point is a child of the dot, one unit below it, so it travels along when the dot
  // moves.
  GameObject& end = marker(s.world, "End", {0, 4}, &dot);
  RopeCatcher& rc = root.addComponent<RopeCatcher>();
  rc.dot = &dot;
  rc.end = &end;
  rc.beginPos = &begin;
  rc.targetPoint = &target;
  rc.movingHangingSpeed = 10;
  s.frames(1);
  rc.CatchTheRope();
  ASSERT_TRUE(s.p.isHaningRope());
  int frames = 0;
  // The limit of 300 frames ends the loop if the hero is never let go; the time check below then
  // fails instead of the test hanging.
  while (s.p.isHaningRope() && frames < 300) {
    s.frames(1);
    ++frames;
  }
  // 20 units at 10 a second take 2 s, with two frames allowed for starting and letting go.
  EXPECT_NEAR(frames * kDt, 2.0f, 2 * kDt);
  EXPECT_NEAR(s.p.transform().position().x, 20, 0.05f);
  EXPECT_EQ(s.p.transform().parent(), nullptr);
  EXPECT_TRUE(rc.isFinishTheDestination);
  rc.CatchTheRope();
  EXPECT_FALSE(s.p.isHaningRope()) << "used up until a respawn";
  rc.IOnRespawn();
  rc.CatchTheRope();
  EXPECT_TRUE(s.p.isHaningRope());
}

TEST(RopePoint, ASecondPointWithinTheCatchRateIsNotCaught) {
  Level s;
  GameObject& a = marker(s.world, "A", {0, 3});
  GameObject& b = marker(s.world, "B", {1, 3});
  s.p.CatchRopePoint(&a);
  ASSERT_TRUE(s.p.isGrabRopePoint());
  s.frames(1);
  // Jumping lets go of the point, and the waiting time is counted from here.
  s.p.Jump();
  EXPECT_FALSE(s.p.isGrabRopePoint());
  s.frames(static_cast<int>(0.2f / kDt));
  s.p.CatchRopePoint(&b);
  EXPECT_FALSE(s.p.isGrabRopePoint()) << "0.2 s after letting go";
  s.frames(static_cast<int>(0.15f / kDt));
  // The refused attempt above must not restart the wait: this one comes 0.15 s after it, but about
  // 0.35 s after the release.
  s.p.CatchRopePoint(&b);
  EXPECT_TRUE(s.p.isGrabRopePoint()) << "0.35 s after letting go";
}

// A box to the hero's right on the draggable layer, and a probe on the hero.
struct BoxLevel : Level {
  GameObject* boxObj = nullptr;
  PushPullObject* probe = nullptr;
  void make(float wallBehind, bool withSetup = true) {
    if (wallBehind > 0) box({-wallBehind - 1, 0, 1, 3});  // its face `wallBehind` behind the hero's centre
    // Created inactive so that its layer, position and components are all in place before it
    // wakes.
    GameObject& bo = world.createObject("Box", nullptr, false);
    bo.setLayer(LayerMask::nameToLayer("Platform"));
    // The box spans x = 0.7 to 1.7 and rests on the floor. The hero's box ends at x = 0.3, which
    // leaves a gap of 0.4 for the probe to bridge.
    bo.transform().setPosition(Vec2{1.2f, 0.5f});
    bo.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
    bo.addComponent<BoxCollider2D>().size = {1, 1};
    bo.addComponent<Controller2D>().collisionMask = LayerMask::getMask({"Ground"});
    if (withSetup) bo.addComponent<BoxSetup>();
    bo.setActive(true);
    boxObj = &bo;
    GameObject& pr = world.createObject("PushPull", &p.gameObject());
    pr.transform().setLocalPosition(Vec3{0, 0, 0});
    probe = &pr.addComponent<PushPullObject>();
    p.pushPullObj = probe;
    physics.syncTransforms();
    frames(2);
  }
};

TEST(PushPull, DragOnlyABoxTheProbeHitsThatHasBoxSetup) {
  struct Case {
    const char* name;
    bool withSetup;
    bool drags;
  };
  const Case cases[] = {{"a box", true, true}, {"a plain object on the layer", false, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    BoxLevel s;
    s.make(0, k.withSetup);
    // Detection must succeed in both cases, so a refused drag can be put down to the missing
    // BoxSetup.
    ASSERT_TRUE(s.probe->isDetectObject);
    s.p.DragBegin();
    EXPECT_EQ(s.p.isDragging(), k.drags);
    s.p.DragStop();
    EXPECT_FALSE(s.p.isDragging());
    EXPECT_EQ(s.p.currentDragObject(), nullptr) << "no box is kept after a stop";
  }
}

TEST(PushPull, PushingMovesTheBoxAtHalfSpeedAndPullingAgainstAWallMovesNothing) {
  {
    BoxLevel s;
    s.make(0);
    s.p.DragBegin();
    ASSERT_TRUE(s.p.isDragging());
    const float bx = s.boxObj->transform().position().x;
    for (int i = 0; i < 60; ++i) {
      s.p.MoveRight();
      s.frames(1);
    }
    EXPECT_GT(s.boxObj->transform().position().x, bx + 0.8f);
    // 60 frames are one second, so half the move speed is also the longest distance expected, plus
    // 0.1 of slack.
    EXPECT_LT(s.boxObj->transform().position().x, bx + s.p.moveSpeed * 0.5f + 0.1f);
  }
  {
    BoxLevel s;
    s.make(0.6f);  // a wall 0.6 behind the hero's back
    s.p.DragBegin();
    ASSERT_TRUE(s.p.isDragging());
    const float bx = s.boxObj->transform().position().x, hx = s.p.transform().position().x;
    for (int i = 0; i < 60; ++i) {
      s.p.MoveLeft();
      s.frames(1);
    }
    // The wall's face is at x = -0.6 and the hero's box ends at -0.3. Box and hero are both
    // expected to stay put for the whole second.
    EXPECT_NEAR(s.boxObj->transform().position().x, bx, 1e-3f);
    EXPECT_NEAR(s.p.transform().position().x, hx, 1e-3f);
    EXPECT_TRUE(s.p.isFacingRight()) << "dragging does not turn the hero";
  }
}

// ---- shield -------------------------------------------------------------------------------------

struct ShieldLevel : Level {
  Shield& shield;
  ShieldLevel() : shield(world.createObject("Shield").addComponent<Shield>()) {
    frames(1);
    // The second argument is the number of hits the shield can take; the tests below count down
    // from 3.
    shield.Init(7, 3, TemplateRef{}, 1);
  }
};

TEST(ShieldHits, ThreeHitsAreAbsorbedAndTheFourthLands) {
  ShieldLevel s;
  ASSERT_TRUE(s.gm.isUsingShield);
  const int health = s.p.Health();
  for (int i = 0; i < 3; ++i) {
    // Blinking is cleared before each hit so that the hero's own invulnerability cannot be what
    // keeps the health unchanged.
    s.p.isBlinking = false;
    s.p.TakeDamage(100, Vec2{}, nullptr, Vec3{});
    EXPECT_EQ(s.p.Health(), health) << "hit " << i + 1;
  }
  // Gives the shield 15 frames after its last hit to switch itself off and clear the manager's
  // flag.
  s.frames(static_cast<int>(0.25f / kDt));
  EXPECT_FALSE(s.gm.isUsingShield);
  EXPECT_FALSE(s.shield.gameObject().activeSelf());
  s.p.isBlinking = false;
  s.p.TakeDamage(100, Vec2{}, nullptr, Vec3{});
  EXPECT_EQ(s.p.Health(), health - 100);
}

TEST(ShieldHits, AHitFromAMarkedObjectRemovesIt) {
  ShieldLevel s;
  GameObject& enemy = s.world.createObject("Enemy");
  enemy.addComponent<ShieldCanKillObj>();
  s.shield.Hit(&enemy);
  EXPECT_FALSE(enemy.activeSelf());
  // Removing the enemy still costs the shield one of its 3 hits.
  EXPECT_EQ(s.shield.hits, 2);
}

TEST(ShieldPickup, WithoutAShieldTemplateItIsNotSpent) {
  Level s;
  // Empties the recent log so the message found below cannot come from an earlier test.
  log::clearRecent();
  GameObject& o = s.world.createObject("ShieldPickup", nullptr, false);
  // Centred on the hero, so the trigger overlaps it as soon as the pickup is activated.
  o.transform().setPosition(Vec2{0, 0.5f});
  o.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
  BoxCollider2D& b = o.addComponent<BoxCollider2D>();
  b.isTrigger = true;
  ShieldCollect& sc = o.addComponent<ShieldCollect>();
  o.setActive(true);
  s.frames(3);
  EXPECT_FALSE(sc.isWork);
  EXPECT_TRUE(o.activeSelf());
  EXPECT_TRUE(log::contains(log::Level::Error, "Place the Shield inShieldPickup"));
}

}  // namespace
}  // namespace fq
