// The tower of Level 5 can be climbed by the shared bot as far as its balcony: up the ladder (the
// first floor is too high for any jump) and up the draughty shaft from wall to wall. A ladder
// that stops short of its landing, a shaft too wide for a wall jump or a wall the hero cannot
// catch fails here. The zip line, the crate and the pipes beyond stay with the hand-played replay.
#include <gtest/gtest.h>

#include "content/support/level_bot.h"
#include "engine/core/log.h"
#include "engine/scene/runner.h"

namespace fq {
namespace {

TEST(ClimbPlaythrough, TheBotClimbsLevel5sLadderAndShaftToTheBalcony) {
  log::setEcho(false);
  RunOptions o;
  o.headless = true;
  o.scene = "Level 5";
  Runner runner(o);
  std::string err;
  ASSERT_TRUE(runner.setup(err)) << err;
  contenttest::BotPlan plan;
  plan.scene = o.scene;
  plan.finishX = 38;  // on the balcony, past its checkpoint
  plan.maxSeconds = 60;
  plan.climb = true;
  contenttest::LevelBot bot(plan);
  const contenttest::BotResult r = bot.play(runner);
  ASSERT_TRUE(r.started);
  EXPECT_FALSE(r.died) << "fell at x " << r.furthestX;
  EXPECT_GE(r.furthestX, plan.finishX) << "got no further than x " << r.furthestX;
  EXPECT_GE(r.highestFeet, 25.9f) << "never stood on the balcony";
}

}  // namespace
}  // namespace fq
