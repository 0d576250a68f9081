/*
 * Bubbles, springs and cannons that launch the hero, and a helper that attaches effects, are tried
 * out in small scenes. The hero enters a prop by being placed or by falling onto it, the launch
 * comes from a jump, a landing or a direct call, and the resulting velocity is compared with the
 * prop's settings. Recharge, death inside a cannon and loss of a target are checked by stepping
 * time and looking at what is left.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/flow/level_manager.h"
#include "game/level_objects/cannon.h"
#include "game/level_objects/effect_choose_helper.h"
#include "game/level_objects/jump_prop.h"
#include "game/level_objects/spring.h"
#include "level_objects/support/kit_scene.h"

namespace fq {
namespace {

using test::KitScene;

JumpProp& bubbleAt(KitScene& s, Vec2 at) {
  GameObject& o = s.world.createObject("Bubble", nullptr, false);
  o.transform().setPosition(at);
  o.addComponent<CircleCollider2D>().isTrigger = true;
  auto& p = o.addComponent<JumpProp>();
  p.force = 12;
  o.setActive(true);
  // Hands the new position to physics at once, because the fall-down test uses the prop without
  // stepping a frame first.
  s.physics.syncTransforms();
  return p;
}

TEST(JumpProps, LaunchOnlyFromOneSecondAfterStart) {
  struct Case {
    double pressAt;
    bool launched;
  };
  for (Case k : {Case{0.5, false}, Case{1.2, true}}) {
    KitScene s;
    s.ground(0);
    Player& hero = s.hero({0, 0});
    s.play();
    JumpProp& prop = bubbleAt(s, {0, 0.8f});
    s.seconds(k.pressAt);
    // The hero is already in the bubble at both press times, so only the time since the start
    // decides whether it launches.
    ASSERT_EQ(hero.currentJumpProp.get(), &prop);
    hero.Jump();
    // The hero stands on the ground and may jump normally, so an exact match with the prop's force
    // separates a launch from an ordinary jump.
    EXPECT_EQ(hero.velocity.y == prop.force, k.launched) << "pressed at " << k.pressAt;
    EXPECT_EQ(prop.isJump, k.launched);
  }
}

TEST(JumpProps, AOneShotVanishesAfterLaunchAReusableOneRechargesInASecond) {
  for (bool reusable : {false, true}) {
    KitScene s;
    s.ground(0);
    Player& hero = s.hero({0, 0});
    s.play();
    JumpProp& prop = bubbleAt(s, {0, 0.8f});
    prop.canUseAgain = reusable;
    GameObject& child = s.world.createObject("Visual", &prop.gameObject());
    prop.child = &child;
    s.seconds(1.1);
    hero.Jump();
    ASSERT_TRUE(prop.isJump);
    // Measured from the launch, the samples fall at 0.5, 0.7 and 1.1 s: before and after the
    // one-shot vanishes at 0.6 s, then after the one-second recharge.
    s.seconds(0.5);
    EXPECT_TRUE(prop.gameObject().activeInHierarchy()) << reusable;
    EXPECT_EQ(child.activeSelf(), !reusable) << "a reusable prop hides its visual while recharging";
    s.seconds(0.2);
    EXPECT_EQ(prop.gameObject().activeInHierarchy(), reusable) << "a one-shot one is gone 0.6 s after";
    if (!reusable) continue;
    s.seconds(0.4);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(prop.isJump);
    EXPECT_TRUE(prop.allowPush);
  }
}

TEST(JumpProps, AFallDownPropThrowsTheHeroAlongGravity) {
  for (float gy : {-9.81f, 9.81f}) {
    KitScene s;
    s.physics.setGravity(Vec2{0, gy});
    s.ground(-5);
    Player& hero = s.hero({0, 0});
    s.play();
    JumpProp& prop = bubbleAt(s, {0, 0.5f});
    prop.jumpType = JumpProp::JumpType::FallDown;
    prop.autoJump = true;
    // Set by hand so that the launch need not wait out the prop's first second.
    prop.allowPush = true;
    prop.MakeJump();
    // The throw follows the sign of gravity, so gravity of -9.81 gives a downward speed and +9.81
    // an upward one.
    EXPECT_FLOAT_EQ(hero.velocity.y, gy > 0 ? prop.fallDownSpeed : -prop.fallDownSpeed);
  }
}

TEST(Springs, LandingOnASpringBouncesTheHeroWithItsOwnApexTime) {
  KitScene s;
  s.ground(-5);
  Player& hero = s.hero({0, 1.5f});
  s.play();
  GameObject& o = s.solid({0, 0}, {1.5f, 0.4f}, "Platform", "Spring");
  auto& spring = o.addComponent<Spring>();
  spring.pushHeight = 4;
  spring.soundEffect.path = "sounds/spring.sfx.json";
  float best = 0;
  // Stops at the first frame with a clear upward speed, which is the launch speed before gravity
  // has worn it down, and gives up after 60 frames.
  for (int i = 0; i < 60 && best == 0; ++i) {
    s.frames(1);
    if (hero.velocity.y > 1) best = hero.velocity.y;
  }
  // Reaching height h in time t under constant gravity takes a launch speed of 2h / t, here 8
  // divided by the hero's own apex time.
  EXPECT_NEAR(best, 2 * spring.pushHeight / hero.timeToJumpApex, 0.5f);
}

GameObject& cannonAt(KitScene& s, Vec2 at, Cannon** out) {
  GameObject& o = s.zone(at, {1, 1}, "Cannon");
  GameObject& muzzle = s.world.createObject("FirePoint", &o);
  // One unit right and one up from the cannon aims the shot at 45 degrees, so a force of 10 splits
  // into about 7.07 on each axis.
  muzzle.transform().setLocalPosition(Vec2{1, 1});
  auto& c = o.addComponent<Cannon>();
  c.FirePoint = &muzzle;
  c.force = 10;
  *out = &c;
  return o;
}

TEST(Cannons, SwallowHideAndFireAlongTheAim) {
  KitScene s;
  s.ground(0);
  Player& hero = s.hero({-20, 0});
  s.play();
  Cannon* c = nullptr;
  GameObject& o = cannonAt(s, {0, 0.5f}, &c);
  c->FireCannon();
  EXPECT_FALSE(hero.isInCannon()) << "firing empty does nothing";
  s.place({0, 0});
  s.frames(2);
  ASSERT_TRUE(hero.isInCannon());
  EXPECT_EQ(hero.transform().parent(), &o.transform());
  c->FireCannon();
  EXPECT_FALSE(hero.isInCannon());
  EXPECT_EQ(hero.transform().parent(), nullptr);
  EXPECT_NEAR(hero.velocity.x, 10 / std::sqrt(2.0f), 1e-3f);
  EXPECT_NEAR(hero.velocity.y, 10 / std::sqrt(2.0f), 1e-3f);
}

TEST(Cannons, AHeroThatDiedInsideLeavesNoLoadForTheNextOne) {
  KitScene s;
  s.ground(0);
  s.hero({-20, 0});
  s.play();
  Cannon* c = nullptr;
  cannonAt(s, {0, 0.5f}, &c);
  s.place({0, 0});
  s.frames(2);
  ASSERT_TRUE(s.player()->isInCannon());
  LevelManager::Instance->KillPlayer();
  s.seconds(2.5);
  // The hero is fetched again because the respawn replaces it, and a pointer to the old one could
  // no longer be used.
  Player* fresh = s.player();
  ASSERT_TRUE(fresh && fresh->Health() > 0) << "respawned";
  // The velocity is taken just before firing and no frame runs in between, so a difference could
  // come only from the cannon.
  const Vec3 before = fresh->velocity;
  c->FireCannon();
  EXPECT_FALSE(c->isLoaded());
  EXPECT_EQ(fresh->velocity, before) << "the new hero is not fired";
}

TEST(EffectHelpers, AnEffectWithoutParentFollowsItsTargetAndGoesWithIt) {
  KitScene s;
  s.hero({-20, 0});
  s.play();
  s.addTemplate(R"({"name": "Glow", "components": []})");
  GameObject& target = s.world.createObject("Target");
  target.transform().setPosition(Vec2{2, 2});
  GameObject& o = s.world.createObject("Helper", nullptr, false);
  o.transform().setPosition(Vec2{2, 2});
  auto& h = o.addComponent<EffectChooseHelper>();
  h.Effect1.name = "Glow";
  h.followTarget = &target;
  o.setActive(true);
  s.frames(2);
  GameObject* glow = s.world.find("Glow");
  ASSERT_TRUE(glow);
  target.transform().setPosition(Vec2{5, -1});
  s.frames(1);
  EXPECT_EQ(glow->transform().position2(), (Vec2{5, -1}));
  s.world.destroy(&target);
  s.frames(2);
  // The effect is looked up by name again, since the earlier pointer is no longer valid once the
  // effect has been destroyed.
  EXPECT_FALSE(s.world.find("Glow")) << "gone with its target";
}

}  // namespace
}  // namespace fq
