// The developer reset: one routine wipes progress, and what is earned after it is kept by the
// real game at its next start. Also the switches of the developer mode that read the store.
#include "game/devtools/dev_mode.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <memory>

#include "common/game_run.h"
#include "common/temp_folder.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widgets.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/global_value.h"
#include "persistence/support/persist_run.h"

extern char** environ;

namespace fq {
namespace {

namespace fs = std::filesystem;

int runGame(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The reset used to delete the preference entries only: the mirrored setters wrote the old
// record's values back and the next start, missing its first-start entry, lost what came after.
TEST(DeveloperReset, ProgressMadeAfterAResetSurvivesTheNextStartOfTheRealGame) {
  const std::string exe = std::string(FQ_BINARY_DIR) + "/flintquake";
  if (!fs::exists(exe)) GTEST_SKIP() << "the game is not built";
  log::setEcho(false);
  test::TempDir dir;
  {
    test::PersistRun run(dir.path());
    GlobalValue::SavedCoins(4321);
    GlobalValue::LevelPass(7);
    GameBridge::savesData.Character2 = 1;
    GameBridge::savesData.ChoosenCharacterID = 2;
    GameBridge::savesData.ChoosenCharacterInstanceID = 2;
    GameBridge::SaveProgress();
    run.world().step();

    ResetAllProgress();
    EXPECT_EQ(GlobalValue::SavedCoins(), 200);
    EXPECT_EQ(GlobalValue::LevelPass(), 0);
    EXPECT_EQ(GameBridge::savesData.Character2, 0);
    EXPECT_EQ(GameBridge::savesData.ChoosenCharacterInstanceID, 0) << "no key of the lost character is kept";
    EXPECT_EQ(GameBridge::savesData.ChoosenCharacterID, 0);

    GlobalValue::SavedCoins(250);  // earned after the reset
    GlobalValue::LevelPass(1);
    run.world().step();
  }
  const std::string data = dir.path().string();
  ASSERT_EQ(runGame({exe, "--headless", "--frames", "3", "--data-dir", data, "--lang", "en"}), 0);
  PrefStore after(dir.path());
  EXPECT_EQ(after.getInt("Coins", 0), 250);
  EXPECT_EQ(after.getInt("LevelReached", -1), 1);
  EXPECT_EQ(after.getInt("FirstGame", 0), 1);
  auto parsed = SaveRecord::parse(test::slurp(test::savePath(dir.path())));
  ASSERT_TRUE(parsed.ok) << parsed.why;
  EXPECT_EQ(parsed.record.SavedCoins, 250);
  EXPECT_EQ(parsed.record.LevelReached, 1);
  EXPECT_EQ(parsed.record.Character2, 0);
}

TEST(DeveloperMode, OnlyTheWholeConfiguredCodeOrEnoughClicksSwitchItOn) {
  struct CodeCase {
    const char* typed;
    const char* code;
    bool on;
  };
  const CodeCase codes[] = {{"flintdev", "flintdev", true},
                            {"xflintdevx", "flintdev", false},
                            {"flint", "flintdev", false},
                            {"", "", false},  // an emptied field never matches an unset code
                            {"anything", "", false}};
  for (const CodeCase& c : codes) {
    SCOPED_TRACE(::testing::Message() << "'" << c.typed << "' against '" << c.code << "'");
    test::TempDir dir;
    test::PersistRun run(dir.path());
    auto& console = run.world().createObject("Console").addComponent<DevConsole>();
    console.developerCode = c.code;
    console.OnInputValueChanged(c.typed);
    EXPECT_EQ(devmode::IsOn(), c.on);
    EXPECT_EQ(console.text.empty(), c.on || !*c.typed) << "the field is cleared once the code is taken";
  }
  {
    // A console as a scene places it, with nothing set: the code and the key are the settings'.
    const DevModeSettings settings = loadDevModeSettings(FQ_CONTENT_DIR);
    ASSERT_FALSE(settings.developerCode.empty());
    test::TempDir dir;
    test::PersistRun run(dir.path());
    auto& console = run.world().createObject("Console").addComponent<DevConsole>();
    EXPECT_EQ(console.shortcut, settings.shortcut);
    console.OnInputValueChanged(settings.developerCode);
    EXPECT_TRUE(devmode::IsOn());
  }
  struct ClickCase {
    int required;
    int clicks;
    bool on;
  };
  for (ClickCase c : {ClickCase{0, 10, false}, ClickCase{1, 10, false}, ClickCase{2, 1, false}, ClickCase{2, 2, true},
                      ClickCase{7, 6, false}, ClickCase{7, 7, true}}) {
    SCOPED_TRACE(::testing::Message() << c.clicks << " of " << c.required);
    test::TempDir dir;
    test::PersistRun run(dir.path());
    auto& area = run.world().createObject("Area").addComponent<InvisibleClickCounter>();
    area.requiredClicks = c.required;
    for (int i = 0; i < c.clicks; ++i) area.Click();
    EXPECT_EQ(devmode::IsOn(), c.on);
  }
}

TEST(DeveloperMode, RememberedModeShowsTheListedObjectsFromTheFirstFrameAndAnOffSceneEndsIt) {
  test::TempDir dir;
  {
    test::PersistRun run(dir.path());
    devmode::Set(true);
  }
  test::PersistRun run(dir.path());
  World& w = run.world();
  GameObject* shown = nullptr;
  {
    World::ActivationBatch batch(w);
    shown = &w.createObject("DevButtons", nullptr, false);
    w.createObject("Controller").addComponent<DevModeActivateObjectsController>().myObjects = {shown};
  }
  EXPECT_TRUE(shown->activeSelf()) << "before any frame is drawn";
  w.createObject("Off").addComponent<DevModeOff>();
  w.step();
  w.step();
  EXPECT_FALSE(devmode::IsOn());
  EXPECT_FALSE(shown->activeSelf());
}

TEST(DeveloperMode, UnlockingLevelsUsesTheConfiguredLevelTotal) {
  test::TempDir dir;
  test::PersistRun run(dir.path());
  devmode::UnlockLevelsDev(run.world());
  EXPECT_EQ(GlobalValue::LevelPass(), devmode::TotalLevels());
  EXPECT_EQ(GameBridge::savesData.LevelReached, devmode::TotalLevels());
  devmode::Give5000Coins();
  EXPECT_EQ(GlobalValue::SavedCoins(), 5200);
}

// The shipped main menu's hidden area: fingers on the game's name, as many as the settings file
// says, switch the mode on and show the badge at once; one fewer does nothing. The count comes from
// content/devmode.json, so a changed setting needs no change in the scene.
TEST(DeveloperMode, TheMainMenusHiddenAreaTakesTheConfiguredNumberOfClicks) {
  const DevModeSettings settings = loadDevModeSettings(FQ_CONTENT_DIR);
  ASSERT_GE(settings.clicks, 2) << "the shipped settings leave the hidden area off";
  test::TempDir dir;
  RunOptions o;
  o.scene = "MainMenu";
  o.dataDir = dir.path().string();
  auto run = std::make_unique<test::GameRun>(o);
  run->step(2);
  GameObject* canvas = run->world().find("MainMenuCanvas");
  GameObject* area = test::GameRun::below(canvas, "Home/Title/DevArea");
  GameObject* badge = test::GameRun::below(canvas, "Home/DevBadge");
  ASSERT_TRUE(area && badge);
  EXPECT_EQ(area->getComponent<InvisibleClickCounter>()->requiredClicks, settings.clicks);
  EXPECT_FALSE(badge->activeSelf());
  const Rect r = area->getComponent<UiRect>()->screenRect();
  const Vec2 size = run->input().windowSize();
  const Vec2 at{(r.x + r.w / 2) / size.x, (r.y + r.h / 2) / size.y};
  auto tapArea = [&] {
    run->input().touch(1, TouchAction::Down, at);
    run->step();
    run->input().touch(1, TouchAction::Up, at);
    run->step();
  };
  for (int i = 1; i < settings.clicks; ++i) tapArea();
  EXPECT_FALSE(devmode::IsOn()) << "one click short";
  EXPECT_FALSE(badge->activeSelf());
  tapArea();
  EXPECT_TRUE(devmode::IsOn());
  run->step();
  EXPECT_TRUE(badge->activeSelf());

  // The next start remembers it: the badge is up in the menu's first frame.
  run.reset();
  test::GameRun again(o);
  again.step();
  GameObject* next = test::GameRun::below(again.world().find("MainMenuCanvas"), "Home/DevBadge");
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->activeSelf());
}

}  // namespace
}  // namespace fq
