// Where the shipped levels put their enemies. A player busy stomping a crawler must have ground to
// land and stumble on, so no gap opens within a few steps of the stretch it patrols. And a player
// who comes back at a checkpoint (or starts the level) must not come back into an enemy's reach.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/runner.h"
#include "game/enemies/enemy_ai.h"
#include "game/flow/check_point.h"
#include "game/player/player.h"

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

INSTANTIATE_TEST_SUITE_P(Levels, CrawlerPlacement, ::testing::Values("Level 1", "Level 3", "Level 5", "Level 10"),
                         [](const auto& info) { return std::string(info.param).substr(6); });

// Enemies in view at the start, measured from where the hero stands at a checkpoint or the start.
// Flyers bob and walkers patrol, so the clearance is wider than any one body.
constexpr float kClearance = 4.0f;

class SpawnClearance : public ::testing::TestWithParam<const char*> {};

TEST_P(SpawnClearance, NoEnemyWithinReachOfACheckpointOrTheStart) {
  log::setEcho(false);
  RunOptions o;
  o.headless = true;
  o.scene = GetParam();
  o.frames = 3;
  auto runner = std::make_unique<Runner>(o);
  std::string err;
  ASSERT_TRUE(runner->setup(err)) << err;
  runner->runHeadless();
  World& w = runner->world();
  struct Spot {
    std::string name;
    Vec2 at;
  };
  std::vector<Spot> spots;
  std::vector<CheckPoint*> checkpoints;
  w.findObjectsOfType(checkpoints);
  for (const CheckPoint* c : checkpoints) spots.push_back({c->gameObject().name(), c->transform().position2()});
  std::vector<Player*> heroes;
  w.findObjectsOfType(heroes);
  ASSERT_EQ(heroes.size(), 1u);
  spots.push_back({"the start", heroes[0]->transform().position2()});
  std::vector<GameObject*> enemies;
  w.findObjectsWithTag("Enemy", enemies);
  ASSERT_FALSE(enemies.empty());
  for (const GameObject* e : enemies) {
    if (!e->activeInHierarchy()) continue;  // ambushes, hatches and drops show up later, away from here
    for (const Spot& s : spots)
      EXPECT_GE(distance(e->transform().position2(), s.at), kClearance)
          << e->name() << " at " << e->transform().position2().x << ", " << e->transform().position2().y << " by "
          << s.name;
  }
}

// Levels 8 and 9 have hazards, not enemies.
INSTANTIATE_TEST_SUITE_P(Levels, SpawnClearance,
                         ::testing::Values("Level 1", "Level 2", "Level 3", "Level 4", "Level 5", "Level 7",
                                           "Level 10"),
                         [](const auto& info) { return std::string(info.param).substr(6); });

}  // namespace
}  // namespace fq
