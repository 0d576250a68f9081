/*
 * Exercises level objects that drop: the spiked block, the bridge plank and the falling rock. Each
 * test builds a small KitScene, sets the object off by a hero's position or a direct Work call,
 * and advances game time to look at it between stages. Freezes (IOnStopMovingOn and Off) and
 * returns (IOnRespawn, RespawnPos) are called at chosen moments, because a countdown or a physics
 * state left over from before would show up there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "game/level_objects/bridge.h"
#include "game/level_objects/stand_falling_spiked_object.h"
#include "level_objects/support/kit_scene.h"

namespace fq {
namespace {

using test::KitScene;

// A template with no components is enough: the tests only count the objects it leaves by name.
constexpr const char* kShards = R"({"name": "Shards", "components": []})";

// A spiked block 2 x 0.5 centred on `centre`, on the layer the hero stands on.
StandFallingSpikedObject& spikedBlock(KitScene& s, Vec2 centre, float speed = 6) {
  GameObject& o = s.world.createObject("Spiked", nullptr, false);
  o.setLayer(LayerMask::nameToLayer("Platform"));
  o.transform().setPosition(centre);
  o.addComponent<BoxCollider2D>().size = {2, 0.5f};
  auto& b = o.addComponent<StandFallingSpikedObject>();
  b.passengerMask = LayerMask::getMask({"Player"});
  b.verticalRayCount = 6;
  b.speed = speed;
  b.destroyFX.name = "Shards";
  // Activated only once every field is set; the sync then gives physics the collider's place
  // before the first frame.
  o.setActive(true);
  s.physics.syncTransforms();
  return b;
}

// Adds one for each match, as the comparison converts to 0 or 1.
int countNamed(const World& w, const char* name) {
  int n = 0;
  w.forEachObject([&](const GameObject& o) { n += o.name() == name; });
  return n;
}

TEST(FallingSpiked, SetOffByAHeroBelowWithinItsZoneOrStandingOnIt) {
  struct Case {
    const char* name;
    Vec2 heroFeet;
    bool setOff;
  };
  // The block hangs at y = 5 (its zone: 3 to either side, 5 below).
  const Case cases[] = {
      {"right below", {0, 0.5f}, true},
      {"3 to the side", {2.9f, 0.5f}, true},
      {"too far to the side", {3.4f, 0.5f}, false},
      {"too far below", {0, -1.5f}, false},
      {"standing on it", {0, 5.25f}, true},
  };
  // The block is 0.5 high, so its top is at 5.25, where the standing hero's feet are. Only three
  // frames run, so a hero placed in mid-air has hardly dropped when the result is read.
  for (const Case& k : cases) {
    KitScene s;
    s.ground(-2);
    s.hero(k.heroFeet);
    s.play();
    auto& b = spikedBlock(s, {0, 5});
    s.frames(3);
    EXPECT_EQ(b.isWorked, k.setOff) << k.name;
  }
}

TEST(FallingSpiked, AFreezeDuringTheShakeHoldsTheCountdown) {
  KitScene s;
  s.ground(0);
  // Far outside the block's zone, so only the Work call below can set it off.
  s.hero({-30, 0});
  s.play();
  auto& b = spikedBlock(s, {0, 5});
  b.Work();
  s.seconds(0.5);
  b.IOnStopMovingOn();
  s.seconds(2);
  EXPECT_FALSE(b.isMoving) << "frozen half-way through the shake";
  b.IOnStopMovingOff();
  s.seconds(0.4);
  EXPECT_FALSE(b.isMoving) << "the rest of the delay still runs";
  // Unfrozen time is now 0.5 + 0.4 = 0.9 s, and 1.1 s after the next step. The fall must begin
  // between the two, with the 2 s of freeze left out.
  s.seconds(0.2);
  EXPECT_TRUE(b.isMoving);
}

TEST(FallingSpiked, ARiderIsCarriedDownGroundedAndTheBlockShattersOnceOnTheGround) {
  KitScene s;
  s.addTemplate(kShards);
  s.ground(0, -0.5f, 2);
  s.ground(0, 0.5f, 2);  // two ground colliders under it: one shatter
  Player& hero = s.hero({0, 5.25f});
  s.play();
  auto& b = spikedBlock(s, {0, 5});
  s.frames(3);
  ASSERT_TRUE(b.isWorked) << "the hero stands on it";
  s.seconds(1.1);
  ASSERT_TRUE(b.isMoving);
  const float startY = b.transform().position().y;
  for (int i = 0; i < 20; ++i) {
    s.frames(1);
    EXPECT_TRUE(hero.isGrounded()) << "frame " << i;
    // The bottom of the hero's collider must stay on the block's top in every frame; a rider moved
    // a frame late would show a gap or an overlap.
    EXPECT_NEAR(hero.controller->colliderBounds().y, b.colliderBounds().y + b.colliderBounds().h, 0.03f) << i;
  }
  // Twenty frames at speed 6 make about 2 units at 60 frames a second; 1.5 leaves some slack.
  EXPECT_LT(b.transform().position().y, startY - 1.5f);
  s.seconds(2);
  EXPECT_FALSE(b.gameObject().activeInHierarchy()) << "shattered on the ground";
  EXPECT_EQ(countNamed(s.world, "Shards"), 1);
  EXPECT_TRUE(hero.isGrounded()) << "and the hero stands on the ground";
}

TEST(FallingSpiked, AReturnBeforeTheFallAndAReturnAfterTheShatterBothFallAgainFromTheTop) {
  KitScene s;
  s.addTemplate(kShards);
  s.ground(0);
  s.hero({-30, 0});
  s.play();
  auto& b = spikedBlock(s, {0, 5});
  b.respawnType = RespawnType::AfterTime;
  b.delayRespawn = 0.5f;  // not above the fall delay: back before it fell
  b.Work();
  s.seconds(0.6);
  EXPECT_FALSE(b.isWorked);
  // Takes the time since Work to 1.6 s, past the moment when the block would have fallen, so a
  // countdown that survived the return would show.
  s.seconds(1);
  EXPECT_FALSE(b.isMoving) << "the shake was called off";
  EXPECT_FLOAT_EQ(b.transform().position().y, 5);

  b.respawnType = RespawnType::PlayerDead;
  b.Work();
  // Long enough for the shake of about 1 s and the drop of 4.75 units at speed 6, about 0.8 s.
  s.seconds(3);
  ASSERT_FALSE(b.gameObject().activeInHierarchy());
  b.IOnRespawn();
  EXPECT_TRUE(b.gameObject().activeInHierarchy());
  EXPECT_FLOAT_EQ(b.transform().position().y, 5);
  b.Work();
  s.seconds(1);
  float last = b.transform().position().y;
  for (int i = 0; i < 30; ++i) {
    s.frames(1);
    const float y = b.transform().position().y;
    // At speed 6 a frame covers 0.1 units. A larger step would mean that the second fall did not
    // start afresh from the top.
    EXPECT_LE(last - y, b.speed / 60 + 1e-3f) << "falls smoothly, frame " << i;
    last = y;
  }
  EXPECT_LT(last, 4.0f) << "it falls again";
}

TEST(Bridges, AReturnCancelsAPendingDropAndAReturnAfterTheDropHoldsIt) {
  KitScene s;
  s.ground(-10);
  s.hero({-30, -10});
  s.play();
  GameObject& o = s.world.createObject("Bridge", nullptr, false);
  o.setLayer(LayerMask::nameToLayer("Platform"));
  o.transform().setPosition(Vec2{0, 3});
  o.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
  auto& box = o.addComponent<BoxCollider2D>();
  box.size = {1, 0.3f};
  auto& bridge = o.addComponent<Bridge>();
  o.setActive(true);
  s.frames(1);
  bridge.Work();
  s.seconds(0.2);
  // Called while the drop is still pending; the second that follows gives a leftover countdown
  // time to fire.
  bridge.RespawnPos();
  s.seconds(1);
  EXPECT_TRUE(o.getComponent<Rigidbody2D>()->isKinematic()) << "a reset bridge does not drop by itself";
  EXPECT_TRUE(box.enabled());
  EXPECT_FLOAT_EQ(o.transform().position().y, 3);

  bridge.Work();
  s.seconds(1.5);
  EXPECT_LT(o.transform().position().y, 2.0f) << "dropped under physics";
  // A dropped bridge has its collider off, so a return has to restore the collider as well as the
  // body type and the position.
  EXPECT_FALSE(box.enabled());
  bridge.IOnRespawn();
  // A bridge put back but left under physics would have sunk away from y = 3 by now.
  s.seconds(0.5);
  EXPECT_FLOAT_EQ(o.transform().position().y, 3);
  EXPECT_FALSE(bridge.isWorking);
}

// The planks of a walkway are returned long after they dropped, while they tumble under gravity
// with their collider off; each return must leave a held plank the hero can stand on again.
TEST(Bridges, ReturnsAfterALongTumbleRestoreAHeldPlank) {
  struct Case {
    const char* name;
    double fallFor;  // seconds between the drop and the return
    bool freezeRotation;
  };
  for (const Case& c : {Case{"just after the drop", 0.1, false}, Case{"mid-fall", 1.0, false},
                        Case{"after a long tumble", 4.0, false}, Case{"with rotation frozen", 4.0, true}}) {
    SCOPED_TRACE(c.name);
    KitScene s;
    s.ground(-30);
    s.hero({-30, -30});
    s.play();
    GameObject& o = s.world.createObject("Plank", nullptr, false);
    o.setLayer(LayerMask::nameToLayer("Platform"));
    o.transform().setPosition(Vec2{0, 3});
    auto& rb = o.addComponent<Rigidbody2D>();
    rb.bodyType = RigidbodyType2D::Kinematic;
    rb.gravityScale = 2.5f;
    rb.freezeRotation = c.freezeRotation;
    auto& box = o.addComponent<BoxCollider2D>();
    box.size = {1, 0.26f};
    auto& bridge = o.addComponent<Bridge>();
    bridge.delayFalling = 0;
    o.setActive(true);
    s.frames(1);
    bridge.Work();
    // With no delay the plank drops at once; these frames let it come loose before the spin is
    // applied.
    s.frames(2);
    // A spin on the way down, as a plank knocked off by the hero gets.
    rb.setAngularVelocity(400);
    s.seconds(c.fallFor);
    bridge.RespawnPos();
    // Speed or spin kept from the tumble would move or turn the plank during this wait, which the
    // position and rotation checks would catch.
    s.seconds(0.5);
    EXPECT_TRUE(rb.isKinematic());
    EXPECT_TRUE(box.enabled());
    EXPECT_FLOAT_EQ(o.transform().position().y, 3);
    EXPECT_FLOAT_EQ(o.transform().rotation(), 0);
    // Asks physics rather than the transform: the ray runs from y = 5 down to y = 1 and must meet
    // the plank, whose top is at 3.13.
    const RayHit hit = s.physics.raycast(Vec2{0, 5}, Vec2{0, -1}, 4, LayerMask::getMask({"Platform"}));
    EXPECT_TRUE(hit && hit.object == &o) << "the returned plank is solid where it was laid";
  }
}

TEST(Bridges, TheHeroStandingOnABridgeSetsItOff) {
  KitScene s;
  s.ground(-10);
  // The bridge's top is at 3 + 0.15 = 3.15, so the hero starts just above it.
  s.hero({0, 3.2f});
  s.play();
  GameObject& o = s.world.createObject("Bridge", nullptr, false);
  o.setLayer(LayerMask::nameToLayer("Platform"));
  o.transform().setPosition(Vec2{0, 3});
  o.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
  o.addComponent<BoxCollider2D>().size = {2, 0.3f};
  auto& bridge = o.addComponent<Bridge>();
  o.setActive(true);
  s.frames(5);
  EXPECT_TRUE(bridge.isWorking);
}

TEST(FallingRocks, ARockPutBackIsNotReleasedByTheNextFreezesEnd) {
  KitScene s;
  s.ground(-10);
  s.hero({-30, -10});
  s.play();
  GameObject& o = s.world.createObject("Rock", nullptr, false);
  o.transform().setPosition(Vec2{0, 5});
  o.addComponent<Rigidbody2D>();
  o.addComponent<CircleCollider2D>().radius = 0.4f;
  auto& rock = o.addComponent<FallingObj>();
  o.setActive(true);
  s.seconds(0.3);
  rock.IOnStopMovingOn();
  const float held = o.transform().position().y;
  s.seconds(0.5);
  EXPECT_FLOAT_EQ(o.transform().position().y, held) << "the freeze holds it";
  rock.IOnStopMovingOff();
  s.seconds(0.3);
  EXPECT_LT(o.transform().position().y, held) << "and lets it fall on";
  rock.IOnRespawn();
  rock.IOnStopMovingOn();
  // A freeze's end must give back the state from before the freeze. Here that is a rock put back
  // and held, not the falling one of the earlier freeze.
  rock.IOnStopMovingOff();
  s.seconds(0.5);
  EXPECT_FLOAT_EQ(o.transform().position().y, 5) << "put back, and held";
}

}  // namespace
}  // namespace fq
