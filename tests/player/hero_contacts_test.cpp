// What the hero meets in a level through its hero-side bases, where no other suite drives it: the
// wind trigger's gravity.
#include <gtest/gtest.h>

#include "engine/physics/colliders.h"
#include "game/level_objects/mode_zones.h"
#include "support/hero_scene.h"

namespace fq::test {
namespace {

TEST(WindZone, SetsTheHerosGravityWhileInsideAndGivesTheOwnBackOnLeaving) {
  HeroScene s;
  s.box({-20, -1, 40, 1});
  Player& p = s.hero({0, 0});
  s.frames(2);
  const float own = p.gravity;
  ASSERT_LT(own, 0);

  GameObject& wind = s.world.createObject("Wind", nullptr, false);
  wind.transform().setPosition(Vec2{0, 2});
  BoxCollider2D& b = wind.addComponent<BoxCollider2D>();
  b.size = {4, 8};
  b.isTrigger = true;
  wind.addComponent<WindPhysic2D>().Gravity = -4;
  wind.setActive(true);
  s.frames(3);
  EXPECT_FLOAT_EQ(p.gravity, -4);
  EXPECT_TRUE(p.motion.isWiding);

  wind.transform().setPosition(Vec2{15, 2});
  s.frames(3);
  EXPECT_FLOAT_EQ(p.gravity, own);
  EXPECT_FALSE(p.motion.isWiding);
}

}  // namespace
}  // namespace fq::test
