// Persisted values across restarts of the game, on the real save file and preference store.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/app_events.h"
#include "engine/platform/prefs.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/global_value.h"
#include "game/persistence/persistence_subsystem.h"
#include "persistence/support/persist_run.h"

namespace fq {
namespace {

using test::PersistRun;
using test::TempDir;

// Reads what is on disk at this moment, not the record in memory. Text that is not valid JSON
// makes parse throw, which fails the calling test.
nlohmann::json saveFile(const TempDir& dir) { return nlohmann::json::parse(test::slurp(test::savePath(dir.path()))); }

TEST(PersistedValues, FreshInstallGivesTheStartingValuesAndWritesThemDown) {
  TempDir dir;
  PersistRun run(dir.path());
  EXPECT_EQ(GlobalValue::SavedCoins(), 200);
  EXPECT_EQ(GlobalValue::SavedLives(), 10);
  EXPECT_EQ(GlobalValue::normalBullet(), 10);
  EXPECT_EQ(GlobalValue::shieldBullet(), 10);
  EXPECT_EQ(GlobalValue::grenade(), 5);
  EXPECT_EQ(GlobalValue::LevelPass(), 0);
  // The getters read the preference store, and this call copies the record into it. A PersistRun
  // has no Bootstrap to do so, hence the call by hand here and in the tests below.
  GameBridge::savesData.LoadPlayerPrefs();
  EXPECT_TRUE(GlobalValue::CheckUnlockCharacter(1));
  EXPECT_FALSE(GlobalValue::CheckUnlockCharacter(2));
  nlohmann::json f = saveFile(dir);
  EXPECT_EQ(f["SavedCoins"], 200);
  EXPECT_EQ(f["Character1"], 1);
  // The plain json type sorts its keys, so its first and last entries would say nothing about the
  // file. ordered_json keeps the order in which the members were written.
  auto ordered = nlohmann::ordered_json::parse(test::slurp(test::savePath(dir.path())));
  EXPECT_EQ(ordered.begin().key(), "idSave") << "members in declaration order";
  EXPECT_EQ(std::prev(ordered.end()).key(), "shieldBullet") << "newer members come last";
}

TEST(PersistedValues, NegativeCountsReadAsZeroButCoinsAndLivesAsStored) {
  TempDir dir;
  PersistRun run(dir.path());
  PrefStore& s = *GlobalValue::Store();
  // The keys go straight into the store, past the GlobalValue setters, so the limit at zero can
  // come from nowhere but the getters: a stored -4 grenades reads as 0, while -4 coins reads as
  // -4.
  for (const char* key : {"normalBullet", "shieldBullet", "grenade", "storeGod", "storeShield", "Coins", "Lives"})
    s.setInt(key, -4);
  EXPECT_EQ(GlobalValue::normalBullet(), 0);
  EXPECT_EQ(GlobalValue::shieldBullet(), 0);
  EXPECT_EQ(GlobalValue::grenade(), 0);
  EXPECT_EQ(GlobalValue::storeGod(), 0);
  EXPECT_EQ(GlobalValue::storeShield(), 0);
  EXPECT_EQ(GlobalValue::SavedCoins(), -4);
  EXPECT_EQ(GlobalValue::SavedLives(), -4);
}

// What one run writes, the next start finds: also when the preference store was lost in between,
// which once deleted the save file ("FirstGame" missing).
TEST(PersistedValues, ProgressSurvivesARestartEvenWhenThePreferenceStoreIsLost) {
  for (bool wipeStore : {false, true}) {
    SCOPED_TRACE(wipeStore ? "store wiped" : "store kept");
    TempDir dir;
    {
      // The inner block ends this run before the files are removed and the next run starts, since
      // two runs would share the static game state.
      PersistRun run(dir.path());
      GlobalValue::SavedCoins(777);
      GlobalValue::SavedLives(3);
      GlobalValue::LevelPass(6);
      GlobalValue::normalBullet(41);
      GlobalValue::shieldBullet(2);
      GlobalValue::grenade(9);
      GlobalValue::storeGod(4);  // not mirrored: lives in the store only
      GlobalValue::LevelStar("Level 4", 2);
      // Levels 15 and 17 belong to the newer range 12-18 of the record, levels 4 and 2 to the
      // older one, so both ranges are carried across the restart.
      GlobalValue::LevelStar("Level 15", 3);
      GlobalValue::SetScrollLevelAte(17, 2);
      GlobalValue::SetScrollLevelAte(2, 3);
      run.world().step();
    }
    if (wipeStore) {
      // The backup has to go as well, or the store might be brought back from it and the case
      // would not test a lost store.
      std::filesystem::remove(dir.path() / "prefs.json");
      std::filesystem::remove(dir.path() / "prefs.json.bak");
    }
    PersistRun next(dir.path());
    GameBridge::savesData.LoadPlayerPrefs();
    EXPECT_EQ(GlobalValue::SavedCoins(), 777);
    EXPECT_EQ(GlobalValue::SavedLives(), 3);
    EXPECT_EQ(GlobalValue::LevelPass(), 6);
    EXPECT_EQ(GlobalValue::normalBullet(), 41);
    EXPECT_EQ(GlobalValue::shieldBullet(), 2);
    EXPECT_EQ(GlobalValue::grenade(), 9);
    EXPECT_EQ(GlobalValue::LevelStar("Level 4"), 2);
    EXPECT_EQ(GlobalValue::LevelStar("Level 15"), 3);
    EXPECT_TRUE(GlobalValue::IsScrollLevelAte(17, 2));
    EXPECT_TRUE(GlobalValue::IsScrollLevelAte(2, 3));
    EXPECT_FALSE(GlobalValue::IsScrollLevelAte(17, 1));
    // With the store wiped there is no record entry to restore this count from, so it falls back
    // to 0. With the store kept, the 4 is still there.
    EXPECT_EQ(GlobalValue::storeGod(), wipeStore ? 0 : 4);
    EXPECT_EQ(GlobalValue::Store()->getInt("FirstGame", 0), 1);
  }
}

TEST(PersistedValues, TheSaveFileOverridesMirroredEntriesChangedOnlyInTheStore) {
  TempDir dir;
  {
    PersistRun run(dir.path());
    GlobalValue::SavedCoins(300);
    GlobalValue::Store()->setInt("Coins", 5000);  // behind the record's back
  }
  PersistRun next(dir.path());
  // Before the copy the getter shows the store's 5000. LoadPlayerPrefs then puts the record's 300
  // over it, so the order of these checks matters.
  EXPECT_EQ(GlobalValue::SavedCoins(), 5000);
  GameBridge::savesData.LoadPlayerPrefs();
  EXPECT_EQ(GlobalValue::SavedCoins(), 300);
}

TEST(PersistedValues, ShieldsAndBulletsAreSeparateCounts) {
  TempDir dir;
  {
    PersistRun run(dir.path());
    // Both counts start at 10, so taking 3 shields gives 7 and adding 5 bullets gives 15. If the
    // two shared an entry, one of the results would be off.
    GlobalValue::shieldBullet(GlobalValue::shieldBullet() - 3);
    GlobalValue::normalBullet(GlobalValue::normalBullet() + 5);
    EXPECT_EQ(GlobalValue::shieldBullet(), 7);
    EXPECT_EQ(GlobalValue::normalBullet(), 15);
  }
  PersistRun next(dir.path());
  // Emptying the store leaves the record as the sole source for the two counts checked below.
  GlobalValue::Store()->deleteAll();
  GameBridge::savesData.LoadPlayerPrefs();
  EXPECT_EQ(GlobalValue::shieldBullet(), 7) << "shields are mirrored like bullets";
  EXPECT_EQ(GlobalValue::normalBullet(), 15);
}

TEST(PersistedValues, ALevelKeepsItsBestStars) {
  TempDir dir;
  PersistRun run(dir.path());
  struct Case {
    const char* level;
    int stars;
    int kept;
  };
  // The cases build on one another in a single run: level 3 gets 3 and then ignores 1 and 2, while
  // level 12 gets 2, ignores 1 and rises to 3. Reordering them changes the expected values.
  for (const Case& c : {Case{"Level 3", 3, 3}, Case{"Level 3", 1, 3}, Case{"Level 3", 2, 3}, Case{"Level 12", 2, 2},
                        Case{"Level 12", 1, 2}, Case{"Level 12", 3, 3}}) {
    GlobalValue::LevelStar(c.level, c.stars);
    EXPECT_EQ(GlobalValue::LevelStar(c.level), c.kept) << c.level << " after " << c.stars;
  }
  EXPECT_EQ(*GameBridge::savesData.levelStars(3), 3);
  EXPECT_EQ(*GameBridge::savesData.levelStars(12), 3);
  // The key is the prefix followed by the full scene name, and it stays set after the last call,
  // here the one for level 12.
  EXPECT_EQ(GlobalValue::LevelStarToSave, "LevelStarsLevel 12");
  EXPECT_TRUE(log::contains(log::Level::Warning, "LevelStarsLevel 3 1"));
}

TEST(PersistedValues, StarsOutsideTheRecordAreStoredAndReported) {
  TempDir dir;
  PersistRun run(dir.path());
  // Messages from earlier tests could satisfy the checks below, so the log is emptied first.
  log::clearRecent();
  // A copy, not a reference: the comparison at the end needs the state from before the call.
  const SaveRecord before = GameBridge::savesData;
  GlobalValue::LevelStar("Tutorial", 2);
  EXPECT_EQ(GlobalValue::LevelStar("Tutorial"), 2);
  EXPECT_TRUE(log::contains(log::Level::Error, "Неверное значение LevelStarToSave"));
  EXPECT_TRUE(log::contains(log::Level::Error, "LevelStarsTutorial"));
  EXPECT_EQ(GameBridge::savesData, before);
}

// The finish marks the scrolls of the level that was finished, whatever the level select said.
TEST(PersistedValues, ScrollKeysNameTheFinishedLevel) {
  TempDir dir;
  PersistRun run(dir.path());
  run.openScene("Level 14");
  // The choice of the level select is made useless on purpose, so the 14 can come only from the
  // name of the open scene.
  GlobalValue::levelPlaying = -1;
  GlobalValue::SetScrollLevelAte(2);
  // Level and scroll number follow the prefix without a separator: level 14 and scroll 2 give
  // "142".
  EXPECT_EQ(GlobalValue::LevelStarAte, "AteScroll142");
  EXPECT_TRUE(GlobalValue::IsScrollLevelAte(2));
  EXPECT_EQ(*GameBridge::savesData.ateScroll(14, 2), 1);

  run.openScene("MainMenu");  // no level being played: the level select's choice counts
  GlobalValue::levelPlaying = 5;
  GlobalValue::SetScrollLevelAte(1);
  EXPECT_EQ(*GameBridge::savesData.ateScroll(5, 1), 1);

  // The menu is still the active scene, so neither source names a level now. The key would have
  // been "AteScroll" + "-1" + "1", and the last check makes sure that it never reaches the store.
  GlobalValue::levelPlaying = -1;
  log::clearRecent();
  GlobalValue::SetScrollLevelAte(1);
  EXPECT_TRUE(log::contains(log::Level::Error, "Неверное значение LevelStarAte"));
  EXPECT_FALSE(GlobalValue::Store()->hasKey("AteScroll-11"));
}

TEST(PersistedValues, LevelNumbersComeOnlyFromLevelSceneNames) {
  struct Case {
    const char* name;
    int number;
  };
  // 0 stands for "not a level". A leading zero, trailing text, a missing number, a minus sign and
  // a number too large for an int all give 0 rather than a partly read value.
  for (const Case& c :
       {Case{"Level 1", 1}, Case{"Level 18", 18}, Case{"Level 07", 0}, Case{"Level 3x", 0}, Case{"Level ", 0},
        Case{"Tutorial", 0}, Case{"MainMenu", 0}, Case{"Level -1", 0}, Case{"Level 99999999999", 0}})
    EXPECT_EQ(GlobalValue::LevelNumber(c.name), c.number) << c.name;
}

// An older record had no levels 12-18: what the store holds for them must not be zeroed.
TEST(PersistedValues, StoreOnlyLevelsOfAnOlderRecordAreKept) {
  TempDir dir;
  {
    PersistRun run(dir.path());
    // Written past the setters, so the store knows these two values and the record does not.
    GlobalValue::Store()->setInt("LevelStarsLevel 13", 3);
    GlobalValue::Store()->setInt("AteScroll161", 1);
  }
  nlohmann::json old = nlohmann::json::parse(test::slurp(test::savePath(dir.path())));
  // Erasing invalidates the current iterator, so the loop goes on from the one that erase returns
  // and steps by itself only when the entry stays.
  for (auto it = old.begin(); it != old.end();) {
    const std::string& k = it.key();
    // "LevelStars" has 10 letters, so LevelStars13 yields 13. "AteScroll" has 9, and a key of 12
    // characters has a two-digit level before the scroll digit: AteScroll161 yields 16. Keys of
    // single-digit levels are shorter and stay in the file.
    bool newer = k == "shieldBullet" || (k.starts_with("LevelStars") && std::stoi(k.substr(10)) > 11) ||
                 (k.starts_with("AteScroll") && k.size() == 12 && std::stoi(k.substr(9, 2)) > 11);
    it = newer ? old.erase(it) : std::next(it);
  }
  test::spill(test::savePath(dir.path()), old.dump(2));
  PersistRun next(dir.path());
  GameBridge::savesData.LoadPlayerPrefs();
  // The record is written at the end of a frame, so without this step the file read below would
  // still lack the newer members.
  next.world().step();
  EXPECT_EQ(GlobalValue::LevelStar("Level 13"), 3);
  EXPECT_TRUE(GlobalValue::IsScrollLevelAte(16, 1));
  nlohmann::json f = saveFile(dir);
  EXPECT_EQ(f["LevelStars13"], 3) << "now in the record as well";
  EXPECT_EQ(f["AteScroll161"], 1);
}

TEST(SaveWrites, ManyChangesInAFrameGiveOneWriteAtItsEnd) {
  TempDir dir;
  PersistRun run(dir.path());
  PersistenceSubsystem& p = *PersistenceSubsystem::current();
  // Writes out what start-up may have left pending, so that the count taken next covers the
  // changes of this test alone.
  run.world().step();
  const int before = p.writeCount();
  // The last shot is number 199, which leaves 1000 - 199 = 801, the value expected in the file.
  for (int shot = 0; shot < 200; ++shot) GlobalValue::normalBullet(1000 - shot);
  GlobalValue::SavedCoins(321);
  EXPECT_EQ(p.writeCount(), before) << "nothing written inside the frame";
  run.world().step();
  EXPECT_EQ(p.writeCount(), before + 1);
  EXPECT_EQ(saveFile(dir)["normalBullet"], 801);
  EXPECT_EQ(saveFile(dir)["SavedCoins"], 321);
  run.world().step();
  EXPECT_EQ(p.writeCount(), before + 1) << "a frame without changes writes nothing";
}

TEST(SaveWrites, APendingChangeIsWrittenAtFocusLossQuitAndSceneChange) {
  TempDir dir;
  PersistRun run(dir.path());
  run.world().step();
  GlobalValue::SavedCoins(11);
  // No frame is stepped between the change and the check, so the file can have been written only
  // by the event. The same holds for the scene change below.
  appEvents().focusLost();
  appEvents().focusGained();
  EXPECT_EQ(saveFile(dir)["SavedCoins"], 11);
  GlobalValue::SavedCoins(12);
  run.openScene("Level 2");
  EXPECT_EQ(saveFile(dir)["SavedCoins"], 12);
  GlobalValue::SavedCoins(13);
  GameBridge::savesData.isMusic = false;
  // Setting a field of the record directly goes past the GlobalValue setters, so the save has to
  // be asked for explicitly.
  GameBridge::SaveProgress();
  {
    // The end of the world (the app quitting) writes what is pending.
    auto folder = dir.path();
    // The world is ended in place, and a new run is built in the same storage. That second step is
    // required, because the destructor of run is called once more when the test returns.
    run.~PersistRun();
    new (&run) PersistRun(folder);
  }
  // Read from the record itself, which the new run has filled from the file; LoadPlayerPrefs is
  // not needed for this.
  EXPECT_EQ(GameBridge::savesData.SavedCoins, 13);
  EXPECT_FALSE(GameBridge::savesData.isMusic);
}

// In a window the writes go to a thread of their own: the frame only hands the record over, and
// whatever was handed over is on disk once asked for, or when the world ends.
TEST(SaveWrites, InTheBackgroundNothingHandedOverIsLost) {
  TempDir dir;
  {
    PersistRun run(dir.path());
    PersistenceSubsystem& p = *PersistenceSubsystem::current();
    p.setBackgroundWrites(true);
    run.world().step();
    const int before = p.writeCount();
    GlobalValue::SavedCoins(321);
    run.world().step();
    // Checked before waiting for the thread: the count already includes the write that the frame
    // handed over.
    EXPECT_EQ(p.writeCount(), before + 1);
    EXPECT_TRUE(p.waitForWrites());
    EXPECT_EQ(saveFile(dir)["SavedCoins"], 321);
    // A change every frame: each frame hands over, and the last one is what lands.
    for (int coins = 1; coins <= 30; ++coins) {
      GlobalValue::SavedCoins(coins);
      run.world().step();
    }
  }
  // The file is read after the block, when the world is gone. Nothing waited explicitly for the 30
  // changes, so the destructor must have done it.
  EXPECT_EQ(saveFile(dir)["SavedCoins"], 30) << "the world's end waits for the writer";
  EXPECT_TRUE(std::filesystem::exists(test::savePath(dir.path()).string() + ".bak"));
}

// A write the thread could not make is reported on the game thread and made again later.
TEST(SaveWrites, ABackgroundWriteThatFailsIsReportedAndMadeAgain) {
  TempDir dir;
  PersistRun run(dir.path());
  PersistenceSubsystem& p = *PersistenceSubsystem::current();
  p.setBackgroundWrites(true);
  run.world().step();
  // The save's folder becomes a plain file: the write cannot make it.
  const auto folder = test::savePath(dir.path()).parent_path();
  // A plain file under the folder's name keeps the folder from being created again, so the write
  // fails without any change to access rights.
  std::filesystem::remove_all(folder);
  test::spill(folder, "in the way");
  log::clearRecent();
  GlobalValue::SavedCoins(5);
  run.world().step();
  // Waiting gives false when a write failed, and the error is in the log by the time it returns.
  EXPECT_FALSE(p.waitForWrites());
  EXPECT_TRUE(log::contains(log::Level::Error, "IOException"));
  EXPECT_TRUE(p.pending()) << "still to be written";
  std::filesystem::remove(folder);
  GlobalValue::SavedCoins(6);  // the next change tries again
  run.world().step();
  EXPECT_TRUE(p.waitForWrites());
  EXPECT_FALSE(p.pending());
  EXPECT_EQ(saveFile(dir)["SavedCoins"], 6);
}

TEST(SaveWrites, ResetDeletesTheFileAndItsBackup) {
  TempDir dir;
  PersistRun run(dir.path());
  GlobalValue::SavedCoins(50);
  run.world().step();
  // The second write is what leaves a backup: the file holding 50 becomes the .bak when 60 is
  // written.
  GlobalValue::SavedCoins(60);
  run.world().step();
  auto path = test::savePath(dir.path());
  ASSERT_TRUE(std::filesystem::exists(path.string() + ".bak"));
  GlobalValue::SavedCoins(70);  // pending: must not bring the file back
  log::clearRecent();
  GameBridge::ResetSaveProgress();
  // The end of this frame would write the pending 70 if the reset had left it standing, so the
  // checks for missing files come after the step.
  run.world().step();
  EXPECT_TRUE(log::contains("File deleted successfully."));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".bak"));
  // A second reset finds nothing to delete and answers with a warning.
  GameBridge::ResetSaveProgress();
  EXPECT_TRUE(log::contains(log::Level::Warning, "File does not exist."));
}

}  // namespace
}  // namespace fq
