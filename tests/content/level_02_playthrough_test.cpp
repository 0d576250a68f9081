// Level 2, "the heights", can be climbed: the shared bot follows the route a player takes (up the
// plank towers, across the floating ledges with double jumps, up the steps of three, over the drop
// below the balcony) and must stand on the summit at the finish flag without ever falling. A map
// edit that puts a ledge out of the double jump's reach, or a plank out of a jump's height, fails
// here. The camera must open its view over the drop (the zoom zone) and come back after it.
//
// FQ_WRITE_REPLAY=path writes the run as a replay; tests/replays/level_02.replay was made so.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "content/support/level_bot.h"
#include "content/support/level_routes.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/runner.h"
#include "game/camera/camera_follow.h"

namespace fq {
namespace {

using contenttest::Waypoint;

constexpr float kFinishX = contenttest::kLevel02FinishX;
constexpr float kSummitTop = contenttest::kLevel02SummitTop;

TEST(Level02Playthrough, TheClimbReachesTheSummitWithoutAFall) {
  log::setEcho(false);
  RunOptions o;
  o.headless = true;
  o.scene = "Level 2";
  Runner runner(o);
  std::string err;
  ASSERT_TRUE(runner.setup(err)) << err;

  float startSize = 0, widestView = 0, sizeAtFinish = 0;
  contenttest::BotPlan plan;
  plan.scene = o.scene;
  plan.route = contenttest::level02Route();
  plan.finishX = kFinishX + 2;
  plan.maxSeconds = 150;
  plan.onFrame = [&](World&) {
    const CameraFollow* cf = CameraFollow::Instance.get();
    const Camera* cam = cf ? cf->camera.get() : nullptr;
    if (!cam) return;
    if (startSize == 0) startSize = cam->orthographicSize;
    widestView = std::max(widestView, cam->orthographicSize);
    sizeAtFinish = cam->orthographicSize;
  };
  contenttest::LevelBot bot(plan);
  contenttest::BotResult r = bot.play(runner);
  ASSERT_TRUE(r.started) << "play never started";
  EXPECT_FALSE(r.died) << "fell after " << r.waypointsReached << " waypoints, at x " << r.furthestX;
  EXPECT_EQ(r.waypointsReached, plan.route.size());
  EXPECT_TRUE(r.won) << "got as far as x " << r.furthestX;
  EXPECT_GE(r.highestFeet, kSummitTop - 0.1f);
  // Over the drop the view opens well past the normal one, and closes again on the summit.
  EXPECT_GT(widestView, startSize + 1.5f);
  EXPECT_LT(sizeAtFinish, widestView - 1.0f);

  // The level's enemies stand in the way and are beaten there, at the cost of a few scratches.
  EXPECT_GT(r.enemiesAtStart, 0);
  EXPECT_EQ(r.enemiesLeft, 0) << "passed by an enemy a player would have had to beat";
  EXPECT_EQ(r.shotsFromTheDead, 0) << "a shot came from an enemy already dead";
  EXPECT_GE(r.lowestHealth, 900) << "the enemies hurt more than a careful player is hurt";
  contenttest::expectTheRouteEarnsTwoStarsAndNoScroll(r);

  std::vector<std::string> lines = contenttest::collectedExpects(r);
  lines.insert(lines.begin(),
               {"# Climbs Level 2 from the meadow, up both plank towers, across the ledges and over the drop to the",
                "# finish flag on the summit, without a fall; shoots the soldiers on the first cliff and the balcony.",
                "# expect hero.x >= 151", "# expect hero.y >= 42", "# expect state == Success", "# expect lives == 10",
                "# expect health >= 900", "# expect-never state == GameOver", "# expect-never hero.y < 3",
                "# expect-ever hero.y > 30"});
  contenttest::LevelBot::writeReplayIfAsked(o, r, lines);
}

// A player who misses the first ledge over the drop falls out of the level, comes back on the
// balcony (the second checkpoint) and climbs on to the summit from there.
// FQ_WRITE_REPLAY_DIR=folder writes the run as level_02_slip.replay; tests/replays/ has it so.
TEST(Level02Playthrough, AFallIntoTheDropComesBackOnTheBalconyAndStillReachesTheSummit) {
  log::setEcho(false);
  RunOptions o;
  o.headless = true;
  o.scene = "Level 2";
  Runner runner(o);
  std::string err;
  ASSERT_TRUE(runner.setup(err)) << err;
  contenttest::BotPlan plan;
  plan.scene = o.scene;
  plan.route = contenttest::level02Route();
  plan.finishX = kFinishX + 2;
  plan.maxSeconds = 180;
  plan.slipAtX = 110;
  contenttest::LevelBot bot(plan);
  contenttest::BotResult r = bot.play(runner);
  ASSERT_TRUE(r.started) << "play never started";
  EXPECT_FALSE(r.died) << "died after " << r.waypointsReached << " waypoints, at x " << r.furthestX;
  EXPECT_EQ(r.slips, 1);
  EXPECT_TRUE(r.won) << "got as far as x " << r.furthestX;
  EXPECT_EQ(r.waypointsReached, plan.route.size());
  EXPECT_EQ(r.shotsFromTheDead, 0);

  std::vector<std::string> lines = contenttest::collectedExpects(r);
  lines.insert(lines.begin(),
               {"# Climbs Level 2 to the summit, falling into the drop past the balcony once on the way: the hero",
                "# comes back on the balcony at the second checkpoint and climbs on over the drop to the flag.",
                "# expect hero.x >= 151", "# expect hero.y >= 42", "# expect state == Success", "# expect lives == 10",
                "# expect health >= 900", "# expect-ever state == GameOver"});
  if (const char* dir = std::getenv("FQ_WRITE_REPLAY_DIR")) {
    setenv("FQ_WRITE_REPLAY", (std::string(dir) + "/level_02_slip.replay").c_str(), 1);
    contenttest::LevelBot::writeReplayIfAsked(o, r, lines);
    unsetenv("FQ_WRITE_REPLAY");
  }
}

}  // namespace
}  // namespace fq
