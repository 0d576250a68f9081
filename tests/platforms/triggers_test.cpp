/*
 * Tests two kinds of trigger zone by moving the hero in or out of a box and stepping the world.
 * One zone drives a separate object between two points, and the other releases a platform that was
 * held still. Expected positions come from speed times frames at 60 frames a second, with slack
 * for the frames in which a contact is noticed.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/level_objects/moving_platform_trigger.h"
#include "game/level_objects/platform_controller_trigger_helper.h"
#include "platforms/support/platform_scene.h"

namespace fq {
namespace {

using test::PlatformScene;

// The object comes back inactive so that the caller can add the trigger component and set its
// references; the zone does nothing until the caller activates it.
GameObject& triggerBox(PlatformScene& s, const char* name, Vec2 centre, Vec2 size) {
  GameObject& o = s.world.createObject(name, nullptr, false);
  o.transform().setPosition(centre);
  auto& box = o.addComponent<BoxCollider2D>();
  box.size = size;
  box.isTrigger = true;
  return o;
}

// Members initialise in declaration order, and the comma expression lays the floor before the hero
// is placed on it. The zone covers x from -1 to 1 and y from -2 to 1, so a hero at the origin
// starts inside it.
struct ShuttleScene {
  PlatformScene s;
  Player& hero;
  MovingPlatformTrigger& shuttle;
  GameObject& cage;
  explicit ShuttleScene(bool isLoop)
      : hero((s.ground({-10, -1, 40, 1}), s.hero({0, 0}))),
        shuttle(triggerBox(s, "Shuttle", {0, -0.5f}, {2, 3}).addComponent<MovingPlatformTrigger>()),
        cage(s.world.createObject("Cage")) {
    GameObject& p1 = s.world.createObject("Point1");
    p1.transform().setPosition(Vec2{5, 3});
    GameObject& p2 = s.world.createObject("Point2");
    p2.transform().setPosition(Vec2{8, 3});
    shuttle.movingObj = &cage;
    shuttle.point1 = &p1;
    shuttle.point2 = &p2;
    shuttle.isLoop = isLoop;
    // Activated last, once the cage and both points are set, since the trigger needs them as soon
    // as it runs.
    shuttle.gameObject().setActive(true);
  }
  float x() const { return cage.transform().position().x; }
};

TEST(MovingPlatformTrigger, WithoutLoopItHoldsAtTheEndWhileTheHeroStaysThenReturnsAndRests) {
  ShuttleScene t(false);
  t.s.frames(2);
  EXPECT_EQ(t.x(), 5);  // placed at point1
  EXPECT_TRUE(t.shuttle.isDetectPlayer);
  // The trip takes about 20 frames, so 40 leaves room for it to finish.
  t.s.frames(40);  // 3 units at 9 a second
  EXPECT_EQ(t.x(), 8);
  EXPECT_TRUE(t.shuttle.isFinishWay);
  t.s.frames(120);
  EXPECT_EQ(t.x(), 8);
  // At x = 20 the hero is outside the zone but still over the floor, which reaches to x = 30.
  t.hero.transform().setPosition(Vec2{20, 0.5f});
  t.s.frames(30);  // back at 3 a second
  EXPECT_FALSE(t.shuttle.isDetectPlayer);
  // One of the 30 frames is allowed for noticing the exit: 29 frames at 0.05 each give 1.45, so
  // about 6.55. The tolerance is three frames of travel.
  EXPECT_NEAR(t.x(), 8 - 3 * 29.0f / 60, 0.15f);
  t.s.frames(60);
  EXPECT_EQ(t.x(), 5);
  EXPECT_FALSE(t.shuttle.isMoving);
}

TEST(MovingPlatformTrigger, WithLoopItComesStraightBackAndGoesAgainWhileTheHeroIsInside) {
  ShuttleScene t(true);
  // The outward leg uses about 20 frames, so the cage is well into its slower return by now.
  t.s.frames(40);
  EXPECT_FALSE(t.shuttle.isMoveFoward);  // turned at point2 at once
  EXPECT_LT(t.x(), 8);
  t.s.frames(60);  // back at point1 after 1 s more: off again
  EXPECT_TRUE(t.shuttle.isMoving);
  EXPECT_TRUE(t.shuttle.isMoveFoward);
  EXPECT_GT(t.x(), 5);
}

// Hanging on it in the air the hero goes along with the moving part; standing on the ground it
// does not.
TEST(MovingPlatformTrigger, CarriesTheHeroOnlyWhileItIsInTheAir) {
  for (bool inAir : {true, false}) {
    ShuttleScene t(true);
    // A centre at 0.9 leaves the feet 0.4 above the floor while the box still overlaps the zone;
    // 0.5 stands on the floor.
    t.hero.transform().setPosition(Vec2{0, inAir ? 0.9f : 0.5f});
    t.s.frames(2);
    t.shuttle.Move();
    const float hero0 = t.hero.transform().position().x, cage0 = t.x();
    // Three frames at 9 a second move the cage about 0.45. The window is short on purpose: gravity
    // of -37.5 drops the hero only about 0.16 in five frames, so it is still in the air at the
    // end.
    t.s.frames(3);
    const float carried = t.hero.transform().position().x - hero0;
    EXPECT_GT(t.x() - cage0, 0.3f);
    if (inAir) {
      EXPECT_NEAR(carried, t.x() - cage0, 1e-4f);
    } else {
      EXPECT_EQ(carried, 0);
    }
  }
}

struct GateCase {
  bool needKeepContact;
  bool movesAfterTheHeroLeft;
};

TEST(PlatformControllerTriggerHelper, ThePlatformMovesOnlyOnceTheHeroStandsOnIt) {
  for (GateCase k : {GateCase{true, false}, GateCase{false, true}}) {
    PlatformScene s;
    s.ground({30, -1, 10, 1});
    // The far waypoint is 6 units away, 120 frames at this speed, so the platform cannot reach it
    // within this test and a stop must come from the helper.
    PlatformController& p = s.platform({0, 0}, {3, 0.5f}, {{0, 0, 0}, {6, 0, 0}}, 3);
    p.allowMoving = false;
    GameObject& zone = triggerBox(s, "Zone", {0, 1}, {3, 2});
    auto& helper = zone.addComponent<PlatformControllerTriggerHelper>();
    helper.platformController = &p;
    helper.needKeepContact = k.needKeepContact;
    zone.setActive(true);
    s.frames(20);
    EXPECT_EQ(p.transform().position().x, 0) << "nobody on it";

    // The platform is 0.5 high and centred on 0, so its top is at 0.25. The hero is created only
    // now, after the empty zone has been shown to leave the platform at rest.
    Player& hero = s.hero({0, 0.25f});
    s.frames(30);
    EXPECT_TRUE(helper.isDetectPlayer);
    EXPECT_GT(p.transform().position().x, 0.5f);
    EXPECT_NEAR(hero.transform().position().x, p.transform().position().x, 0.05f) << "carried";

    hero.transform().setPosition(Vec2{32, 0.5f});
    // These frames let the exit register before the position is sampled; otherwise the last
    // carried step would count as movement after leaving.
    s.frames(2);
    const float left = p.transform().position().x;
    s.frames(10);
    EXPECT_FALSE(helper.isDetectPlayer);
    EXPECT_EQ(p.transform().position().x > left, k.movesAfterTheHeroLeft) << "needKeepContact " << k.needKeepContact;
  }
}

}  // namespace
}  // namespace fq
