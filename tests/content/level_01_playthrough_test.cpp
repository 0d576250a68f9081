// Level 1 can be finished by walking right and jumping where the ground asks for it: the shared
// bot (support/level_bot.h) only looks at the ground just ahead of the hero (a gap, a wall), plays
// the real hero, mover and level, and must reach the finish without falling out. A map edit that
// makes a gap too wide or a wall too high for the hero's jump fails here.
//
// With FQ_WRITE_REPLAY=path set, the bot's run is also written as a replay file; that is how
// tests/replays/level_01.replay was made (the replay test then proves the recording still plays
// to the finish).
#include <gtest/gtest.h>

#include "content/support/level_bot.h"
#include "content/support/level_routes.h"
#include "engine/core/log.h"
#include "engine/scene/runner.h"

namespace fq {
namespace {

constexpr float kFinishX = contenttest::kLevel01FinishX;
constexpr float kDeathY = 3.0f;  // bottom of the camera bounds

TEST(Level01Playthrough, WalkingAndJumpingReachesTheFinish) {
  log::setEcho(false);
  RunOptions o;
  o.headless = true;
  o.scene = "Level 1";
  Runner runner(o);
  std::string err;
  ASSERT_TRUE(runner.setup(err)) << err;
  contenttest::BotPlan plan;
  plan.scene = o.scene;
  plan.finishX = kFinishX + 2;
  plan.deathY = kDeathY;
  plan.maxSeconds = 90;
  contenttest::LevelBot bot(plan);
  contenttest::BotResult r = bot.play(runner);
  ASSERT_TRUE(r.started) << "play never started";
  EXPECT_FALSE(r.died) << "died at x " << r.furthestX;
  EXPECT_TRUE(r.won) << "got as far as x " << r.furthestX;
  EXPECT_GE(r.furthestX, kFinishX - 1);

  contenttest::expectTheRouteEarnsTwoStarsAndNoScroll(r);

  std::vector<std::string> lines = contenttest::collectedExpects(r);
  lines.insert(
      lines.begin(),
      {"# Walks and jumps Level 1 from the start, past both checkpoints, to the finish flag without falling out.",
       "# expect hero.x >= 181", "# expect state == Success", "# expect lives == 10", "# expect health == 1000",
       "# expect-never state == GameOver", "# expect-never hero.y < 3", "# expect-ever hero.vy > 10"});
  contenttest::LevelBot::writeReplayIfAsked(o, r, lines);
}

}  // namespace
}  // namespace fq
