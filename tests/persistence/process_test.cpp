// Whole processes: a writer killed at random moments never leaves a broken or mixed save file,
// and the real game started twice on one data folder keeps what the first run wrote.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/global_value.h"
#include "persistence/support/persist_run.h"

extern char** environ;

namespace fq {
namespace {

namespace fs = std::filesystem;

// Writes progress as fast as it can through the real save path: every frame one more coin, and
// every mirrored value (and a name whose length changes the file's size) follows the same counter.
// Each frame's end writes the record; the count is then reported on `report`.
[[noreturn]] void writeForever(const fs::path& folder, int report) {
  log::setEcho(false);
  test::PersistRun run(folder);
  for (int i = GlobalValue::SavedCoins() + 1;; ++i) {
    GlobalValue::SavedCoins(i);
    // Within the ranges a load keeps, so that every value can be checked against the counter.
    GlobalValue::SavedLives(i % SaveRecord::kMaxLives);
    GlobalValue::LevelPass(i % SaveRecord::kLevels);
    GlobalValue::grenade(i);
    GameBridge::savesData.newPlayerName = std::string(static_cast<size_t>(i % 97), 'n');
    GameBridge::SaveProgress();
    run.world().step();
    if (write(report, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
  }
}

TEST(CrashSafety, AKilledWriterLeavesTheOldOrTheNewRecordNeverAMix) {
  test::TempDir dir;
  const fs::path save = test::savePath(dir.path());
  std::mt19937 rng(12345);
  int last = 0;
  for (int round = 0; round < 30; ++round) {
    // The kill follows a random number of finished writes, not a random delay: on a loaded machine
    // a delay can pass before the writer has started at all.
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(report[0]);
      writeForever(dir.path(), report[1]);
    }
    close(report[1]);
    const int wanted = std::uniform_int_distribution<int>(1, 40)(rng);
    int reports = 0, written = 0;
    for (int v = 0; reports < wanted && read(report[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v); ++reports)
      written = v;
    kill(child, SIGKILL);
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_EQ(reports, wanted) << "round " << round << ": the writer stopped on its own";
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;
    ASSERT_TRUE(fs::exists(save)) << "round " << round;
    auto parsed = SaveRecord::parse(test::slurp(save));
    ASSERT_TRUE(parsed.ok) << "round " << round << ": " << parsed.why;
    ASSERT_TRUE(parsed.problems.empty()) << "round " << round;
    const SaveRecord& r = parsed.record;
    const int coins = r.SavedCoins == 200 ? 0 : r.SavedCoins;  // the default record before any change
    if (coins > 0) {
      EXPECT_EQ(r.Lives, coins % SaveRecord::kMaxLives) << "round " << round;
      EXPECT_EQ(r.LevelReached, coins % SaveRecord::kLevels);
      EXPECT_EQ(r.grenade, coins);
      EXPECT_EQ(r.newPlayerName, std::string(static_cast<size_t>(coins % 97), 'n'));
    }
    EXPECT_GE(coins, written) << "round " << round << ": a finished write was lost";
    EXPECT_GE(coins, last) << "round " << round << ": progress went back";
    last = coins;
  }
  for (auto& e : fs::directory_iterator(save.parent_path()))
    EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();
}

int runGame(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(TwoRuns, TheRealGameKeepsWhatAnEarlierRunWrote) {
  const std::string exe = std::string(FQ_BINARY_DIR) + "/flintquake";
  if (!fs::exists(exe)) GTEST_SKIP() << "the game is not built";
  test::TempDir dir;
  auto start = [&] {
    return runGame({exe, "--headless", "--frames", "3", "--data-dir", dir.path().string(), "--lang", "en"});
  };
  ASSERT_EQ(start(), 0);
  {
    PrefStore fresh(dir.path());
    EXPECT_EQ(fresh.getInt("Coins", 0), 200);
    EXPECT_EQ(fresh.getInt("Lives", 0), 10);
    EXPECT_EQ(fresh.getInt("normalBullet", 0), 10);
    EXPECT_EQ(fresh.getInt("grenade", 0), 5);
    EXPECT_EQ(fresh.getInt("LevelReached", -1), 0);
    EXPECT_EQ(fresh.getInt("Character1", 0), 1);
  }
  {
    test::PersistRun play(dir.path());
    GlobalValue::SavedCoins(1234);
    GlobalValue::LevelStar("Level 16", 2);
    GlobalValue::shieldBullet(4);
  }
  // A wiped store must not cost the progress.
  fs::remove(dir.path() / "prefs.json");
  fs::remove(dir.path() / "prefs.json.bak");
  ASSERT_EQ(start(), 0);
  PrefStore after(dir.path());
  EXPECT_EQ(after.getInt("Coins", 0), 1234);
  EXPECT_EQ(after.getInt("LevelStarsLevel 16", 0), 2);
  EXPECT_EQ(after.getInt("shieldBullet", 0), 4);
  EXPECT_EQ(after.getInt("FirstGame", 0), 1);
}

}  // namespace
}  // namespace fq
