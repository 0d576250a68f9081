// The game as a player meets it, through the real menus with the keyboard only: start-up, the main
// menu, the level select, Level 1 to its finish flag, "next" into Level 2, its finish, and home.
// Then a fresh start on the same data folder shows what the run kept.
//
// With FQ_WRITE_REPLAY=path the run is written as a replay (tests/replays/journey.replay was made
// so; CI plays it back and checks its expectations against the trace).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/temp_folder.h"
#include "content/support/level_bot.h"
#include "content/support/level_routes.h"
#include "content/support/menu_driver.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input_script.h"
#include "engine/platform/data_folder.h"
#include "engine/scene/runner.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widgets.h"
#include "game/flow/game_manager.h"
#include "game/menu/level.h"
#include "game/persistence/global_value.h"

namespace fq {
namespace {

using contenttest::DataFolder;

class Journey : public contenttest::MenuDriver {
 public:
  using MenuDriver::MenuDriver;
  // Plays the level the bot's way, without a recorder of its own (the journey records).
  contenttest::BotResult play(contenttest::BotPlan plan) {
    plan.record = false;
    contenttest::LevelBot bot(plan);
    return bot.play(runner_);
  }
};

TEST(Journey, MenuLevelOneNextLevelTwoAndHomeKeepTheirProgressAcrossARestart) {
  log::setEcho(false);
  DataFolder data;
  GlobalValue::ResetRunTimeValues();
  RunOptions o;
  o.headless = true;
  o.scene = "Bootstrap";
  int coinsAtStart = 0;
  {
    Runner runner(o);
    std::string err;
    ASSERT_TRUE(runner.setup(err)) << err;
    InputRecorder recorder;
    recorder.attach(runner.input().input);
    Journey j(runner);

    ASSERT_TRUE(j.inScene("MainMenu"));
    ASSERT_TRUE(j.waitFor([&] { return j.panelShown("Home") && j.selectedName() != ""; }));
    coinsAtStart = GlobalValue::SavedCoins();
    j.tap(Key::Return);  // Play: the level select, on level 1
    ASSERT_TRUE(j.waitFor([&] { return j.panelShown("Levels") && j.selectedName() == "1"; }, 120))
        << "selected: " << j.selectedName();
    j.tap(Key::Return);
    ASSERT_TRUE(j.inScene("Level 1"));
    EXPECT_EQ(GlobalValue::levelPlaying, 1);

    contenttest::BotPlan one;
    one.scene = "Level 1";
    one.finishX = contenttest::kLevel01FinishX + 2;
    one.maxSeconds = 90;
    contenttest::BotResult r1 = j.play(one);
    ASSERT_TRUE(r1.won) << "Level 1: got as far as x " << r1.furthestX;
    ASSERT_TRUE(j.waitFor([&] { return j.panelShown("GameFinish"); }, 300));
    ASSERT_TRUE(j.waitFor([&] { return j.selectedName() == "NextBut"; }, 300)) << j.selectedName();
    j.frames(180);  // the count-up and the stars, as a player would watch them
    j.tap(Key::Return);
    ASSERT_TRUE(j.inScene("Level 2"));
    EXPECT_EQ(GlobalValue::levelPlaying, 2);
    EXPECT_GE(GlobalValue::LevelPass(), 1);

    contenttest::BotPlan two;
    two.scene = "Level 2";
    two.route = contenttest::level02Route();
    two.finishX = contenttest::kLevel02FinishX + 2;
    two.maxSeconds = 150;
    contenttest::BotResult r2 = j.play(two);
    ASSERT_TRUE(r2.won) << "Level 2: got as far as x " << r2.furthestX;
    ASSERT_TRUE(j.waitFor([&] { return j.panelShown("GameFinish") && j.selectedName() == "NextBut"; }, 300));
    j.frames(120);
    for (int i = 0; i < 4 && j.selectedName() != "HomeBut"; ++i) j.tap(Key::Left);
    ASSERT_EQ(j.selectedName(), "HomeBut");
    j.tap(Key::Return);
    ASSERT_TRUE(j.inScene("MainMenu"));
    j.frames(30);

    EXPECT_EQ(GlobalValue::LevelPass(), 2);
    EXPECT_EQ(GlobalValue::SavedLives(), 10) << "no life lost on a clean run";
    EXPECT_GE(GlobalValue::LevelStar("Level 1"), 1);
    EXPECT_GE(GlobalValue::LevelStar("Level 2"), 1);
    EXPECT_FALSE(j.panelShown("Loading"));
    // What the two runs picked up is banked at each finish, and the route's points earn two stars.
    const int banked = coinsAtStart + r1.coins + r2.coins;
    EXPECT_GT(r1.coins, 0);
    EXPECT_GT(r2.coins, 0);
    EXPECT_EQ(GlobalValue::SavedCoins(), banked);
    EXPECT_EQ(GlobalValue::LevelStar("Level 1"), 2);
    EXPECT_EQ(GlobalValue::LevelStar("Level 2"), 2);

    if (const char* path = std::getenv("FQ_WRITE_REPLAY")) {
      ReplayHeader h;
      h.seed = o.seed;
      h.scene = o.scene;
      h.frames = static_cast<int>(runner.world().time().frameCount);
      h.options["ads"] = "off";  // recorded without an advert network
      std::ofstream out(path);
      out << formatReplayHeader(h);
      out << "# Start-up, the main menu and the level select by keyboard; Level 1 to its finish, \"next\" into\n"
             "# Level 2, its finish, and home. Two levels passed, both with stars, no life lost.\n"
             "# expect scene == MainMenu\n"
             "# expect panels == [\"Home\"]\n"
             "# expect progress.levelPass == 2\n"
             "# expect lives == 10\n"
             "# expect-ever scene == Level 1\n"
             "# expect-ever scene == Level 2\n"
             "# expect-ever state == Success\n"
             "# expect-ever panels == [\"GameFinish\"]\n"
             "# expect-ever panels == [\"Levels\"]\n"
             "# expect-never state == GameOver\n"
             "# expect-never panels == [\"Gameover\"]\n"
          << "# expect progress.coins == " << banked << "\n";
      out << recorder.script().toText();
    }
  }

  // A fresh start on the same folder: the menu opens with levels 1-3 open and 3 lit as the next.
  GlobalValue::ResetRunTimeValues();
  Runner again(o);
  std::string err;
  ASSERT_TRUE(again.setup(err)) << err;
  Journey j(again);
  ASSERT_TRUE(j.inScene("MainMenu"));
  j.frames(10);
  EXPECT_EQ(GlobalValue::LevelPass(), 2);
  EXPECT_GT(GlobalValue::SavedCoins(), coinsAtStart);
  EXPECT_GE(GlobalValue::LevelStar("Level 2"), 1);
  std::vector<Level*> buttons;
  again.world().findObjectsOfType(buttons, /*includeInactive=*/true);
  ASSERT_FALSE(buttons.empty());
  for (Level* b : buttons) {
    const int n = b->LevelNumber();
    EXPECT_EQ(b->IsOpen(), n <= 3) << "level " << n;
    EXPECT_EQ(b->IsHighlighted(), n == 3) << "level " << n;
  }
}

}  // namespace
}  // namespace fq
