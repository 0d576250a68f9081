// Where the shipped levels put their crawlers: a player busy stomping one must have ground to land
// and stumble on, so no gap opens within a few steps of the stretch it patrols.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/runner.h"
#include "game/enemies/enemy_ai.h"

namespace fq {
namespace {

constexpr float kRoom = 3.0f;  // units of solid ground wanted beyond each end of a patrol

class CrawlerPlacement : public ::testing::TestWithParam<const char*> {};

TEST_P(CrawlerPlacement, NoGapNearAPatrol) {
  log::setEcho(false);
  RunOptions o;
  o.headless = true;
  o.scene = GetParam();
  o.frames = 3;  // the walkers have started and know their patrol limits
  auto runner = std::make_unique<Runner>(o);
  std::string err;
  ASSERT_TRUE(runner->setup(err)) << err;
  runner->runHeadless();
  World& w = runner->world();
  const PhysicsWorld* physics = PhysicsWorld::of(w);
  ASSERT_NE(physics, nullptr);
  const LayerMask ground = LayerMask::getMask({"Ground", "Platform"});
  std::vector<EnemyAI*> walkers;
  w.findObjectsOfType(walkers);
  ASSERT_FALSE(walkers.empty()) << "the level has crawlers";
  for (const EnemyAI* e : walkers) {
    const float y = e->transform().position().y;
    for (float x = e->_patrolLimitLeft - kRoom; x <= e->_patrolLimitRight + kRoom; x += 0.25f) {
      const RayHit hit = physics->space().raycast({x, y + 1.0f}, {0, -1}, 2.5f, ground);
      EXPECT_TRUE(hit.hit) << e->gameObject().name() << " at x " << e->transform().position().x << ": no ground at x "
                           << x;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, CrawlerPlacement, ::testing::Values("Level 1", "Level 3"),
                         [](const auto& info) { return std::string(info.param).substr(6); });

}  // namespace
}  // namespace fq
