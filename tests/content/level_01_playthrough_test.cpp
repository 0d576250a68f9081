// Level 1 can be finished by walking right, jumping where the ground asks for it and beating the
// crawlers and soldiers on the way: the shared bot (support/level_bot.h) only looks at the ground
// just ahead of the hero (a gap, a wall) and the enemies it could see, plays the real hero, mover,
// enemies and level, and must reach the finish without falling out or being beaten. A map edit
// that makes a gap too wide, a wall too high or an enemy unbeatable fails here.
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

  // The level's enemies stand in the way and are beaten there, at the cost of a few scratches.
  EXPECT_GT(r.enemiesAtStart, 0);
  EXPECT_EQ(r.enemiesLeft, 0) << "passed by an enemy a player would have had to beat";
  EXPECT_EQ(r.shotsFromTheDead, 0) << "a shot came from an enemy already dead";
  EXPECT_GE(r.lowestHealth, 900) << "the enemies hurt more than a careful player is hurt";
  contenttest::expectTheRouteEarnsTwoStarsAndNoScroll(r);

  std::vector<std::string> lines = contenttest::collectedExpects(r);
  lines.insert(
      lines.begin(),
      {"# Walks and jumps Level 1 from the start, past both checkpoints, to the finish flag without falling out;",
       "# stomps the two crawlers and beats both snails, shoots the rifleman", "# and the soldier before the finish.",
       "# expect hero.x >= 181", "# expect state == Success", "# expect lives == 10", "# expect health >= 900",
       "# expect-never state == GameOver", "# expect-never hero.y < 3", "# expect-ever hero.vy > 10"});
  contenttest::LevelBot::writeReplayIfAsked(o, r, lines);
}

// A player who never touches the gun still gets through: the crawlers are stomped and each soldier
// is walked up to and struck with the hammer, taking what it shoots on the way.
TEST(Level01Playthrough, TheHammerAloneBeatsEveryEnemy) {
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
  plan.record = false;
  plan.useGun = false;
  contenttest::BotResult r = contenttest::LevelBot(plan).play(runner);
  EXPECT_FALSE(r.died) << "died at x " << r.furthestX;
  EXPECT_TRUE(r.won) << "got as far as x " << r.furthestX;
  EXPECT_EQ(r.shots, 0);
  EXPECT_GT(r.strikes, 0);
  EXPECT_EQ(r.enemiesLeft, 0);
  EXPECT_EQ(r.shotsFromTheDead, 0);
  EXPECT_GE(r.lowestHealth, 850);
}

// A player who slips into the gap before the brick wall once comes back at the first checkpoint and still finishes;
// with FQ_WRITE_REPLAY set this writes tests/replays/level_01_slip.replay.
TEST(Level01Playthrough, ASlipIntoAPitCostsALifeAndTheLevelIsStillFinished) {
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
  plan.maxSeconds = 150;
  plan.slipAtX = 80;
  contenttest::BotResult r = contenttest::LevelBot(plan).play(runner);
  EXPECT_FALSE(r.died) << "died at x " << r.furthestX;
  EXPECT_TRUE(r.won) << "got as far as x " << r.furthestX;
  EXPECT_EQ(r.slips, 1);
  EXPECT_EQ(r.shotsFromTheDead, 0);

  std::vector<std::string> lines = contenttest::collectedExpects(r);
  lines.insert(lines.begin(),
               {"# Plays Level 1 to the finish flag, walking into the wide gap after the first checkpoint once:",
                "# the hero comes back at the first checkpoint and finishes from there.", "# expect state == Success",
                "# expect hero.x >= " + std::to_string(int(kFinishX) - 1), "# expect-ever state == GameOver"});
  contenttest::LevelBot::writeReplayIfAsked(o, r, lines);
}

}  // namespace
}  // namespace fq
