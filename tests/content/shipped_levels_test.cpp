// Levels 2 and 3 as shipped: each loads without errors or warnings (a misspelt `Component.field`
// is a warning the playthroughs would never notice), carries the actor set every level needs with
// the camera pointed at its bounds, has two or three checkpoints met in order before the finish
// flag, builds in the game without a complaint, and keeps the setting its idea rests on.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/support/content_walk.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/runner.h"
#include "engine/scene/tiled_loader.h"
#include "game/camera/zoom_zone.h"
#include "game/flow/level_manager.h"

namespace fq {
namespace {

struct LevelCase {
  const char* file;
  const char* scene;
  int minHeight;  // tiles: the climb needs a tall map
};

class ShippedLevel : public ::testing::TestWithParam<LevelCase> {
 protected:
  void SetUp() override {
    log::setEcho(false);
    log::clearRecent();
  }
  LevelLoadResult load() const { return loadTiledLevel(contenttest::contentDir() / "levels" / GetParam().file); }
};

std::vector<const PlacedObject*> placed(const LevelData& level, std::string_view templ) {
  std::vector<const PlacedObject*> out;
  for (const auto& o : level.objects)
    if (o.templateName == templ) out.push_back(&o);
  return out;
}

TEST_P(ShippedLevel, LoadsWithTheActorSetCheckpointsAndAFinish) {
  LevelLoadResult r = load();
  ASSERT_TRUE(r.ok()) << ::testing::PrintToString(r.errors);
  EXPECT_TRUE(r.warnings.empty()) << ::testing::PrintToString(r.warnings);
  EXPECT_GE(r.level.height, GetParam().minHeight);
  for (const char* t : {"Player", "MainCamera", "CameraBounds", "GameManager", "LevelManager", "SoundManager",
                        "ControllerInput", "TouchControls"})
    EXPECT_EQ(placed(r.level, t).size(), 1u) << t;
  const auto camera = placed(r.level, "MainCamera");
  const auto bounds = placed(r.level, "CameraBounds");
  ASSERT_FALSE(camera.empty() || bounds.empty());
  auto ref = std::find_if(camera[0]->overrides.begin(), camera[0]->overrides.end(), [](const PropertyOverride& o) {
    return o.component == "CameraFollow" && o.field == "Bounds";
  });
  ASSERT_NE(ref, camera[0]->overrides.end());
  EXPECT_EQ(ref->value.asObject().id, bounds[0]->id);
  // The limit rectangle is the whole map above the death line.
  EXPECT_NEAR(bounds[0]->size.x, r.level.width, 0.01);
  EXPECT_NEAR(bounds[0]->position.y + bounds[0]->size.y / 2, r.level.height, 0.01);

  const auto checkpoints = placed(r.level, "CheckPoint");
  const auto finish = placed(r.level, "GameFinishFlag");
  EXPECT_GE(checkpoints.size(), 2u);
  EXPECT_LE(checkpoints.size(), 3u);
  ASSERT_EQ(finish.size(), 1u);
  const PlacedObject* hero = placed(r.level, "Player")[0];
  float last = hero->position.x;
  for (const PlacedObject* c : checkpoints) {
    EXPECT_GT(c->position.x, last) << c->name << " comes before the previous one";
    last = c->position.x;
  }
  EXPECT_GT(finish[0]->position.x, last);
}

TEST_P(ShippedLevel, BuildsAndRunsInTheGameWithoutErrorsOrWarnings) {
  RunOptions o;
  o.headless = true;
  o.scene = GetParam().scene;
  o.frames = 90;
  Runner runner(o);
  std::string err;
  ASSERT_TRUE(runner.setup(err)) << err;
  runner.runHeadless();
  std::vector<std::string> problems;
  for (const auto& l : log::recent())
    if (l.level != log::Level::Info) problems.push_back(l.text);
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel,
                         ::testing::Values(LevelCase{"level_02.tmj", "Level 2", 40},
                                           LevelCase{"level_03.tmj", "Level 3", 20}),
                         [](const auto& info) { return std::string(info.param.scene).substr(6); });

// Each level's idea lives in its settings: the climb opens the view over its drop and has no
// countdown; the race has one.
TEST(ShippedLevelIdeas, TheHeightsZoomOutAndTheRaceCountsDown) {
  log::setEcho(false);
  auto run = [](const char* scene) {
    RunOptions o;
    o.headless = true;
    o.scene = scene;
    o.frames = 2;
    auto runner = std::make_unique<Runner>(o);
    std::string err;
    EXPECT_TRUE(runner->setup(err)) << err;
    runner->runHeadless();
    return runner;
  };
  {
    auto r = run("Level 2");
    const ZoomZone* zone = r->world().findObjectOfType<ZoomZone>();
    ASSERT_NE(zone, nullptr);
    EXPECT_GT(zone->zoomValue, 7.0f);  // the normal view is 5.625 half-height
    ASSERT_NE(LevelManager::Instance.get(), nullptr);
    EXPECT_FALSE(LevelManager::Instance->useTimer);
  }
  {
    auto r = run("Level 3");
    const LevelManager* lm = LevelManager::Instance.get();
    ASSERT_NE(lm, nullptr);
    EXPECT_TRUE(lm->useTimer);
    EXPECT_EQ(lm->currentTimer, lm->timer);  // read after the map's value was applied
    EXPECT_LT(lm->timer, 300);
    EXPECT_GT(lm->alarmTimeLess, 0);
    EXPECT_LT(lm->alarmTimeLess, lm->timer / 2);
  }
}

}  // namespace
}  // namespace fq
