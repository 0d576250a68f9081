// Level 1 as shipped: it loads cleanly, builds into the game's world with its templates, the hero
// starts on ground, the camera is given its limit rectangle, and the route has what the level is
// there to teach.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/support/content_walk.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/runner.h"
#include "engine/scene/tiled_loader.h"

namespace fq {
namespace {

using contenttest::contentDir;
namespace fs = std::filesystem;

const fs::path& levelFile() {
  static const fs::path p = contentDir() / "levels" / "level_01.tmj";
  return p;
}

TEST(Level01, LoadsWithoutErrorsOrWarnings) {
  log::setEcho(false);
  LevelLoadResult r = loadTiledLevel(levelFile());
  EXPECT_TRUE(r.ok()) << ::testing::PrintToString(r.errors);
  EXPECT_TRUE(r.warnings.empty()) << ::testing::PrintToString(r.warnings);
  EXPECT_GE(r.level.width, 150);
  EXPECT_LE(r.level.width, 250);
}

const PlacedObject* placed(const LevelData& level, std::string_view templ) {
  for (const auto& o : level.objects)
    if (o.templateName == templ) return &o;
  return nullptr;
}

TEST(Level01, HasTheHeroTheCameraItsBoundsAndTheManagers) {
  log::setEcho(false);
  LevelLoadResult r = loadTiledLevel(levelFile());
  ASSERT_TRUE(r.ok());
  for (const char* t :
       {"Player", "MainCamera", "CameraBounds", "GameManager", "LevelManager", "SoundManager", "ControllerInput"})
    EXPECT_NE(placed(r.level, t), nullptr) << t;
  const PlacedObject* camera = placed(r.level, "MainCamera");
  const PlacedObject* bounds = placed(r.level, "CameraBounds");
  ASSERT_TRUE(camera && bounds);
  auto ref = std::find_if(camera->overrides.begin(), camera->overrides.end(), [](const PropertyOverride& o) {
    return o.component == "CameraFollow" && o.field == "Bounds";
  });
  ASSERT_NE(ref, camera->overrides.end());
  EXPECT_EQ(ref->value.asObject().id, bounds->id);
  // The limit rectangle spans the map sideways; its bottom is the death line under the gaps.
  EXPECT_NEAR(bounds->size.x, r.level.width, 0.01);
  EXPECT_GT(bounds->position.y - bounds->size.y / 2, 0.5f);
}

// Columns with no ground at all are the gaps the hero must jump; their widths are what the level
// teaches: a small gap first, and one that only a double jump (or a run) crosses.
TEST(Level01, GapsGrowFromASmallStepToADoubleJump) {
  log::setEcho(false);
  LevelLoadResult r = loadTiledLevel(levelFile());
  ASSERT_TRUE(r.ok());
  const TileLayer* ground = nullptr;
  for (const auto& l : r.level.tileLayers)
    if (l.physicsLayer == "Ground") ground = &l;
  ASSERT_NE(ground, nullptr);
  std::vector<int> gaps;
  int run = 0;
  for (int col = 0; col < ground->width; ++col) {
    bool any = false;
    for (int row = 0; row < ground->height; ++row) any |= ground->at(col, row).gid != 0;
    if (!any) {
      ++run;
    } else if (run) {
      gaps.push_back(run);
      run = 0;
    }
  }
  EXPECT_EQ(run, 0) << "the map must end on ground";
  ASSERT_GE(gaps.size(), 2u);
  EXPECT_LE(gaps.front(), 2);
  EXPECT_GE(*std::max_element(gaps.begin(), gaps.end()), 5);
}

struct Level01Built : ::testing::Test {
  void SetUp() override {
    log::setEcho(false);
    log::clearRecent();
  }
};

TEST_F(Level01Built, BuildsAndRunsInTheGameWithoutErrors) {
  RunOptions o;
  o.headless = true;
  o.scene = "Level 1";
  o.frames = 90;
  Runner runner(o);
  std::string err;
  ASSERT_TRUE(runner.setup(err)) << err;
  runner.runHeadless();
  std::vector<std::string> problems;
  for (const auto& l : log::recent())
    if (l.level != log::Level::Info) problems.push_back(l.text);
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);

  World& w = runner.world();
  GameObject* hero = w.findWithTag("Player");
  ASSERT_NE(hero, nullptr);
  // A second of play with no input: the hero has settled on the ground it started above.
  PhysicsWorld* physics = PhysicsWorld::of(w);
  ASSERT_NE(physics, nullptr);
  Vec2 at = hero->transform().position().xy();
  RayHit below = physics->raycast(at, {0, -1}, 1.5f, LayerMask::getMask({"Ground"}));
  EXPECT_TRUE(below.hit);
  EXPECT_LT(below.distance, 0.75f);
}

}  // namespace
}  // namespace fq
