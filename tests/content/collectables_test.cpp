// The collectables of Levels 1-3 as shipped. Each level hides its three scrolls (one of each, since
// a doubled id loses a star slot for good), no pick-up is buried in the ground, placed where the
// camera never goes or up behind the score panel, and the points on offer reach the level's three-star mark with room
// to spare, so three stars are a reward for exploring, not for a perfect run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "content/support/content_walk.h"
#include "engine/core/log.h"
#include "engine/scene/runner.h"
#include "engine/scene/tiled_loader.h"
#include "game/enemies/enemy_ai.h"
#include "game/enemies/enemy_grounded.h"
#include "game/flow/level_manager.h"
#include "game/level_objects/coin.h"
#include "game/level_objects/item_add_point.h"

namespace fq {
namespace {

struct LevelCase {
  const char* file;
  const char* scene;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.scene; }

const char* const kPickups[] = {"Coin",      "PointGem",     "Scroll1",  "Scroll2",   "Scroll3",
                                "BigStar1",  "BigStar2",     "BigStar3", "BulletBox", "HealthHeart",
                                "ExtraLife", "GrenadeCrate", "Key"};

bool isPickup(const std::string& t) {
  for (const char* p : kPickups)
    if (t == p) return true;
  return false;
}

// The top of the highest ground or plank tile under `p` in its column, or -1e9 over a pit.
float surfaceBelow(const LevelData& level, Vec2 p) {
  float best = -1e9f;
  for (const auto& l : level.tileLayers) {
    if (l.physicsLayer != "Ground" && l.physicsLayer != "Platform") continue;
    const int col = static_cast<int>(std::floor(p.x));
    if (col < 0 || col >= l.width) continue;
    for (int y = static_cast<int>(std::floor(p.y)) - 1; y >= 0; --y) {
      const int row = l.height - 1 - y;
      if (row < 0 || row >= l.height || l.at(col, row).gid == 0) continue;
      best = std::max(best, static_cast<float>(y + 1));
      break;
    }
  }
  return best;
}

class LevelCollectables : public ::testing::TestWithParam<LevelCase> {
 protected:
  void SetUp() override { log::setEcho(false); }
  LevelLoadResult load() const { return loadTiledLevel(contenttest::contentDir() / "levels" / GetParam().file); }
};

TEST_P(LevelCollectables, ThreeDifferentScrollsAndNoPickupInTheGroundOrOutOfView) {
  LevelLoadResult r = load();
  ASSERT_TRUE(r.ok()) << ::testing::PrintToString(r.errors);
  const TileLayer* ground = nullptr;
  for (const auto& l : r.level.tileLayers)
    if (l.physicsLayer == "Ground") ground = &l;
  ASSERT_NE(ground, nullptr);
  const PlacedObject* bounds = nullptr;
  for (const auto& o : r.level.objects)
    if (o.templateName == "CameraBounds") bounds = &o;
  ASSERT_NE(bounds, nullptr);
  const float bottom = bounds->position.y - bounds->size.y / 2, top = bounds->position.y + bounds->size.y / 2;

  std::map<std::string, int> scrolls;
  int pickups = 0;
  for (const auto& o : r.level.objects) {
    if (!isPickup(o.templateName)) continue;
    ++pickups;
    if (o.templateName.rfind("Scroll", 0) == 0) ++scrolls[o.templateName];
    const int col = static_cast<int>(std::floor(o.position.x));
    const int row = ground->height - 1 - static_cast<int>(std::floor(o.position.y));
    ASSERT_TRUE(col >= 0 && col < ground->width && row >= 0 && row < ground->height) << o.name << " is off the map";
    EXPECT_EQ(ground->at(col, row).gid, 0u) << o.name << " is buried in the ground at " << col << ", " << row;
    // Within the camera's limits, and not so close to them that the hero can't reach it.
    EXPECT_GT(o.position.y, bottom + 1.5f) << o.name << " lies on the death line";
    EXPECT_LT(o.position.y, top - 0.5f) << o.name << " is above the view";
    // Seen from the ground (or plank) under it, it is not up where the score panel covers the top of
    // the view; a lift that rides up beside it shows it from closer.
    const float below = surfaceBelow(r.level, o.position);
    bool byALift = false;
    for (const auto& p : r.level.objects)
      for (const auto& f : p.overrides)
        byALift |= f.component == "PlatformController" && f.field == "localWaypoints" &&
                   std::fabs(p.position.x - o.position.x) < 1.5f;
    if (below > -1e6f && !byALift) {
      EXPECT_LT(o.position.y - below, 5.8f) << o.name << " sits behind the score panel";
    }
  }
  EXPECT_GE(pickups, 20) << "a level with hardly anything to collect";
  for (const char* s : {"Scroll1", "Scroll2", "Scroll3"}) EXPECT_EQ(scrolls[s], 1) << s;
}

TEST_P(LevelCollectables, ThePointsOnOfferReachThreeStarsWithRoomToSpare) {
  RunOptions o;
  o.headless = true;
  o.scene = GetParam().scene;
  o.frames = 2;
  auto runner = std::make_unique<Runner>(o);
  std::string err;
  ASSERT_TRUE(runner->setup(err)) << err;
  runner->runHeadless();
  const LevelManager* lm = LevelManager::Instance.get();
  ASSERT_NE(lm, nullptr);
  std::vector<Coin*> coins;
  std::vector<ItemAddPoint*> gems;
  runner->world().findObjectsOfType(coins);
  runner->world().findObjectsOfType(gems);
  int offered = 0;
  for (const Coin* c : coins) offered += c->pointToAdd;
  for (const ItemAddPoint* g : gems) offered += g->pointToAdd;
  // Beating the level's enemies pays too.
  std::vector<EnemyAI*> walkers;
  std::vector<EnemyGrounded*> soldiers;
  runner->world().findObjectsOfType(walkers);
  runner->world().findObjectsOfType(soldiers);
  for (const EnemyAI* e : walkers) offered += e->pointToGivePlayer;
  for (const EnemyGrounded* e : soldiers) offered += e->pointToGivePlayer;
  EXPECT_GT(lm->point2Stars, 0);
  EXPECT_LT(lm->point2Stars, lm->point3Stars);
  // Three stars must not ask for every last coin: a player may miss a few gems' worth.
  EXPECT_GE(offered, lm->point3Stars + 200) << offered << " points on offer";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelCollectables,
                         ::testing::Values(LevelCase{"level_01.tmj", "Level 1"}, LevelCase{"level_02.tmj", "Level 2"},
                                           LevelCase{"level_03.tmj", "Level 3"}),
                         [](const auto& info) { return std::string(info.param.scene).substr(6); });

}  // namespace
}  // namespace fq
