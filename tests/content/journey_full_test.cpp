// The whole campaign as one player plays it, by keyboard: start-up, the main menu, the level select,
// Level 1, then "next" from each finished level into the next, as far as the build's levels go in
// an unbroken row; then home, and a fresh start on the same data folder, which must show exactly
// the levels passed, their stars and the banked coins.
//
// A level is played by the shared bot where it can (a walk to the right with jumps and fights), or
// else by the input of its own replay in tests/replays/ fed from the frame the level opened (the
// replays of the levels with ladders, water, the jetpack and the like were played by hand).
//
// FQ_JOURNEY_LEVELS=N plays Levels 1..N (CI plays a short pass of 4; tools/journey_full.sh plays
// every level). The row stops before the first level that is not in the build (today the bosses'
// levels are still to come), and says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "common/temp_folder.h"
#include "content/support/content_walk.h"
#include "content/support/level_bot.h"
#include "content/support/level_routes.h"
#include "content/support/menu_driver.h"
#include "engine/core/log.h"
#include "engine/input/input_script.h"
#include "engine/platform/data_folder.h"
#include "engine/scene/runner.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widgets.h"
#include "game/core/game_types.h"
#include "game/flow/game_manager.h"
#include "game/menu/level.h"
#include "game/menu/scene_flow.h"
#include "game/persistence/global_value.h"
#include "game/persistence/save_record.h"
#include "game/player/player.h"

namespace fq {
namespace {

using contenttest::DataFolder;

// How each level is played: by the bot (its plan), or by its replay's input.
struct LevelWay {
  bool bot = false;
  contenttest::BotPlan plan;
};

LevelWay wayFor(int n) {
  LevelWay w;
  contenttest::BotPlan& p = w.plan;
  p.scene = "Level " + std::to_string(n);
  p.maxSeconds = 150;
  p.record = false;
  switch (n) {
    case 1:
      w.bot = true;
      p.finishX = contenttest::kLevel01FinishX + 2;
      break;
    case 2:
      w.bot = true;
      p.route = contenttest::level02Route();
      p.finishX = contenttest::kLevel02FinishX + 2;
      break;
    case 3:
      w.bot = true;
      p.finishX = 222;
      break;
    case 12:
      w.bot = true;
      p.finishX = 138;
      break;
    case 13:
      w.bot = true;
      p.finishX = 149;
      break;
    default:
      break;
  }
  return w;
}

class Journeyer : public contenttest::MenuDriver {
 public:
  using MenuDriver::MenuDriver;
  bool won() {
    const GameManager* gm = GameManager::Instance.get();
    return gm && gm->State == GameState::Success;
  }
  // Feeds the replay's input from now on, frame for frame, until the level is won or the input
  // (and a few seconds after it) runs out.
  bool playReplay(const std::string& path) {
    InputScript::ParseResult parsed = InputScript::load(path);
    if (!parsed.ok()) {
      ADD_FAILURE() << path << ": " << parsed.errorText();
      return false;
    }
    const int last = parsed.script.lastFrame();
    InputScriptPlayer feed(std::move(parsed.script));
    for (int f = 0; f <= last + 300; ++f) {
      feed.apply(f, in_);
      runner_.stepFrame();
      if (won()) break;
    }
    for (Key k : {Key::Left, Key::Right, Key::Up, Key::Down, Key::Space, Key::F, Key::N, Key::E, Key::LeftShift})
      in_.setKey(k, false);
    if (!won()) {
      const GameManager* gm = GameManager::Instance.get();
      const fq::Player* hero = gm ? gm->Player.get() : nullptr;
      if (hero)
        ADD_FAILURE() << "the replay left the hero at " << hero->transform().position2().x << ", "
                      << hero->transform().position2().y << " in state " << gameStateName(gm->State);
    }
    return won();
  }
  World& world() { return runner_.world(); }
};

int levelsToPlay() {
  const char* v = std::getenv("FQ_JOURNEY_LEVELS");
  const int n = v ? std::atoi(v) : 4;
  return std::clamp(n, 1, SaveRecord::kLevels);
}

TEST(JourneyFull, EveryLevelInARowByKeyboardAndARestartKeepsTheProgressExactly) {
  log::setEcho(false);
  DataFolder data;
  GlobalValue::ResetRunTimeValues();
  RunOptions o;
  o.headless = true;
  o.scene = "Bootstrap";
  o.extra["ads"] = "off";  // the advert breaks between levels run on real time, which a headless run barely spends
  const int wanted = levelsToPlay();
  int passed = 0;
  std::map<int, int> stars;
  int banked = 0;
  {
    Runner runner(o);
    std::string err;
    ASSERT_TRUE(runner.setup(err)) << err;
    Journeyer j(runner);
    ASSERT_TRUE(j.inScene("MainMenu"));
    ASSERT_TRUE(j.waitFor([&] { return j.panelShown("Home") && j.selectedName() != ""; }));
    const int coinsAtStart = GlobalValue::SavedCoins();
    int collected = 0;
    j.tap(Key::Return);  // Play: the level select, on level 1
    ASSERT_TRUE(j.waitFor([&] { return j.panelShown("Levels") && j.selectedName() == "1"; }, 120));
    j.tap(Key::Return);
    for (int n = 1; n <= wanted; ++n) {
      SCOPED_TRACE("Level " + std::to_string(n));
      const std::string scene = "Level " + std::to_string(n);
      ASSERT_TRUE(j.inScene(scene));
      const LevelWay way = wayFor(n);
      bool won = false;
      if (way.bot) {
        // A level with a start panel (the countdown's) waits for its button, as a player presses it.
        j.frames(100);
        if (j.panelShown("Startmenu")) {
          ASSERT_TRUE(j.waitFor([&] { return j.selectedName() != ""; }, 120)) << "no button on the start panel";
          j.tap(Key::Return);
        }
        contenttest::LevelBot bot(way.plan);
        const contenttest::BotResult r = bot.play(runner);
        won = r.won;
        EXPECT_EQ(r.slips, 0);
        if (!won) ADD_FAILURE() << "the bot got as far as x " << r.furthestX << (r.died ? ", and died" : "");
      } else {
        won = j.playReplay(
            (contenttest::contentDir().parent_path() / "tests" / "replays" / (n < 10 ? "level_0" : "level_")).string() +
            std::to_string(n) + ".replay");
      }
      ASSERT_TRUE(won) << scene << " was not won";
      if (const GameManager* gm = GameManager::Instance.get()) collected += gm->Coin;
      ASSERT_TRUE(j.waitFor([&] { return j.panelShown("GameFinish"); }, 300));
      ASSERT_TRUE(j.waitFor([&] { return j.selectedName() == "NextBut"; }, 300)) << j.selectedName();
      j.frames(120);  // the count-up and the stars
      passed = n;
      stars[n] = GlobalValue::LevelStar(scene);
      EXPECT_GE(stars[n], 1) << scene << " finished without a star";
      const bool nextInBuild = n < SaveRecord::kLevels && SceneExists(j.world(), "Level " + std::to_string(n + 1));
      if (n == wanted || !nextInBuild) {
        if (n < wanted)
          std::fprintf(stderr, "journey_full: stops after Level %d: Level %d is not in this build\n", n, n + 1);
        break;
      }
      j.tap(Key::Return);  // Next
    }
    for (int i = 0; i < 4 && j.selectedName() != "HomeBut"; ++i) j.tap(Key::Left);
    ASSERT_EQ(j.selectedName(), "HomeBut");
    j.tap(Key::Return);
    ASSERT_TRUE(j.inScene("MainMenu"));
    j.frames(30);
    banked = coinsAtStart + collected;
    EXPECT_EQ(GlobalValue::LevelPass(), passed);
    EXPECT_EQ(GlobalValue::SavedCoins(), banked);
    EXPECT_EQ(GlobalValue::SavedLives(), 10) << "a clean run loses no life";
  }
  std::fprintf(stderr, "journey_full: %d level(s) passed, %d coins banked\n", passed, banked);

  // A fresh start on the same folder shows exactly what the run kept.
  GlobalValue::ResetRunTimeValues();
  Runner again(o);
  std::string err;
  ASSERT_TRUE(again.setup(err)) << err;
  Journeyer j(again);
  ASSERT_TRUE(j.inScene("MainMenu"));
  j.frames(10);
  EXPECT_EQ(GlobalValue::LevelPass(), passed);
  EXPECT_EQ(GlobalValue::SavedCoins(), banked);
  for (const auto& [n, s] : stars) EXPECT_EQ(GlobalValue::LevelStar("Level " + std::to_string(n)), s) << "level " << n;
  std::vector<Level*> buttons;
  again.world().findObjectsOfType(buttons, /*includeInactive=*/true);
  for (Level* b : buttons) {
    const int n = b->LevelNumber();
    const bool inBuild = SceneExists(again.world(), "Level " + std::to_string(n));
    EXPECT_EQ(b->IsOpen(), n <= passed + 1 && inBuild) << "level " << n;
  }
}

}  // namespace
}  // namespace fq
