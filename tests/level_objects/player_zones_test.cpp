/*
 * Zones that hide, shrink, carry or cover the hero are tested together with the full-screen flash.
 * The hero is placed in or out of a trigger box, a few frames let the contact register, and the
 * effect is read from the hero's layer, scale or parent, or from the alpha of a cover. Timed
 * effects are sampled on both sides of their deadlines.
 */
#include "game/level_objects/player_zones.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/render/overlays.h"
#include "engine/render/sprite_renderer.h"
#include "game/level_objects/kill_player_on_touch.h"
#include "level_objects/support/kit_scene.h"

namespace fq {
namespace {

using test::KitScene;

TEST(PlayerZones, AHiddenHeroIsSparedBySpikesButNotByAKillZoneAndStaysHiddenABitAfterLeaving) {
  for (bool killZone : {false, true}) {
    KitScene s;
    s.ground(0);
    Player& hero = s.hero({0, 0});
    s.play();
    s.zone({0, 1}, {3, 3}, "Bush").addComponent<HidingZone>().layerEnemy = LayerMask::getMask({"Enemy"});
    s.frames(3);
    // The hero must be hidden before the spikes appear; otherwise the spikes would meet a visible
    // hero and the result would say nothing about hiding.
    ASSERT_EQ(hero.gameObject().layer(), LayerMask::nameToLayer("HidingZone"));
    s.zone({0.5f, 0.5f}, {1, 1}, "Spikes").addComponent<KillPlayerOnTouch>().thisIsKillZone = killZone;
    s.frames(3);
    EXPECT_EQ(hero.Health() == 0, killZone);
    // A dead hero leaves nothing to check about leaving the bush.
    if (killZone) continue;
    s.place({10, 0});
    // Three frames are enough to notice the exit but too few to use up the 0.1 s delay, which the
    // following 0.15 s outlasts.
    s.frames(3);
    EXPECT_EQ(hero.gameObject().layer(), LayerMask::nameToLayer("HidingZone")) << "hidden 0.1 s more";
    s.seconds(0.15);
    EXPECT_EQ(hero.gameObject().layer(), LayerMask::nameToLayer("Player"));
  }
}

TEST(PlayerZones, AnEnemyNearbyKeepsTheHeroVisible) {
  KitScene s;
  s.ground(0);
  Player& hero = s.hero({0, 0});
  s.play();
  // The bush spans x -1.5 to 1.5 and the guard starts at 1.75, so an enemy needs only to be near,
  // not inside, to prevent hiding.
  s.solid({2, 0.5f}, {0.5f, 0.5f}, "Enemy", "Guard");
  s.zone({0, 1}, {3, 3}, "Bush").addComponent<HidingZone>().layerEnemy = LayerMask::getMask({"Enemy"});
  s.frames(5);
  EXPECT_EQ(hero.gameObject().layer(), LayerMask::nameToLayer("Player"));
}

// A zone template that names its own object as the one to animate loads whether or not that
// object has an animator; with one, the animator shows the hero hidden.
TEST(PlayerZones, AHidingZoneNamingItsOwnObjectLoadsWithOrWithoutAnAnimator) {
  for (bool withAnimator : {false, true}) {
    SCOPED_TRACE(withAnimator ? "with an animator" : "without one");
    KitScene s;
    s.ground(0);
    Player& hero = s.hero({0, 0});
    s.play();
    // The fragment ends in a comma so that the joined text is valid JSON with the animator and
    // without it.
    std::string animator = withAnimator ? R"({"type": "Animator", "controller": "anim/bush.controller.json"},)" : "";
    s.addTemplate(R"({"name": "Hide", "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [3, 3]},)" +
                  animator + R"({"type": "HidingZone", "layerEnemy": ["Enemy"], "anim": ""}]})");
    SpawnParams at;
    at.position = Vec3{0, 1, 0};
    std::string err;
    GameObject* zone = s.world.instantiate("Hide", at, &err);
    ASSERT_NE(zone, nullptr) << err;
    s.frames(3);
    EXPECT_EQ(hero.gameObject().layer(), LayerMask::nameToLayer("HidingZone"));
    if (withAnimator) {
      EXPECT_TRUE(zone->getComponent<Animator>()->getBool("active"));
    }
  }
}

TEST(PlayerZones, ASmallPassageShrinksOnceAndTheExitNudgesOnByFacingKeepingSignsAndDepth) {
  for (bool facingRight : {true, false}) {
    KitScene s;
    s.ground(0);
    Player& hero = s.hero({-10, 0});
    s.play();
    // Facing is stored as the sign of the x scale, so sizes are compared through fabs and the sign
    // is checked separately.
    if (!facingRight) hero.Flip();
    auto& zone = s.zone({0, 1}, {4, 2}, "Passage").addComponent<SmallerZone>();
    s.frames(1);
    const float z = hero.transform().position().z;
    s.place({0, 0});
    s.frames(3);
    const Vec3 small = hero.transform().localScale();
    ASSERT_FLOAT_EQ(std::fabs(small.x), zone.smallerSize);
    EXPECT_EQ(small.x < 0, !facingRight) << "facing kept";
    // The hero has not left, so physics would send no second entry; calling the handler directly
    // stands for one.
    zone.onTriggerEnter(*hero.boxCollider());  // entering again while small
    s.frames(2);
    EXPECT_EQ(hero.transform().localScale(), small) << "re-entering when small changes nothing";
    const Vec3 before = hero.transform().position();
    // Calling the exit directly, with no frame stepped, keeps gravity and movement out of the
    // measured nudge: 0.8 along the facing, so -0.8 for a hero facing left, and 0.5 up.
    zone.onTriggerExit(*hero.boxCollider());
    const Vec3 after = hero.transform().position();
    const float f = facingRight ? 1 : -1;
    EXPECT_NEAR(after.x - before.x, 0.8f * f, 1e-4f);
    EXPECT_NEAR(after.y - before.y, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(after.z, z) << "never nudged toward the viewer";
    EXPECT_FLOAT_EQ(std::fabs(hero.transform().localScale().x), 1);
    EXPECT_EQ(hero.transform().localScale().x < 0, !facingRight);
  }
}

TEST(PlayerZones, ADarkRoomStartsCoveredAndEachEntryAndExitFadesInHalfASecond) {
  KitScene s;
  s.ground(0);
  s.hero({-10, 0});
  s.play();
  GameObject& room = s.zone({0, 2}, {6, 4}, "Room");
  auto& cover = room.addComponent<SpriteRenderer>();
  // The starting alpha of 0.3 is neither covered nor clear, so reaching 1 shows that the trigger
  // set it.
  cover.color = Color{0.05f, 0.05f, 0.1f, 0.3f};
  room.addComponent<DarkRoomTrigger>();
  s.frames(1);
  EXPECT_FLOAT_EQ(cover.color.a, 1) << "BlackToWhite starts covered";
  s.place({0, 0});
  // Halfway through a half-second fade the alpha should be near 0.5; the wide bounds allow for
  // frame steps. After 0.6 s in total the fade must be finished.
  s.seconds(0.25);
  EXPECT_GT(cover.color.a, 0.2f);
  EXPECT_LT(cover.color.a, 0.8f);
  s.seconds(0.35);
  EXPECT_FLOAT_EQ(cover.color.a, 0);
  EXPECT_FLOAT_EQ(cover.color.b, 0.1f) << "its colour is kept";
  s.place({-10, 0});
  s.seconds(0.6);
  EXPECT_FLOAT_EQ(cover.color.a, 1);
}

TEST(PlayerZones, AFlashTakesItsTimesAndASecondOneRestartsFromTransparent) {
  KitScene s;
  s.hero({-10, 0});
  s.play();
  GameObject& o = s.world.createObject("Flash");
  auto& fade = o.addComponent<ScreenFade>();
  auto& fx = o.addComponent<FadeInOutEffect>();
  s.frames(1);
  ASSERT_EQ(FadeInOutEffect::Instance.get(), &fx);
  // The times are 1 s in, 0.5 s held and 1 s out, 2.5 s together. At 0.5 s the alpha is about
  // half, and at 1.3 s it is within the hold.
  fx.Work(Color::white(), 1, 0.5f, 1, false);
  s.seconds(0.5);
  EXPECT_NEAR(fade.color.a, 0.5f, 0.05f);
  s.seconds(0.8);
  EXPECT_FLOAT_EQ(fade.color.a, 1) << "held";
  // The first flash is still fully opaque here, so an alpha near 0 one frame later can only come
  // from a restart.
  fx.Work(Color{1, 0, 0, 1}, 1, 0.5f, 1, false);
  s.frames(1);
  EXPECT_LT(fade.color.a, 0.05f) << "a second flash starts from alpha 0";
  EXPECT_FLOAT_EQ(fade.color.g, 0) << "in its own colour";
  s.seconds(2.6);
  EXPECT_FALSE(fade.enabled()) << "done after 2.5 s";
}

TEST(PlayerZones, TheParentZoneCarriesTheHeroOnlyWhileInside) {
  KitScene s;
  s.ground(0);
  Player& hero = s.hero({0, 0});
  s.play();
  GameObject& cart = s.zone({0, 1}, {2, 2}, "Cart");
  cart.addComponent<ParentPlayer>();
  s.frames(3);
  EXPECT_EQ(hero.transform().parent(), &cart.transform());
  // The cart's zone ends at x 1, so 8 is outside, and the hero must lose its parent or it would go
  // on moving with the cart.
  s.place({8, 0});
  s.frames(3);
  EXPECT_EQ(hero.transform().parent(), nullptr) << "let go on leaving";
  EXPECT_FALSE(log::contains(log::Level::Info, "OnTriggerStay2D"));
}

}  // namespace
}  // namespace fq
