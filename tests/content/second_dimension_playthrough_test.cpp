// The second dimension's levels can be played through by a careful player, and by one who slips
// into a pit once: the shared bot walks right, jumps the pits (fire, water, wind), steps through
// the teleport doors, fights what stands in the way, picks up the keys on the way, and must reach
// the finish flag; the slipping run walks into a chosen pit once, comes back at its checkpoint and
// still finishes. A pit made too wide, a stool too narrow to land on, a door that sends the hero
// nowhere or a checkpoint moved behind a hazard fails here.
//
// FQ_WRITE_REPLAY_DIR=folder writes every run as a replay (level_NN.replay, level_NN_slip.replay);
// the ones in tests/replays/ were made so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "content/support/level_bot.h"
#include "engine/core/log.h"
#include "engine/scene/runner.h"

namespace fq {
namespace {

struct LevelRun {
  const char* scene;
  const char* replay;  // the file name without ".replay"
  float finishX;
  float slipAtX;  // 0: a clean run
  int minHealth;
  std::vector<std::string> about;  // the replay's description, each a full "# ..." line
};

const std::vector<LevelRun>& runs() {
  static const std::vector<LevelRun> all = {
      {"Level 12",
       "level_12",
       136,
       0,
       700,
       {"# Plays Level 12 from the start to the finish flag: over the fire pits, the plank in the",
        "# piranha pool and the stools of the burning trench, past the laser eye and the skeletons."}},
      {"Level 12",
       "level_12_slip",
       136,
       105,
       500,
       {"# Plays Level 12 to the finish flag, slipping into the burning trench once on the way: the hero",
        "# comes back at the checkpoint before the skeletons and finishes from there."}},
      {"Level 13",
       "level_13",
       147,
       0,
       700,
       {"# Plays Level 13 from the start to the finish flag: through both rift walls by their teleport",
        "# doors, over both wind shafts, past the skeletons, and through the gate with its key."}},
      {"Level 13",
       "level_13_slip",
       147,
       125,
       500,
       {"# Plays Level 13 to the finish flag, falling into the fire pit before the gate once on the way:",
        "# the hero comes back at the checkpoint by the key and finishes from there."}},
      {"Level 14",
       "level_14",
       148,
       0,
       700,
       {"# Plays Level 14 from the start to the finish flag: slides and shrinks through the three",
        "# tunnels, walks under the search-light eyes, past the hatch's monsters, over the fire pits."}},
      {"Level 14",
       "level_14_slip",
       148,
       100,
       500,
       {"# Plays Level 14 to the finish flag, falling into the last fire pit once on the way: the hero",
        "# comes back at the checkpoint after the second tunnel and finishes from there."}},
  };
  return all;
}

TEST(SecondDimensionPlaythrough, EveryLevelIsFinishedCleanlyAndAfterASlip) {
  for (const LevelRun& c : runs()) {
    SCOPED_TRACE(c.replay);
    log::setEcho(false);
    RunOptions o;
    o.headless = true;
    o.scene = c.scene;
    Runner runner(o);
    std::string err;
    ASSERT_TRUE(runner.setup(err)) << err;
    contenttest::BotPlan plan;
    plan.scene = o.scene;
    plan.finishX = c.finishX + 2;
    plan.maxSeconds = 150;
    plan.slipAtX = c.slipAtX;
    contenttest::LevelBot bot(plan);
    contenttest::BotResult r = bot.play(runner);
    ASSERT_TRUE(r.started) << "play never started";
    EXPECT_FALSE(r.died) << "died at x " << r.furthestX;
    EXPECT_TRUE(r.won) << "got as far as x " << r.furthestX;
    EXPECT_EQ(r.slips, c.slipAtX > 0 ? 1 : 0);
    EXPECT_GE(r.lowestHealth, c.slipAtX > 0 ? 0 : c.minHealth);
    EXPECT_EQ(r.shotsFromTheDead, 0);
    if (c.slipAtX == 0) contenttest::expectTheRouteEarnsTwoStarsAndNoScroll(r);

    std::vector<std::string> lines = c.about;
    lines.insert(lines.end(), {"# expect state == Success", "# expect hero.x >= " + std::to_string(int(c.finishX) - 1),
                               "# expect lives == 10", "# expect health >= " + std::to_string(c.minHealth),
                               c.slipAtX > 0 ? "# expect-ever state == GameOver" : "# expect-never state == GameOver"});
    for (const std::string& l : contenttest::collectedExpects(r)) lines.push_back(l);
    if (const char* dir = std::getenv("FQ_WRITE_REPLAY_DIR")) {
      const std::string path = (std::filesystem::path(dir) / (std::string(c.replay) + ".replay")).string();
      setenv("FQ_WRITE_REPLAY", path.c_str(), 1);
      contenttest::LevelBot::writeReplayIfAsked(o, r, lines);
      unsetenv("FQ_WRITE_REPLAY");
    }
  }
}

}  // namespace
}  // namespace fq
