// Damaged save files: no crash, a clear log line, the bad file kept aside, backup or defaults used,
// and the language still set.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/global_value.h"
#include "persistence/support/persist_run.h"

namespace fq {
namespace {

namespace fs = std::filesystem;

// Everything except the coins keeps its default, so a test can tell by the coin count alone which
// record was used.
std::string goodRecord(int coins) {
  SaveRecord r;
  r.SavedCoins = coins;
  return r.toJson();
}

// A complete record with some members replaced; a null removes the member.
std::string patchedRecord(const std::string& patch) {
  // The ordered type keeps the members in the order toJson() wrote them. A replaced member stays
  // in its place and an unknown one goes to the end.
  nlohmann::ordered_json doc = nlohmann::ordered_json::parse(SaveRecord{}.toJson());
  const nlohmann::ordered_json changes = nlohmann::ordered_json::parse(patch);
  for (auto& [k, v] : changes.items()) {
    // Since null means removal, a patch cannot put a literal null into the file.
    if (v.is_null())
      doc.erase(k);
    else
      doc[k] = v;
  }
  return doc.dump(2);
}

// What the first records held: everything up to the members added with levels 12-18 and the shield.
std::string olderRecord(int coins) {
  // The patch is built as text and its opening brace stays open until the return below.
  std::string patch = R"({"ChoosenCharacterInstanceID": null, "shieldBullet": null)";
  for (int l = 12; l <= SaveRecord::kLevels; ++l) {
    // Level 12, for example, removes LevelStars12 here and AteScroll121, AteScroll122 and
    // AteScroll123 in the inner loop.
    patch += fmt::format(R"(, "LevelStars{}": null)", l);
    for (int s = 1; s <= 3; ++s) patch += fmt::format(R"(, "AteScroll{}{}": null)", l, s);
  }
  // In the format string the first pair of braces takes the number and the doubled one prints a
  // single closing brace: 902 coins end the patch with "SavedCoins": 902}.
  return patchedRecord(patch + fmt::format(R"(, "SavedCoins": {}}})", coins));
}

// Finds the copies by the start of their name, whatever follows "corrupt-" and whatever kind of
// file it is. The save's folder must exist, or the iterator throws, and the order of the result is
// not fixed.
std::vector<fs::path> setAsideFiles(const fs::path& save) {
  std::vector<fs::path> out;
  for (auto& e : fs::directory_iterator(save.parent_path()))
    if (e.path().filename().string().starts_with("SavesEditor.json.corrupt-")) out.push_back(e.path());
  return out;
}

// One row gives what lies on disk before the run and what must hold after it. A row with setAside
// needs bytes, because the test compares the moved file with them.
struct Damage {
  const char* name;
  std::optional<std::string> bytes;  // none: no save file at all
  bool withBackup;                   // a good backup (coins 555) lies beside the file
  bool setAside;                     // the file is moved aside
  int coins;                         // what the run starts with
  int lives;
  const char* warning = nullptr;  // a warning the run logs
};

// Each case gets its own folder, so copies set aside by one case are not counted in the next. The
// checks then go through what the run uses, the copies, the log, the backup and the rewritten save
// file.
TEST(DamagedSaveFile, IsReportedKeptAsideAndReplacedByTheBackupOrDefaults) {
  // No row expects 900 coins: if that number turned up, a file that should have been refused would
  // have been read.
  const std::string good = goodRecord(900);
  std::string garbage;
  // 7919 is odd, so the low byte runs through all 256 values every 256 steps (0, 239, 222 and so
  // on), zero bytes included.
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919) & 0xFF);
  // The coins show the source: 555 is the backup, 200 the default, and 901 or 902 the file itself.
  // "wrong types" has a backup and still expects 200 coins with 7 lives: the file parses, so its
  // usable members count and only the bad ones fall back to defaults, though a copy is set aside.
  // In "a member twice", substr(1) drops the record's own opening brace so that a second
  // SavedCoins can be put in front.
  const Damage cases[] = {
      {"empty", "", false, true, 200, 10},
      {"empty, with backup", "", true, true, 555, 10},
      {"truncated", good.substr(0, good.size() / 2), false, true, 200, 10},
      {"truncated, with backup", good.substr(0, good.size() / 2), true, true, 555, 10},
      {"not JSON", "coins = 900\n", false, true, 200, 10},
      {"a JSON array", "[1, 2, 3]", true, true, 555, 10},
      {"binary garbage", garbage, true, true, 555, 10},
      {"huge", "{\"SavedCoins\": 900, \"pad\": \"" + std::string(3 << 20, 'x') + "\"}", true, true, 555, 10},
      {"wrong types",
       patchedRecord(R"({"SavedCoins": "lots", "Lives": 7, "isSound": 1, "openLevels": [true], "LevelStars2": 2.5})"),
       true, true, 200, 7},
      {"outside 32 bits", patchedRecord(R"({"SavedCoins": 99999999999, "Lives": 4})"), false, true, 200, 4},
      {"unknown members", patchedRecord(R"({"SavedCoins": 901, "Lives": 8, "futureThing": {"a": [1]}})"), false, false,
       901, 8},
      {"older record, later members missing", olderRecord(902), false, false, 902, 10},
      {"missing, with backup", std::nullopt, true, false, 555, 10, "is missing; progress restored"},
      {"an empty object", "{}", true, true, 555, 10, "restored from the save backup"},
      {"an empty object, no backup", "{}", false, true, 200, 10, "starts from defaults"},
      {"some other program's JSON", R"({"version": 3, "name": "settings", "volume": 0.5})", true, true, 555, 10},
      {"a few members only", R"({"SavedCoins": 902})", true, true, 555, 10},
      {"a core member missing", patchedRecord(R"({"Lives": null, "SavedCoins": 903})"), true, true, 555, 10},
      {"a member twice", "{\n  \"SavedCoins\": 1," + patchedRecord(R"({"SavedCoins": 904})").substr(1), true, true, 555,
       10},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const fs::path save = test::savePath(dir.path());
    if (c.bytes) test::spill(save, *c.bytes);
    if (c.withBackup) test::spill(save.string() + ".bak", goodRecord(555));
    // Has to come before the run starts, so that the log checks below see the lines of this case
    // and none from the case before.
    log::clearRecent();
    test::PersistRun run(dir.path(), "ru");
    GameBridge::savesData.LoadPlayerPrefs();
    EXPECT_EQ(GameBridge::EnvironmentData.language, "ru");
    EXPECT_EQ(GlobalValue::SavedCoins(), c.coins);
    EXPECT_EQ(GlobalValue::SavedLives(), c.lives);
    std::vector<fs::path> aside = setAsideFiles(save);
    if (c.setAside) {
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(test::slurp(aside[0]), *c.bytes) << "the evidence is kept byte for byte";
      EXPECT_TRUE(log::contains(log::Level::Error, "is damaged")) << "a clear log line";
    } else {
      // A missing file belongs here too: it is worth a warning, but no error that mentions the
      // save.
      EXPECT_TRUE(aside.empty());
      EXPECT_FALSE(log::contains(log::Level::Error, "save"));
    }
    if (c.warning) {
      EXPECT_TRUE(log::contains(log::Level::Warning, c.warning));
    }
    // This also covers the row that goes on with 200 coins: its backup must still hold 555.
    if (c.withBackup) {
      EXPECT_EQ(SaveRecord::parse(test::slurp(save.string() + ".bak")).record.SavedCoins, 555)
          << "the backup is never replaced by what the run fell back to";
    }
    // What the run uses is on disk again, complete.
    auto written = SaveRecord::parse(test::slurp(save));
    ASSERT_TRUE(written.ok);
    // No problems means that the wrong-typed members were written back with proper values, so the
    // next load has nothing to complain about.
    EXPECT_TRUE(written.problems.empty());
    EXPECT_EQ(written.record.SavedCoins, c.coins);
  }
}

// The two runs follow each other at once in one folder, so the names of the copies must differ
// even then. Each run ends with its loop pass, before the next bad file is written.
TEST(DamagedSaveFile, ASecondDamagedFileDoesNotReplaceTheFirstOneKeptAside) {
  test::TempDir dir;
  const fs::path save = test::savePath(dir.path());
  for (const char* bytes : {"first bad", "second bad"}) {
    test::spill(save, bytes);
    test::PersistRun run(dir.path());
  }
  std::vector<fs::path> aside = setAsideFiles(save);
  ASSERT_EQ(aside.size(), 2u);
  // Compared as a set because the folder listing may give the two files in either order.
  std::set<std::string> contents{test::slurp(aside[0]), test::slurp(aside[1])};
  EXPECT_EQ(contents, (std::set<std::string>{"first bad", "second bad"}));
}

TEST(DamagedSaveFile, WrongTypedMembersKeepTheirDefaultsAndAreNamed) {
  auto parsed = SaveRecord::parse(
      patchedRecord(R"({"Lives": true, "newPlayerName": 5, "Character2": 1, "openLevels": [true, false, true]})"));
  ASSERT_TRUE(parsed.ok);
  // The default is 10; true must not be read as the number 1.
  EXPECT_EQ(parsed.record.Lives, 10);
  EXPECT_EQ(parsed.record.newPlayerName, "Hello!");
  EXPECT_EQ(parsed.record.Character2, 1);
  EXPECT_EQ(parsed.record.openLevels, (std::array<bool, 3>{true, false, true}));
  // Character2 and openLevels have the right types, so they are taken over and only two members
  // are reported.
  ASSERT_EQ(parsed.problems.size(), 2u);
  // In the file's member order.
  EXPECT_NE(parsed.problems[0].find("\"newPlayerName\""), std::string::npos);
  // The patch names Lives first, but patchedRecord replaces values in place, so the record's own
  // order decides.
  EXPECT_NE(parsed.problems[1].find("\"Lives\""), std::string::npos);
}

TEST(SaveRecordFormat, WritingAndReadingGiveTheSameRecord) {
  SaveRecord r;
  // Letters outside ASCII, quotes and a line break make the name depend on correct escaping in
  // both directions.
  r.newPlayerName = "Кремнетряс \"q\"\n";
  r.openLevels = {true, false, true};
  r.isSound = false;
  r.SavedCoins = SaveRecord::kMaxCount;  // the edges of the ranges the load keeps
  r.LevelReached = SaveRecord::kLevels;
  // Stars run through 0 to 3 and the scroll moves on with the level (level 1 sets scroll 2, level
  // 2 scroll 3, level 3 scroll 1), so values that land in a neighbour's member show up in the
  // comparison.
  for (int l = 1; l <= SaveRecord::kLevels; ++l) {
    *r.levelStars(l) = l % 4;
    *r.ateScroll(l, 1 + l % 3) = 1;
  }
  r.shieldBullet = 3;
  auto back = SaveRecord::parse(r.toJson());
  ASSERT_TRUE(back.ok);
  EXPECT_TRUE(back.problems.empty());
  EXPECT_EQ(back.record, r);
  // Levels and scrolls count from 1; a number outside the range gives null, so callers with an
  // unchecked number must test the pointer.
  EXPECT_EQ(r.levelStars(0), nullptr);
  EXPECT_EQ(r.levelStars(19), nullptr);
  EXPECT_EQ(r.ateScroll(3, 4), nullptr);
}

// Numbers the game cannot use are brought into range at load, one warning each, and the rest of
// the record is kept as it is.
TEST(DamagedSaveFile, ValuesOutsideTheirRangeAreClampedWithAWarningEach) {
  // The member text includes the raw value, so the warning has to tell what stood in the file. The
  // preference key can differ from the member's name: LevelStars3 is stored as "LevelStarsLevel
  // 3".
  struct Case {
    const char* patch;
    const char* member;  // named in the warning
    const char* key;     // the preference entry
    int expected;
  };
  const Case cases[] = {
      {R"({"SavedCoins": -500})", "\"SavedCoins\" -500", "Coins", 0},
      {R"({"LevelReached": -3})", "\"LevelReached\" -3", "LevelReached", 0},
      {R"({"LevelReached": 999})", "\"LevelReached\" 999", "LevelReached", SaveRecord::kLevels},
      {R"({"Lives": -1})", "\"Lives\" -1", "Lives", 0},
      {R"({"Lives": 2147483647})", "\"Lives\" 2147483647", "Lives", SaveRecord::kMaxLives},
      {R"({"LevelStars3": 99})", "\"LevelStars3\" 99", "LevelStarsLevel 3", 3},
      {R"({"LevelStars15": -2})", "\"LevelStars15\" -2", "LevelStarsLevel 15", 0},
      {R"({"AteScroll21": 7})", "\"AteScroll21\" 7", "AteScroll21", 1},
      {R"({"grenade": -9})", "\"grenade\" -9", "grenade", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.patch);
    test::TempDir dir;
    const fs::path save = test::savePath(dir.path());
    // Inserting after the opening brace gives, for example, {"SavedCoins": 321, "LevelReached":
    // -3}. The row that patches SavedCoins then names it twice, and its own later value wins, so
    // the check for 321 leaves that row out.
    test::spill(save, patchedRecord(std::string(c.patch).insert(1, R"("SavedCoins": 321, )")));
    log::clearRecent();
    test::PersistRun run(dir.path());
    GameBridge::savesData.LoadPlayerPrefs();
    // The fallback matches no expected value, so an entry that was never stored fails the check
    // instead of passing as 0.
    EXPECT_EQ(GlobalValue::Store()->getInt(c.key, -12345), c.expected);
    if (std::string_view(c.key) != "Coins") {
      EXPECT_EQ(GlobalValue::SavedCoins(), 321) << "the rest is kept";
    }
    EXPECT_TRUE(log::contains(log::Level::Warning, c.member));
    EXPECT_TRUE(setAsideFiles(save).empty()) << "a usable record is not damaged";
    EXPECT_EQ(SaveRecord::parse(test::slurp(save)).clamped.size(), 0u) << "the file now holds the usable value";
  }
}

// The save file is unusable and the backup is older than the preference store: both are valid
// copies of the same progress, and the newer one must not be overwritten by the older.
TEST(DamagedSaveFile, RestoringFromTheBackupKeepsNewerProgressFromThePreferenceStore) {
  struct Case {
    const char* name;
    bool storeNewer;      // prefs.json written after the backup
    bool storeHasRecord;  // the store holds the mirrored entries at all
    int coins, levelReached, stars2, stars1;
  };
  // Coins come from the newer side, while level and stars take the higher value from either. With
  // an older store, the backup's 239 coins stand beside level 2 and the 3 stars that only the
  // store knows. Level 1 has 2 stars in the backup and 1 in the store, so 2 is expected both ways.
  const Case cases[] = {
      {"store newer", true, true, 273, 2, 3, 2},
      {"store older", false, true, 239, 2, 3, 2},  // the backup's counts, the higher progress
      {"store without the record", true, false, 239, 1, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const fs::path save = test::savePath(dir.path());
    SaveRecord older;
    older.SavedCoins = 239;
    older.LevelReached = 1;
    *older.levelStars(1) = 2;
    fs::create_directories(save.parent_path());
    test::spill(save.string() + ".bak", older.toJson());
    test::spill(save, older.toJson().substr(0, 100));  // truncated
    {
      // The inner scope ends the store before the file's time is set below and before the run
      // opens the same folder.
      PrefStore store(dir.path());
      if (c.storeHasRecord) {
        SaveRecord newer = older;
        newer.SavedCoins = 273;
        newer.LevelReached = 2;
        *newer.levelStars(1) = 1;  // a replay with fewer stars: the higher stays
        *newer.levelStars(2) = 3;
        // Here the call carries values from the record into the store, which is how prefs.json
        // gets the mirrored entries.
        newer.LoadPlayerPrefs(store);
      }
      // In the row without the record this is the only entry, so prefs.json exists but has no
      // progress to offer.
      store.setInt("FirstGame", 1);
      ASSERT_TRUE(store.save());
    }
    const auto backupAt = fs::last_write_time(save.string() + ".bak");
    // Both files were written moments apart, so their times are set a full minute from each other
    // to make the order certain.
    fs::last_write_time(dir / "prefs.json", backupAt + std::chrono::seconds(c.storeNewer ? 60 : -60));
    log::clearRecent();
    test::PersistRun run(dir.path());
    GameBridge::savesData.LoadPlayerPrefs();
    EXPECT_EQ(GlobalValue::SavedCoins(), c.coins);
    EXPECT_EQ(GlobalValue::LevelPass(), c.levelReached);
    EXPECT_EQ(GlobalValue::LevelStar("Level 2"), c.stars2);
    EXPECT_EQ(GlobalValue::LevelStar("Level 1"), c.stars1);
    if (c.storeHasRecord) {
      EXPECT_TRUE(log::contains(log::Level::Warning, c.storeNewer ? "is newer" : "is older"));
    }
    EXPECT_EQ(SaveRecord::parse(test::slurp(save)).record.SavedCoins, c.coins) << "what is used is on disk";
  }
}

// Whatever lies at the save path that is not a plain file is neither read, followed nor waited
// for: it is moved aside with a message, the backup is used, and nothing outside the folder is
// touched.
TEST(DamagedSaveFile, ALinkFifoOrFolderAtTheSavePathIsRefusedAndTheBackupUsed) {
  struct Case {
    const char* name;
    const char* message;
  };
  // The names drive the set-up below, by whole name or by prefix, so a renamed case could leave
  // nothing at the save path.
  for (const Case& c : {Case{"dangling link", "symbolic link"}, Case{"link to a record outside", "symbolic link"},
                        Case{"FIFO", "FIFO"}, Case{"folder", "folder"}}) {
    SCOPED_TRACE(c.name);
    test::TempDir dir, outside;
    const fs::path save = test::savePath(dir.path());
    // Lies in a second temporary folder and is created only for the link to a record outside; the
    // dangling link points at nothing.
    const fs::path target = outside / "elsewhere.json";
    fs::create_directories(save.parent_path());
    test::spill(save.string() + ".bak", goodRecord(555));
    const std::string_view name = c.name;
    // 777 differs from the backup's 555, so a load that followed the link would show in the coin
    // count.
    if (name == "link to a record outside") test::spill(target, goodRecord(777));
    if (name.starts_with("dangling") || name.starts_with("link")) fs::create_symlink(target, save);
    if (name == "FIFO") {
      // Opening a FIFO for reading normally blocks until a writer comes, so a load that tried it
      // would hang the test here.
      ASSERT_EQ(::mkfifo(save.c_str(), 0600), 0);
    }
    if (name == "folder") fs::create_directory(save);
    log::clearRecent();
    {
      test::PersistRun run(dir.path());
      GameBridge::savesData.LoadPlayerPrefs();
      EXPECT_EQ(GlobalValue::SavedCoins(), 555);
      // A changed value and one frame make the run save again, which shows that a plain file can
      // take the place of what was moved aside.
      GlobalValue::SavedCoins(556);
      run.world().step();
    }
    EXPECT_TRUE(log::contains(log::Level::Error, c.message));
    EXPECT_EQ(setAsideFiles(save).size(), 1u);
    // symlink_status looks at the entry itself; plain status would follow a link and accept a
    // regular file at its far end.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(save)));
    EXPECT_EQ(SaveRecord::parse(test::slurp(save)).record.SavedCoins, 556);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(save.string() + ".bak")));
    if (name == "link to a record outside") {
      EXPECT_EQ(test::slurp(target), goodRecord(777)) << "not written through";
    } else {
      EXPECT_FALSE(fs::exists(target)) << "nothing made outside the folder";
    }
  }
}

}  // namespace
}  // namespace fq
