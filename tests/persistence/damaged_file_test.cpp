// Damaged save files: no crash, a clear log line, the bad file kept aside, backup or defaults used,
// and the language still set.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/global_value.h"
#include "persistence/support/persist_run.h"

namespace fq {
namespace {

namespace fs = std::filesystem;

// Everything except the coins keeps its default, so a run restored from such a record has 10
// lives.
std::string goodRecord(int coins) {
  SaveRecord r;
  r.SavedCoins = coins;
  return r.toJson();
}

// Matches by prefix because the rest of the name varies. Directory order is unspecified, so
// callers must not rely on which file comes first.
std::vector<fs::path> setAsideFiles(const fs::path& save) {
  std::vector<fs::path> out;
  for (auto& e : fs::directory_iterator(save.parent_path()))
    if (e.path().filename().string().starts_with("SavesEditor.json.corrupt-")) out.push_back(e.path());
  return out;
}

struct Damage {
  const char* name;
  std::string bytes;
  bool withBackup;     // a good backup (coins 555) lies beside the file
  bool setAside;       // the file is moved aside
  int coins;           // what the run starts with
  int lives;
};

TEST(DamagedSaveFile, IsReportedKeptAsideAndReplacedByTheBackupOrDefaults) {
  // No row expects 900 coins: a run that shows them has used data from a file it should have
  // rejected.
  const std::string good = goodRecord(900);
  std::string garbage;
  // Repeatable bytes: 7919 is odd, so each 256 steps run through every byte value once (0, 239,
  // 222, ...), zero bytes included.
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919) & 0xFF);
  // The rows fall into three groups. Files rejected as a whole give the backup's 555 coins, or the
  // default 200 without one; the 3 MiB row belongs here although it is well-formed JSON. Files
  // that parse but hold bad members are set aside too, yet their good members are kept and the
  // backup is not used: "wrong types" has a backup but starts with 200 coins and its own 7 lives,
  // and 99999999999 does not fit an int, so it falls back to 200. Unknown or absent members are no
  // damage.
  const Damage cases[] = {
      {"empty", "", false, true, 200, 10},
      {"empty, with backup", "", true, true, 555, 10},
      {"truncated", good.substr(0, good.size() / 2), false, true, 200, 10},
      {"truncated, with backup", good.substr(0, good.size() / 2), true, true, 555, 10},
      {"not JSON", "coins = 900\n", false, true, 200, 10},
      {"a JSON array", "[1, 2, 3]", true, true, 555, 10},
      {"binary garbage", garbage, true, true, 555, 10},
      {"huge", "{\"SavedCoins\": 900, \"pad\": \"" + std::string(3 << 20, 'x') + "\"}", true, true, 555, 10},
      {"wrong types", R"({"SavedCoins": "lots", "Lives": 7, "isSound": 1, "openLevels": [true], "LevelStars2": 2.5})",
       true, true, 200, 7},
      {"out of range", R"({"SavedCoins": 99999999999, "Lives": 4})", false, true, 200, 4},
      {"unknown members", R"({"SavedCoins": 901, "Lives": 8, "futureThing": {"a": [1]}})", false, false, 901, 8},
      {"older record, members missing", R"({"SavedCoins": 902})", false, false, 902, 10},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const fs::path save = test::savePath(dir.path());
    // The files must be in place before PersistRun is constructed, since that is where the run
    // starts up.
    test::spill(save, c.bytes);
    if (c.withBackup) test::spill(save.string() + ".bak", goodRecord(555));
    log::clearRecent();
    test::PersistRun run(dir.path(), "ru");
    // Carries the record over to the values that GlobalValue returns below.
    GameBridge::savesData.LoadPlayerPrefs();
    EXPECT_EQ(GameBridge::EnvironmentData.language, "ru");
    EXPECT_EQ(GlobalValue::SavedCoins(), c.coins);
    EXPECT_EQ(GlobalValue::SavedLives(), c.lives);
    std::vector<fs::path> aside = setAsideFiles(save);
    if (c.setAside) {
      // Fatal, because aside[0] is read next.
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(test::slurp(aside[0]), c.bytes) << "the evidence is kept byte for byte";
      EXPECT_TRUE(log::contains(log::Level::Error, "is damaged")) << "a clear log line";
    } else {
      EXPECT_TRUE(aside.empty());
      // Searches for the bare word "save", so any error line containing it fails a harmless
      // record.
      EXPECT_FALSE(log::contains(log::Level::Error, "save"));
    }
    // What the run uses is on disk again, complete.
    auto written = SaveRecord::parse(test::slurp(save));
    // Even when members were dropped, the rewritten file must parse without a single problem.
    ASSERT_TRUE(written.ok);
    EXPECT_TRUE(written.problems.empty());
    EXPECT_EQ(written.record.SavedCoins, c.coins);
  }
}

TEST(DamagedSaveFile, ASecondDamagedFileDoesNotReplaceTheFirstOneKeptAside) {
  test::TempDir dir;
  const fs::path save = test::savePath(dir.path());
  // Each pass ends its run before the next file is written, so the second bad file replaces
  // whatever the first run left at the save path.
  for (const char* bytes : {"first bad", "second bad"}) {
    test::spill(save, bytes);
    test::PersistRun run(dir.path());
  }
  std::vector<fs::path> aside = setAsideFiles(save);
  ASSERT_EQ(aside.size(), 2u);
  // A set makes the comparison independent of directory order.
  std::set<std::string> contents{test::slurp(aside[0]), test::slurp(aside[1])};
  EXPECT_EQ(contents, (std::set<std::string>{"first bad", "second bad"}));
}

TEST(DamagedSaveFile, WrongTypedMembersKeepTheirDefaultsAndAreNamed) {
  auto parsed = SaveRecord::parse(R"({"Lives": true, "newPlayerName": 5, "Character2": 1, "openLevels": [true, false, true]})");
  // Wrongly typed members do not fail the parse; they are listed in problems while the rest is
  // read.
  ASSERT_TRUE(parsed.ok);
  EXPECT_EQ(parsed.record.Lives, 10);
  EXPECT_EQ(parsed.record.newPlayerName, "Hello!");
  EXPECT_EQ(parsed.record.Character2, 1);
  EXPECT_EQ(parsed.record.openLevels, (std::array<bool, 3>{true, false, true}));
  ASSERT_EQ(parsed.problems.size(), 2u);
  // In the file's member order.
  EXPECT_NE(parsed.problems[0].find("\"newPlayerName\""), std::string::npos);
  // "Lives" comes first in the input but second here, so the list does not follow the order of the
  // input text.
  EXPECT_NE(parsed.problems[1].find("\"Lives\""), std::string::npos);
}

TEST(SaveRecordFormat, WritingAndReadingGiveTheSameRecord) {
  SaveRecord r;
  // Non-ASCII letters, quotes and a line break only survive if the writer escapes them properly.
  r.newPlayerName = "Кремнетряс \"q\"\n";
  r.openLevels = {true, false, true};
  r.isSound = false;
  r.SavedCoins = -5;
  r.LevelReached = 2147483647;
  // Varies the values so that mixed-up levels show: stars run 1, 2, 3, 0, and the scroll index 1 +
  // l % 3 runs 2, 3, 1. The pointers are used unchecked, so both indexes must stay in range.
  for (int l = 1; l <= SaveRecord::kLevels; ++l) {
    *r.levelStars(l) = l % 4;
    *r.ateScroll(l, 1 + l % 3) = 1;
  }
  r.shieldBullet = 3;
  auto back = SaveRecord::parse(r.toJson());
  ASSERT_TRUE(back.ok);
  EXPECT_TRUE(back.problems.empty());
  EXPECT_EQ(back.record, r);
  // Outside the valid range the accessors return null: levels 0 and 19, and scroll 4.
  EXPECT_EQ(r.levelStars(0), nullptr);
  EXPECT_EQ(r.levelStars(19), nullptr);
  EXPECT_EQ(r.ateScroll(3, 4), nullptr);
}

}  // namespace
}  // namespace fq
