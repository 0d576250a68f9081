// The scrolls lie off the route, but not out of reach: a player who takes the detour picks one up
// with the real hero and still finishes the level. Each case is the way to one scroll: up the plank
// tower of Level 1, and in Level 3 up the lift behind the start.
#include <gtest/gtest.h>

#include <vector>

#include "content/support/level_bot.h"
#include "content/support/level_routes.h"
#include "engine/core/log.h"
#include "engine/scene/runner.h"

namespace fq {
namespace {

using contenttest::Waypoint;

struct Detour {
  const char* name;
  const char* scene;
  std::vector<Waypoint> route;
  float finishX;
};

void PrintTo(const Detour& d, std::ostream* os) { *os << d.name; }

class ScrollDetour : public ::testing::TestWithParam<Detour> {};

TEST_P(ScrollDetour, TakesOneScrollAndStillFinishes) {
  log::setEcho(false);
  RunOptions o;
  o.headless = true;
  o.scene = GetParam().scene;
  Runner runner(o);
  std::string err;
  ASSERT_TRUE(runner.setup(err)) << err;
  contenttest::BotPlan plan;
  plan.scene = o.scene;
  plan.route = GetParam().route;
  plan.finishX = GetParam().finishX + 2;
  plan.maxSeconds = 150;
  contenttest::BotResult r = contenttest::LevelBot(plan).play(runner);
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.waypointsReached, plan.route.size());
  EXPECT_FALSE(r.died) << "died at x " << r.furthestX;
  EXPECT_TRUE(r.won) << "got as far as x " << r.furthestX;
  EXPECT_EQ(r.scrollsLeft, 2) << "the detour missed its scroll";
}

INSTANTIATE_TEST_SUITE_P(Levels, ScrollDetour,
                         ::testing::Values(Detour{"Level1PlankTower",
                                                  "Level 1",
                                                  {{62.5f, 8, false, 2.5f},
                                                   {67.5f, 10, false, 3.0f},
                                                   {62.5f, 12, false, 3.5f},
                                                   {67.5f, 14, false, 3.5f},
                                                   {69.5f, 14}},
                                                  contenttest::kLevel01FinishX},
                                           Detour{"Level3Lift", "Level 3", {{3.4f, 14.5f, false, 0.6f}}, 220.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fq
