/*
 * Checks how slow-motion zones and their triggers change the world's time scale as the hero is
 * moved in and out of them. A test builds a scene, adds zones, teleports the hero and runs three
 * frames before it reads the scale, since the change comes from contacts found while stepping. The
 * requests of several zones and of a pause exist side by side, and the expected scale is the
 * slowest one still held.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game/core/pause_reasons.h"
#include "game/flow/slow_game_speed.h"
#include "level_objects/support/kit_scene.h"

namespace fq {
namespace {

using test::KitScene;

SlowGameSpeed& slowZone(KitScene& s, Vec2 centre, float width, float speed = 0.5f) {
  GameObject& o = s.zone(centre, {width, 3}, "Slow");
  auto& z = o.addComponent<SlowGameSpeed>();
  z.speed = speed;
  return z;
}

float scale(KitScene& s) { return s.world.timeScale().value(); }

TEST(SlowMotion, HalfSpeedOnlyWhileInsideAndASingleUseZoneOnce) {
  for (bool reusable : {true, false}) {
    KitScene s;
    s.ground(0);
    s.hero({-10, 0});
    s.play();
    auto& z = slowZone(s, {0, 1}, 2);
    z.canUseAgain = reusable;
    for (int pass = 0; pass < 2; ++pass) {
      s.frames(3);
      EXPECT_FLOAT_EQ(scale(s), 1) << "outside, pass " << pass;
      s.place({0, 0});
      s.frames(3);
      // The condition covers both parts of the `||`: a reusable zone gives 0.5 on both passes, a
      // single-use zone 0.5 on pass 0 and 1 on pass 1.
      EXPECT_FLOAT_EQ(scale(s), reusable || pass == 0 ? 0.5f : 1.0f)
          << "inside, pass " << pass << " reusable " << reusable;
      s.place({-10, 0});
    }
  }
}

TEST(SlowMotion, APauseInsideAZoneKeepsTheSlowMotionAfterwardsAndZonesNeverCancelEachOther) {
  KitScene s;
  s.ground(0);
  s.hero({0, 0});
  s.play();
  slowZone(s, {0, 1}, 2, 0.5f);
  s.frames(3);
  // No frame is run between the hold and the check, so the pause must reach the scale at once, and
  // so must its release.
  pause::Hold(s.world, "test-pause", pause::Time);
  EXPECT_FLOAT_EQ(scale(s), 0);
  pause::Release(s.world, "test-pause");
  EXPECT_FLOAT_EQ(scale(s), 0.5f) << "the zone's request is still there";

  slowZone(s, {1.5f, 1}, 4, 0.25f);  // overlaps the first one and reaches further right
  s.frames(3);
  EXPECT_FLOAT_EQ(scale(s), 0.25f) << "the slower zone wins";
  // The first zone covers x from -1 to 1 and the second from -0.5 to 3.5, so at 2.5 the 0.6 wide
  // hero touches only the second.
  s.place({2.5f, 0});  // out of the first, still in the second
  s.frames(3);
  EXPECT_FLOAT_EQ(scale(s), 0.25f) << "leaving one zone leaves the other's slow motion";
  s.place({-3, 0});
  s.frames(3);
  EXPECT_FLOAT_EQ(scale(s), 1);
}

TEST(SlowMotion, ATriggerStartsAndEndsAZonesSlowMotion) {
  KitScene s;
  s.ground(0);
  s.hero({-20, 0});
  s.play();
  // The hero never comes near this zone at x = 20, so the slow motion can come only from the
  // trigger that targets it.
  auto& z = slowZone(s, {20, 1}, 2, 0.3f);
  auto& on = s.zone({0, 1}, {1, 3}, "On").addComponent<SlowGameSpeedTrigger>();
  on.target = &z;
  auto& off = s.zone({5, 1}, {1, 3}, "Off").addComponent<SlowGameSpeedTrigger>();
  off.target = &z;
  off.isStart = false;
  s.place({0, 0});
  s.frames(3);
  EXPECT_FLOAT_EQ(scale(s), 0.3f);
  s.place({5, 0});
  s.frames(3);
  EXPECT_FLOAT_EQ(scale(s), 1);
}

}  // namespace
}  // namespace fq
