// Levels 8, 9 and 10 can be played through by the shared bot, walking right and fighting what
// stands in the way, with no route of their own: Level 8's dropping walkway and hanging blocks,
// Level 9's beat of saws, laser and darts, Level 10's warehouse of eyes, axe and hatch monsters. A
// map edit that puts a jump out of reach or a foe where it cannot be beaten fails here.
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
};

TEST(BotPlaythrough, Levels8To10AreFinishedByWalkingRightAndFighting) {
  for (const BotLevel& c :
       {BotLevel{"Level 8", 120, 850}, BotLevel{"Level 9", 98, 850}, BotLevel{"Level 10", 145, 750}}) {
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
    plan.maxSeconds = 150;
    plan.climb = true;
    contenttest::LevelBot bot(plan);
    const contenttest::BotResult r = bot.play(runner);
    ASSERT_TRUE(r.started);
    EXPECT_FALSE(r.died) << "died at x " << r.furthestX;
    EXPECT_TRUE(r.won) << "got as far as x " << r.furthestX;
    EXPECT_GE(r.lowestHealth, c.minHealth);
    EXPECT_EQ(r.shotsFromTheDead, 0);
  }
}

}  // namespace
}  // namespace fq
