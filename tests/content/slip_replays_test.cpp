// The levels whose clean runs were played by hand can still be finished after a death: the clean
// run's own input is played up to a point where a player goes wrong (lets go of a pipe over the
// drop, jumps short of the broken quay, stands about until the countdown runs out), the hero
// comes back at its checkpoint, and the same input picks up again from where the clean run passed
// that checkpoint. A checkpoint moved behind a hazard, an object that does not come back right
// after a death (a lift left at the wrong stop, a crate that blocks the way back) or a respawn
// that leaves the hero stuck fails here. Level 9, which the bot can play, slips into its pit.
//
// FQ_WRITE_REPLAY_DIR=folder writes every run as a replay (level_NN_slip.replay); the ones in
// tests/replays/ were made so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "content/support/content_walk.h"
#include "content/support/level_bot.h"
#include "engine/core/log.h"
#include "engine/input/input_script.h"
#include "engine/platform/data_folder.h"
#include "engine/scene/runner.h"
#include "game/core/game_types.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/player/player.h"
#include "game/run_state.h"

namespace fq {
namespace {

struct SlipCase {
  const char* scene;
  const char* replay;         // the clean run in tests/replays/, without ".replay"
  int letGoAt;                // the clean run's frame at which the player goes wrong
  std::vector<Key> slipKeys;  // held from then until the hero is down
  int resumeFrom;             // the clean run's frame, just past the checkpoint, where it picks up again
  float finishX;
  int minHealth;
  int minPoints;  // 0: the level's two-star mark
  std::vector<std::string> about;
};

const std::vector<SlipCase>& cases() {
  static const std::vector<SlipCase> all = {
      {"Level 4",
       "level_04",
       1240,
       {Key::Right},
       1121,
       121,
       900,
       0,
       {"# Crosses Level 4 as the clean run does, but runs off the broken quay without the jump and the",
        "# dash and falls out of the level; the hero comes back on the promenade at the second",
        "# checkpoint and jumps and dashes over the quay from there, down the steps and across the basin."}},
      {"Level 5",
       "level_05",
       1700,
       {Key::Up},
       1001,
       86,
       900,
       0,
       {"# Climbs Level 5 as the clean run does, but lets go of the pipe over the drop (Up) and falls; the",
        "# hero comes back on the balcony at the second checkpoint, rides the zip line again, climbs the",
        "# crate (already against the wall) and goes hand over hand across the pipes to the flag."}},
      {"Level 10",
       "level_10",
       1700,
       {},
       1660,
       142,
       700,
       500,  // as its clean run: the warehouse's two stars ask for more than the way past the foes pays
       {"# Runs the warehouse of Level 10 as the clean run does, but stands about past the second",
        "# checkpoint until the countdown runs out (the warehouse holds nothing else that kills); the",
        "# hero comes back at the checkpoint and runs on under the axe, the monster and the flame."}},
  };
  return all;
}

// The keys a script holds down once its events before `frame` have been applied.
std::map<Key, bool> heldBefore(const InputScript& s, int frame) {
  std::map<Key, bool> held;
  for (const InputEvent& e : s.events())
    if (e.frame < frame && e.type == InputEvent::Type::Key) held[e.key] = e.down;
  return held;
}

// Each run starts as a fresh game does, as its replay does when CI plays it: the run state put
// back and a data folder of its own, so no run spends the bullets of the one before.
struct FreshProfile {
  test::TempFolder folder;
  FreshProfile() {
    resetRunState();
    setDataFolderOverride(folder.path());
  }
  ~FreshProfile() { setDataFolderOverride(""); }
};

GameState state() {
  const GameManager* gm = GameManager::Instance.get();
  return gm ? gm->State : GameState::Menu;
}

TEST(SlipReplays, EveryHandPlayedLevelIsFinishedAfterADeath) {
  for (const SlipCase& c : cases()) {
    SCOPED_TRACE(c.replay);
    log::setEcho(false);
    FreshProfile profile;
    const std::string path =
        (contenttest::contentDir().parent_path() / "tests" / "replays" / (std::string(c.replay) + ".replay")).string();
    InputScript::ParseResult parsed = InputScript::load(path);
    ASSERT_TRUE(parsed.ok()) << parsed.errorText();
    const InputScript& clean = parsed.script;

    RunOptions o;
    o.headless = true;
    o.scene = c.scene;
    o.extra["ads"] = "off";
    Runner runner(o);
    std::string err;
    ASSERT_TRUE(runner.setup(err)) << err;
    Input& in = runner.input().input;
    InputRecorder recorder;
    recorder.attach(in);
    int frame = 0;
    auto step = [&] {
      runner.stepFrame();
      ++frame;
    };
    // The clean run up to the mistake.
    for (const InputEvent& e : clean.events()) {
      if (e.frame >= c.letGoAt) break;
      while (frame < e.frame) step();
      applyInputEvent(e, in);
    }
    while (frame < c.letGoAt) step();
    ASSERT_EQ(state(), GameState::Playing) << "the clean run is over before the mistake";
    for (const auto& [k, down] : heldBefore(clean, c.letGoAt))
      if (down) in.setKey(k, false);
    for (Key k : c.slipKeys) in.setKey(k, true);
    int waited = 0;
    while (state() != GameState::GameOver && waited++ < 60 * 330) step();
    ASSERT_EQ(state(), GameState::GameOver) << "the mistake did not cost the hero its life";
    for (Key k : c.slipKeys) in.setKey(k, false);
    waited = 0;
    while (waited++ < 600) {
      step();
      const GameManager* gm = GameManager::Instance.get();
      if (gm && gm->State == GameState::Playing && gm->Player && gm->Player->isPlaying) break;
    }
    ASSERT_EQ(state(), GameState::Playing) << "the hero did not come back";
    for (int i = 0; i < 30; ++i) step();  // a player looks around before going on
    // The clean run again from just past the checkpoint, with the keys it held there.
    const int shift = frame - c.resumeFrom;
    for (const auto& [k, down] : heldBefore(clean, c.resumeFrom))
      if (down) in.setKey(k, true);
    for (const InputEvent& e : clean.events()) {
      if (e.frame < c.resumeFrom) continue;
      while (frame < e.frame + shift && state() != GameState::Success) step();
      InputEvent moved = e;
      moved.frame += shift;
      applyInputEvent(moved, in);
    }
    for (int i = 0; i < 900 && state() != GameState::Success; ++i) step();
    for (const auto& [k, down] : heldBefore(clean, clean.lastFrame() + 1))
      if (down) in.setKey(k, false);
    for (int i = 0; i < 60; ++i) step();
    ASSERT_EQ(state(), GameState::Success) << "not finished after the death: the hero is at x "
                                           << (GameManager::Instance && GameManager::Instance->Player
                                                   ? GameManager::Instance->Player->transform().position2().x
                                                   : -1);
    const GameManager* gm = GameManager::Instance.get();
    const Player* hero = gm ? gm->Player.get() : nullptr;
    ASSERT_NE(hero, nullptr);
    EXPECT_GE(hero->transform().position2().x, c.finishX - 1);
    EXPECT_GE(hero->Health(), c.minHealth);
    const LevelManager* lm = LevelManager::Instance.get();
    ASSERT_NE(lm, nullptr);
    const int minPoints = c.minPoints > 0 ? c.minPoints : lm->point2Stars;
    EXPECT_GE(gm->Point, minPoints) << "the run after the death still earns what the clean run does";

    if (const char* dir = std::getenv("FQ_WRITE_REPLAY_DIR")) {
      contenttest::BotResult r;
      r.frames = frame;
      r.points = gm->Point;
      r.coins = gm->Coin;
      r.script = recorder.script().toText();
      std::vector<std::string> lines = c.about;
      lines.insert(lines.end(),
                   {"# expect state == Success", "# expect hero.x >= " + std::to_string(int(c.finishX) - 1),
                    "# expect lives == 10", "# expect health >= " + std::to_string(c.minHealth),
                    "# expect-ever state == GameOver"});
      lines.push_back("# expect points >= " + std::to_string(minPoints));
      lines.push_back("# expect-ever coins >= " + std::to_string(r.coins));
      const std::string out = (std::filesystem::path(dir) / (std::string(c.replay) + "_slip.replay")).string();
      setenv("FQ_WRITE_REPLAY", out.c_str(), 1);
      contenttest::LevelBot::writeReplayIfAsked(o, r, lines);
      unsetenv("FQ_WRITE_REPLAY");
    }
  }
}

// Level 9 the bot plays: it walks into the pit before the plates once, comes back at the start and
// runs the level on the beat from there.
TEST(SlipReplays, TheBotFallsIntoLevel9sPitOnceAndStillFinishes) {
  log::setEcho(false);
  FreshProfile profile;
  RunOptions o;
  o.headless = true;
  o.scene = "Level 9";
  Runner runner(o);
  std::string err;
  ASSERT_TRUE(runner.setup(err)) << err;
  contenttest::BotPlan plan;
  plan.scene = o.scene;
  plan.finishX = 98;
  plan.maxSeconds = 150;
  plan.slipAtX = 20;
  contenttest::LevelBot bot(plan);
  const contenttest::BotResult r = bot.play(runner);
  ASSERT_TRUE(r.started);
  EXPECT_FALSE(r.died) << "died at x " << r.furthestX;
  EXPECT_EQ(r.slips, 1);
  EXPECT_TRUE(r.won) << "got as far as x " << r.furthestX;
  EXPECT_GE(r.lowestHealth, 700);
  // As its clean run: the beat's two stars ask for more than the way to the flag pays.
  EXPECT_GE(r.points, 300);
  std::vector<std::string> lines = {
      "# Runs Level 9, walking into the pit before the plates once: the hero comes back at the start and",
      "# runs on over the plates, under the laser eye, the pendulum, the saw and the darts to the flag.",
      "# expect state == Success",
      "# expect hero.x >= 95",
      "# expect lives == 10",
      "# expect health >= 700",
      "# expect-ever state == GameOver",
      "# expect points >= 300",
      "# expect-ever coins >= " + std::to_string(r.coins)};
  if (const char* dir = std::getenv("FQ_WRITE_REPLAY_DIR")) {
    setenv("FQ_WRITE_REPLAY", (std::filesystem::path(dir) / "level_09_slip.replay").string().c_str(), 1);
    contenttest::LevelBot::writeReplayIfAsked(o, r, lines);
    unsetenv("FQ_WRITE_REPLAY");
  }
}

}  // namespace
}  // namespace fq
