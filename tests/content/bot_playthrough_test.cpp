// The levels that need no route of their own can be played through by the shared bot, walking
// right, climbing, swimming, flying and fighting what stands in the way: Level 4's flooded square
// swum with strokes, its sea wall flown up with the jetpack and its broken quay crossed with a
// dash at the top of the double jump; Level 8's dropping walkway and hanging blocks; Level 9's
// beat of saws, laser and darts; Level 10's warehouse of eyes, axe and hatch monsters; and the
// boss fights of Levels 6, 11 and 18, shot and hammered, turning to a boss that leaps over. A map
// edit that puts a jump out of reach or a foe where it cannot be beaten fails here, and so does a
// boss that can no longer be beaten with a few lives to spend.
#include <gtest/gtest.h>

#include "content/support/level_bot.h"
#include "engine/core/log.h"
#include "engine/scene/runner.h"

namespace fq {
namespace {

struct BotLevel {
  const char* scene;
  float finishX;
  int minHealth;
  float deathY = 3;      // the floor of a flooded square lies below the usual death line
  int livesToSpend = 0;  // a boss may cost a life or two
};

TEST(BotPlaythrough, LevelsWithoutARouteAreFinishedByWalkingSwimmingFlyingAndFighting) {
  const BotLevel levels[] = {
      {"Level 4", 124, 900, 1}, {"Level 6", 300, 300, 3, 3},  {"Level 8", 120, 850},        {"Level 9", 98, 850},
      {"Level 10", 145, 750},   {"Level 11", 300, 400, 3, 3}, {"Level 18", 300, 250, 3, 3},
  };
  for (const BotLevel& c : levels) {
    SCOPED_TRACE(c.scene);
    log::setEcho(false);
    RunOptions o;
    o.headless = true;
    o.scene = c.scene;
    Runner runner(o);
    std::string err;
    ASSERT_TRUE(runner.setup(err)) << err;
    contenttest::BotPlan plan;
    plan.scene = o.scene;
    plan.finishX = c.finishX;
    plan.maxSeconds = 200;
    plan.climb = true;
    plan.deathY = c.deathY;
    plan.livesToSpend = c.livesToSpend;
    contenttest::LevelBot bot(plan);
    const contenttest::BotResult r = bot.play(runner);
    ASSERT_TRUE(r.started);
    EXPECT_FALSE(r.died) << "died at x " << r.furthestX << " after " << r.deaths << " lives spent";
    EXPECT_TRUE(r.won) << "got as far as x " << r.furthestX;
    EXPECT_GE(r.lowestHealth, r.deaths > 0 ? 0 : c.minHealth);
    EXPECT_EQ(r.shotsFromTheDead, 0);
  }
}

}  // namespace
}  // namespace fq
