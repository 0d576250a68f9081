// Level 12, "the ember orchard", can be played through by a careful player, and by one who slips
// into a fire pit once: the shared bot jumps the fire pits, the plank over the piranha pool and the
// stools of the burning trench, fights the crawler, the bat, the soldiers and the skeletons, and
// must reach the finish flag. The slipping run walks into the trench after the third checkpoint,
// comes back there and still finishes. A pit made too wide, a stool too narrow to land on or a
// checkpoint moved behind a hazard fails here.
//
// FQ_WRITE_REPLAY_DIR=folder writes both runs as replays (level_12.replay, level_12_slip.replay);
// the two in tests/replays/ were made so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "content/support/level_bot.h"
#include "engine/core/log.h"
#include "engine/scene/runner.h"

namespace fq {
namespace {

constexpr float kFinishX = 136.0f;

struct RunCase {
  const char* name;
  const char* replay;
  float slipAtX;
  int minHealth;
};

TEST(Level12Playthrough, TheOrchardIsFinishedCleanlyAndAfterASlipIntoTheTrench) {
  const RunCase cases[] = {
      {"a clean run", "level_12.replay", 0, 700},
      {"a slip into the trench", "level_12_slip.replay", 105, 500},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    log::setEcho(false);
    RunOptions o;
    o.headless = true;
    o.scene = "Level 12";
    Runner runner(o);
    std::string err;
    ASSERT_TRUE(runner.setup(err)) << err;
    contenttest::BotPlan plan;
    plan.scene = o.scene;
    plan.finishX = kFinishX + 2;
    plan.maxSeconds = 150;
    plan.slipAtX = c.slipAtX;
    contenttest::LevelBot bot(plan);
    contenttest::BotResult r = bot.play(runner);
    ASSERT_TRUE(r.started) << "play never started";
    EXPECT_FALSE(r.died) << "died at x " << r.furthestX;
    EXPECT_TRUE(r.won) << "got as far as x " << r.furthestX;
    EXPECT_EQ(r.slips, c.slipAtX > 0 ? 1 : 0);
    EXPECT_GE(r.lowestHealth, c.minHealth);
    EXPECT_EQ(r.shotsFromTheDead, 0);
    if (c.slipAtX == 0) contenttest::expectTheRouteEarnsTwoStarsAndNoScroll(r);

    std::vector<std::string> lines = contenttest::collectedExpects(r);
    lines.insert(lines.begin(),
                 {"# Plays Level 12 from the start to the finish flag: over the fire pits, the plank in the",
                  "# piranha pool and the stools of the burning trench, past the laser eye and the skeletons.",
                  "# expect state == Success", "# expect hero.x >= 135", "# expect lives == 10",
                  "# expect health >= " + std::to_string(c.minHealth)});
    if (c.slipAtX > 0)
      lines.insert(lines.begin() + 2,
                   {"# Slips into the burning trench once, comes back at the checkpoint and finishes.",
                    "# expect-ever state == GameOver"});
    else
      lines.push_back("# expect-never state == GameOver");
    if (const char* dir = std::getenv("FQ_WRITE_REPLAY_DIR")) {
      const std::string path = (std::filesystem::path(dir) / c.replay).string();
      setenv("FQ_WRITE_REPLAY", path.c_str(), 1);
      contenttest::LevelBot::writeReplayIfAsked(o, r, lines);
      unsetenv("FQ_WRITE_REPLAY");
    }
  }
}

}  // namespace
}  // namespace fq
