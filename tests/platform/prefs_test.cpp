/*
 * Tests the preference store, which holds integers under string keys in memory and writes them to
 * prefs.json. Loading goes from the main file to the .bak copy and then to defaults, and a file
 * that cannot be used is moved to a numbered .corrupt name so that its bytes are kept. Tests plant
 * files, build a store and often open a second one on the same folder to see what reached the
 * disk. The last tests connect the store to application events and run it without a folder.
 */
#include "engine/platform/prefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "common/temp_folder.h"
#include "common/without_root_override.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace fq {
namespace {
namespace fs = std::filesystem;
using test::slurp;
using test::spill;
using namespace std::string_literals;

class Prefs : public ::testing::Test {
 protected:
  // The log keeps messages from earlier tests, which would upset the checks that a message is
  // absent.
  void SetUp() override { log::clearRecent(); }

  test::TempFolder dir;
  fs::path main = dir / "prefs.json";
  fs::path bak = dir / "prefs.json.bak";
  fs::path aside1 = dir / "prefs.json.corrupt-1";
};

TEST_F(Prefs, SurvivesRestart) {
  {
    // The first store is gone before the second one loads, as in a real restart, so the values can
    // only come from the disk.
    PrefStore store(dir.path());
    store.setInt("Coins", 250);
    store.setInt("LevelStarsLevel 1", 3);
    store.setInt("Ключ", -7);
    store.setInt("min", INT32_MIN);
    store.setInt("max", INT32_MAX);
    store.setInt("gone", 1);
    store.deleteKey("gone");
    ASSERT_TRUE(store.save());
  }
  PrefStore again(dir.path());
  EXPECT_EQ(again.getInt("Coins", 200), 250);
  EXPECT_EQ(again.getInt("LevelStarsLevel 1", 0), 3);
  EXPECT_EQ(again.getInt("Ключ", 0), -7);
  EXPECT_EQ(again.getInt("min", 0), INT32_MIN);
  EXPECT_EQ(again.getInt("max", 0), INT32_MAX);
  EXPECT_FALSE(again.hasKey("gone"));
  EXPECT_EQ(again.getInt("Lives", 10), 10);
  // Loading, reading and falling back to a default, as Lives does with 10, must not mark the store
  // as changed.
  EXPECT_FALSE(again.dirty());

  // The emptied store must count as a valid file on the next load. Were it taken for a damaged or
  // missing one, the backup from the previous save would bring Coins back as 250.
  again.deleteAll();
  again.save();
  PrefStore third(dir.path());
  EXPECT_FALSE(third.hasKey("Coins"));
  EXPECT_FALSE(log::contains(log::Level::Error, "prefs.json"));
}

TEST_F(Prefs, WritesAreCoalescedUntilFlush) {
  PrefStore store(dir.path());
  store.setInt("Coins", 1);
  store.setInt("Coins", 2);
  EXPECT_TRUE(store.dirty());
  EXPECT_FALSE(files::exists(main)) << "setInt alone must not touch the disk";

  store.flushIfDirty();
  EXPECT_FALSE(store.dirty());
  EXPECT_EQ(PrefStore(dir.path()).getInt("Coins", 0), 2);

  // Clean store: a flush writes nothing (the removed file stays removed).
  fs::remove(main);
  store.flushIfDirty();
  store.setInt("Coins", 2);  // same value is no change
  store.flushIfDirty();
  EXPECT_FALSE(files::exists(main));

  // A real change is written again, even though the main file has vanished in the meantime.
  store.setInt("Coins", 3);
  store.flushIfDirty();
  EXPECT_EQ(PrefStore(dir.path()).getInt("Coins", 0), 3);
}

TEST_F(Prefs, SaveKeepsPreviousFileAsBackup) {
  PrefStore store(dir.path());
  store.setInt("Coins", 1);
  store.save();
  store.setInt("Coins", 2);
  store.save();
  auto previous = nlohmann::json::parse(slurp(bak));
  EXPECT_EQ(previous.at("Coins"), 1);
  EXPECT_EQ(nlohmann::json::parse(slurp(main)).at("Coins"), 2);
}

TEST_F(Prefs, DamagedFileIsSetAsideAndDefaultsUsed) {
  // The second case needs its s suffix, since a string made from the plain literal would stop at
  // the embedded NUL. The last five cases are well-formed JSON, yet one value of a wrong type
  // condemns the whole file, unlike an integer out of range, which loses only its own entry.
  const std::string cases[] = {
      R"({"Coins": 250, "Lives": 1)",       // truncated
      "\x89PNG\r\n\x1a\n\x00\x01garbage"s,  // not text at all
      "",                                   // left empty by a crash
      R"([1, 2, 3])",                       // wrong shape
      R"({"Coins": "250"})",                // wrong type
      R"({"Coins": 2.5})",
      R"({"Coins": true})",
      R"({"Coins": null})",
      R"({"Coins": {"value": 1}})",
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes);
    // A fresh folder for each case, so that the aside file gets number 1 every time.
    test::TempFolder caseDir;
    spill(caseDir / "prefs.json", bytes);
    log::clearRecent();
    {
      PrefStore store(caseDir.path());
      // The constructor does the loading: once it returns, the damage has been logged and the file
      // moved.
      EXPECT_TRUE(log::contains(log::Level::Error, (caseDir / "prefs.json").string()));
      EXPECT_EQ(store.getInt("Coins", 200), 200);
      EXPECT_EQ(slurp(caseDir / "prefs.json.corrupt-1"), bytes);

      store.setInt("Coins", 5);
      ASSERT_TRUE(store.save());
    }
    EXPECT_EQ(slurp(caseDir / "prefs.json.corrupt-1"), bytes) << "a later save must not touch the aside file";
    EXPECT_TRUE(log::contains(log::Level::Warning, "start from defaults"));
    EXPECT_EQ(PrefStore(caseDir.path()).getInt("Coins", 0), 5);
    // The store reopened on the line above found a sound file, so nothing more was set aside.
    EXPECT_FALSE(files::exists(caseDir / "prefs.json.corrupt-2"));
  }
}

TEST_F(Prefs, EarlierAsideFilesAreNeverReplaced) {
  spill(aside1, "from an earlier run");
  spill(main, "{{{");
  // Building the store is enough to move the damaged file. Number 1 is taken, so it becomes
  // corrupt-2.
  PrefStore store(dir.path());
  EXPECT_EQ(slurp(aside1), "from an earlier run");
  EXPECT_EQ(slurp(dir / "prefs.json.corrupt-2"), "{{{");
}

TEST_F(Prefs, BackupRestoredWhenMainIsBad) {
  // The closing brace is missing. The 9 can still be seen in the text but must not be salvaged:
  // the whole backup is used, which gives 7.
  spill(main, R"({"Coins": 9)");
  spill(bak, R"({"Coins": 7, "Lives": 3})");
  {
    PrefStore store(dir.path());
    EXPECT_EQ(store.getInt("Coins", 200), 7);
    EXPECT_EQ(store.getInt("Lives", 10), 3);
    EXPECT_TRUE(log::contains(log::Level::Warning, "restored from backup"));
    EXPECT_EQ(slurp(aside1), R"({"Coins": 9)");
  }
  // The main file was rewritten from the backup straight away, not only at the next change.
  PrefStore again(dir.path());
  EXPECT_EQ(again.getInt("Coins", 200), 7);
}

TEST_F(Prefs, BackupUsedWhenMainIsMissing) {
  spill(bak, R"({"Coins": 7})");
  // The constructor takes 7 from the backup and writes the main file before it returns, with no
  // change or save needed.
  PrefStore store(dir.path());
  EXPECT_EQ(store.getInt("Coins", 200), 7);
  EXPECT_TRUE(files::exists(main));
}

TEST_F(Prefs, BadBackupIsSetAsideToo) {
  spill(main, "garbage");
  spill(bak, "more garbage");
  // Both files are unusable. Each is numbered under its own name, so both get 1:
  // prefs.json.corrupt-1 and prefs.json.bak.corrupt-1.
  PrefStore store(dir.path());
  EXPECT_EQ(store.getInt("Coins", 200), 200);
  EXPECT_EQ(slurp(aside1), "garbage");
  EXPECT_EQ(slurp(dir / "prefs.json.bak.corrupt-1"), "more garbage");
  EXPECT_TRUE(log::contains(log::Level::Error, bak.string()));
}

TEST_F(Prefs, DamagedFileThatCannotBeMovedIsNeverOverwritten) {
  test::WithoutRootOverride asUser;  // root passes a read-only folder unless it gives that up
  if (!asUser.permissionsApply()) GTEST_SKIP() << "root could not give up its file-permission override";
  spill(main, "garbage that must survive");
  // Without write permission on the folder nothing in it can be renamed or created, though
  // prefs.json can still be read.
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  {
    PrefStore store(dir.path());
    store.setInt("Coins", 1);
    // Success here would mean that the only copy of the damaged bytes had been replaced.
    EXPECT_FALSE(store.save());
  }
  // Deleting the contents of the temporary folder needs write permission on it, so that is given
  // back.
  fs::permissions(dir.path(), fs::perms::owner_all);
  EXPECT_TRUE(log::contains(log::Level::Error, "could not be set aside"));
  EXPECT_EQ(slurp(main), "garbage that must survive");
}

// Nothing at the path is waited for or followed: a FIFO, a folder, a link or a file far too large
// for preferences is moved aside with a message, and the backup is used.
TEST_F(Prefs, AnythingButAPlainFileOfSaneSizeIsMovedAsideAndTheBackupUsed) {
  // The name picks which obstacle is built, and the message is a part of the error that must be
  // logged for it.
  struct Case {
    const char* name;
    const char* message;
  };
  for (const Case& c : {Case{"FIFO", "FIFO"}, Case{"folder", "folder"}, Case{"dangling link", "symbolic link"},
                        Case{"too large", "bytes, more than"}}) {
    SCOPED_TRACE(c.name);
    test::TempFolder d;
    const fs::path file = d / "prefs.json";
    const std::string_view name = c.name;
    if (name == "FIFO") {
      ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    }
    if (name == "folder") fs::create_directory(file);
    if (name == "dangling link") fs::create_symlink(d / "nowhere.json", file);
    // The padding alone is as long as the limit, so the JSON around it takes the file over. The
    // content is otherwise valid and says 1, so getting 7 below shows that the size alone ruled it
    // out.
    if (name == "too large")
      spill(file, "{\"Coins\": 1, \"pad\": \"" + std::string(files::limits::kPreferenceBytes, ' ') + "\"}");
    spill(d / "prefs.json.bak", R"({"Coins": 7})");
    log::clearRecent();
    PrefStore store(d.path());
    EXPECT_EQ(store.getInt("Coins", 200), 7);
    EXPECT_TRUE(log::contains(log::Level::Error, c.message));
    // The entry itself is examined here, because a plain exists() follows links and would call the
    // moved dangling link absent.
    EXPECT_TRUE(fs::exists(fs::symlink_status(d / "prefs.json.corrupt-1"))) << "kept aside";
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << "the restored store is written as a plain file";
    // Saving through the link would have created this file.
    EXPECT_FALSE(fs::exists(d / "nowhere.json"));
  }
}

TEST_F(Prefs, OutOfRangeEntriesAreDroppedOneByOne) {
  // 2147483648 is one above INT32_MAX and -2147483649 one below INT32_MIN, while the exact limits
  // must load. The huge value does not fit 64 bits either, so the JSON library delivers it as a
  // floating-point number, yet it counts as out of range and not as a wrong type.
  spill(main, R"({"tooBig": 2147483648, "tooSmall": -2147483649, "huge": 99999999999999999999999,
                  "keep": 5, "min": -2147483648, "max": 2147483647})");
  PrefStore store(dir.path());
  EXPECT_FALSE(store.hasKey("tooBig"));
  EXPECT_FALSE(store.hasKey("tooSmall"));
  EXPECT_FALSE(store.hasKey("huge"));
  EXPECT_EQ(store.getInt("keep", 0), 5);
  EXPECT_EQ(store.getInt("min", 0), INT32_MIN);
  EXPECT_EQ(store.getInt("max", 0), INT32_MAX);
  EXPECT_TRUE(log::contains(log::Level::Warning, "'tooBig'"));
  EXPECT_TRUE(log::contains(log::Level::Warning, "'huge'"));
  // The file as a whole is sound, so dropping entries gives warnings only and the file is not set
  // aside.
  EXPECT_FALSE(log::contains(log::Level::Error, "prefs.json"));
  EXPECT_FALSE(files::exists(aside1));
}

TEST_F(Prefs, FailedWriteIsReportedAndRetriedOnNextChange) {
  PrefStore store(dir.path());
  fs::create_directory(dir / "prefs.json.tmp");  // blocks the atomic writer
  store.setInt("Coins", 1);
  EXPECT_FALSE(store.save());
  // The value has not reached the disk, so the store stays dirty, but flushIfDirty holds off until
  // the next change.
  EXPECT_TRUE(store.dirty());
  EXPECT_TRUE(log::contains(log::Level::Error, "preferences not saved"));

  log::clearRecent();
  for (int frame = 0; frame < 5; ++frame) store.flushIfDirty();
  EXPECT_FALSE(log::contains("preferences not saved")) << "no retry every frame until something changes";

  fs::remove(dir / "prefs.json.tmp");
  // The new value ends the pause, and the next flush tries again.
  store.setInt("Coins", 2);
  store.flushIfDirty();
  EXPECT_FALSE(store.dirty());
  EXPECT_EQ(PrefStore(dir.path()).getInt("Coins", 0), 2);
}

TEST_F(Prefs, KeyThatIsNotUtf8IsRefused) {
  PrefStore store(dir.path());
  store.setInt("ok", 1);
  // C3 opens a two-byte sequence that is never finished, and C0 AF is an overlong form of a slash,
  // which UTF-8 forbids. By default the JSON library throws when it writes such bytes, so these
  // keys are stopped in setInt.
  store.setInt("bad\xC3", 2);
  store.setInt("overlong\xC0\xAF", 3);
  EXPECT_FALSE(store.hasKey("bad\xC3"));
  EXPECT_FALSE(store.hasKey("overlong\xC0\xAF"));
  EXPECT_TRUE(log::contains(log::Level::Error, "not valid UTF-8"));
  ASSERT_TRUE(store.save()) << "one bad key must not make the whole file unwritable";
  EXPECT_EQ(PrefStore(dir.path()).getInt("ok", 0), 1);
}

}  // namespace
}  // namespace fq

namespace fq {
namespace {

TEST(PrefsAndAppEvents, FocusLossAndQuitWriteChanges) {
  test::TempFolder dir;
  AppEvents events;
  PrefStore store(dir.path());
  // The handlers work on this very store, so it has to be alive whenever the events fire.
  saveOnFocusLossAndQuit(events, store);

  store.setInt("Coins", 1);
  events.focusLost();
  EXPECT_FALSE(store.dirty());
  EXPECT_EQ(PrefStore(dir.path()).getInt("Coins", 0), 1);

  events.focusGained();
  // Changed between two focusGained calls, so a write caused by gaining focus would show as a
  // clean store.
  store.setInt("Coins", 2);
  events.focusGained();
  EXPECT_TRUE(store.dirty()) << "gaining focus is no reason to write";
  // The write happens inside the call: the file is checked next, with no frame run in between.
  events.requestQuit();
  EXPECT_EQ(PrefStore(dir.path()).getInt("Coins", 0), 2);
}

}  // namespace
}  // namespace fq

namespace fq {
namespace {

TEST(PrefsWithoutFolder, KeepValuesInMemoryAndWriteNothing) {
  test::TempFolder cwd;
  const auto was = std::filesystem::current_path();
  // An empty folder joined with prefs.json gives a relative path, so a stray write would land in
  // the working directory. A scratch folder takes its place to make that visible.
  std::filesystem::current_path(cwd.path());
  {
    PrefStore store{std::filesystem::path{}};
    store.setInt("Lives", 12);
    EXPECT_EQ(store.getInt("Lives", 0), 12);
    EXPECT_FALSE(store.save()) << "nowhere to write is not a success";
    // Neither this flush nor the end of the store's life may leave a file behind.
    store.flushIfDirty();
  }
  // Restored before cwd goes out of scope, so later tests do not run from a scratch folder.
  std::filesystem::current_path(was);
  EXPECT_FALSE(std::filesystem::exists(cwd.path() / "prefs.json"));
  EXPECT_FALSE(std::filesystem::exists(cwd.path() / "prefs.json.bak"));
}

}  // namespace
}  // namespace fq
