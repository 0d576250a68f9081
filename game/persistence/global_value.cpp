/*
 * Gives the game's progress values typed access by key. Reads come from the preference store, with
 * a fallback when the key or the store is absent. Some writes also update the matching field of
 * GameBridge::savesData and request a save, so the store and the save file carry the same
 * progress; the others go to the store alone. Level, character, scroll and spawner values use keys
 * built from a prefix and an id. A few statics hold state for the current run only.
 */
#include "game/persistence/global_value.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/persistence_subsystem.h"

namespace fq {

namespace {

int read(std::string_view key, int defaultValue) {
  PrefStore* s = GlobalValue::Store();
  return s ? s->getInt(key, defaultValue) : defaultValue;
}

// Raises a negative stored value to zero, so -3 reads as 0; the stored value itself is not
// corrected.
int readCount(std::string_view key, int defaultValue) { return std::max(0, read(key, defaultValue)); }

// A stored count: its key and what a store without it reads.
struct Entry {
  std::string_view key;
  int fallback;
};
// The key texts are how existing saves are found again: after renaming one, an old store would
// read as the fallback. A changed fallback reaches only players whose store lacks the key.
constexpr Entry kCoins{GlobalValue::Coins, 200};
constexpr Entry kLives{GlobalValue::Lives, 10};
constexpr Entry kPoints{"Points", 0};
constexpr Entry kLevelReached{"LevelReached", 0};
constexpr Entry kNormalBullet{"normalBullet", 10};
constexpr Entry kShieldBullet{"shieldBullet", 10};
constexpr Entry kGrenade{"grenade", 5};
constexpr Entry kStoreGod{"storeGod", 0};
constexpr Entry kStoreShield{"storeShield", 0};

int read(const Entry& e) { return read(e.key, e.fallback); }
int readCount(const Entry& e) { return readCount(e.key, e.fallback); }

// The keys made of a name and a level, a character or a spawner.
std::string starKey(std::string_view level) { return fmt::format("LevelStars{}", level); }
std::string unlockKey(std::string_view level) { return fmt::format("Unlock{}", level); }
std::string characterKey(int id) { return fmt::format("Character{}", id); }
std::string scrollKey(int level, int scrollID) { return fmt::format("AteScroll{}{}", level, scrollID); }
std::string spawnKey(std::string_view id) { return fmt::format("AutoSpawnStore{}", id); }

// Without a store the value is dropped with an error in the log, and the caller is not told.
void write(std::string_view key, int value) {
  if (PrefStore* s = GlobalValue::Store())
    s->setInt(key, value);
  else
    log::error("no preference store: \"{}\" = {} is not kept", key, value);
}

// Writes the entry and its field of the record; the save file follows at the end of the frame.
void writeMirrored(std::string_view key, int value, int& field) {
  // The record field is set even if the store is absent, so the value still reaches savesData and
  // the save request.
  write(key, value);
  field = value;
  GameBridge::SaveProgress();
}

// The level whose scroll is meant when only the scroll id is given: the level scene being played
// (at its finish, the level finished), else the level chosen in the level select.
int currentLevel() {
  // A scene name that is not a level gives 0 here and falls through to levelPlaying, which is -1
  // after ResetRunTimeValues().
  if (PersistenceSubsystem* p = PersistenceSubsystem::current())
    if (int n = GlobalValue::LevelNumber(p->world().activeScene().name); n > 0) return n;
  return GlobalValue::levelPlaying;
}

}  // namespace

PrefStore* GlobalValue::Store() {
  PersistenceSubsystem* p = PersistenceSubsystem::current();
  return p ? p->prefs() : nullptr;
}

int GlobalValue::LevelNumber(std::string_view sceneName) {
  constexpr std::string_view prefix = "Level ";
  if (!sceneName.starts_with(prefix)) return 0;
  std::string_view digits = sceneName.substr(prefix.size());
  // The first digit must be 1 to 9, which rejects "Level 0", "Level 07" and signs. At most six
  // digits keeps the number below 1,000,000, well inside an int.
  if (digits.empty() || digits.size() > 6 || digits[0] < '1' || digits[0] > '9') return 0;
  int n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // Parsing stops at the first non-digit, so the end check is what rejects "Level 1a", while
  // "Level 12" gives 12.
  if (ec != std::errc() || end != digits.data() + digits.size()) return 0;
  return n;
}

// Coins, lives, points and the level reached are returned as stored; the ammunition and store item
// counts below go through readCount() and are never negative.
int GlobalValue::SavedCoins() { return read(kCoins); }
void GlobalValue::SavedCoins(int v) { writeMirrored(kCoins.key, v, GameBridge::savesData.SavedCoins); }
int GlobalValue::SavedLives() { return read(kLives); }
void GlobalValue::SavedLives(int v) { writeMirrored(kLives.key, v, GameBridge::savesData.Lives); }
int GlobalValue::SavedPoints() { return read(kPoints); }
// Points go to the store only: no record field is set and no save is requested. The same holds for
// storeGod and storeShield.
void GlobalValue::SavedPoints(int v) { write(kPoints.key, v); }
int GlobalValue::LevelPass() { return read(kLevelReached); }
void GlobalValue::LevelPass(int v) { writeMirrored(kLevelReached.key, v, GameBridge::savesData.LevelReached); }
int GlobalValue::normalBullet() { return readCount(kNormalBullet); }
void GlobalValue::normalBullet(int v) { writeMirrored(kNormalBullet.key, v, GameBridge::savesData.normalBullet); }
int GlobalValue::shieldBullet() { return readCount(kShieldBullet); }
void GlobalValue::shieldBullet(int v) { writeMirrored(kShieldBullet.key, v, GameBridge::savesData.shieldBullet); }
int GlobalValue::grenade() { return readCount(kGrenade); }
void GlobalValue::grenade(int v) { writeMirrored(kGrenade.key, v, GameBridge::savesData.grenade); }
int GlobalValue::storeGod() { return readCount(kStoreGod); }
void GlobalValue::storeGod(int v) { write(kStoreGod.key, v); }
int GlobalValue::storeShield() { return readCount(kStoreShield); }
void GlobalValue::storeShield(int v) { write(kStoreShield.key, v); }

// Keeps the best result per level: with 3 stored, a replay worth 2 writes 3 again, and with 1
// stored, a replay worth 3 writes 3.
void GlobalValue::LevelStar(std::string_view level, int stars) {
  const std::string key = starKey(level);
  // A replay with fewer stars must not take away a better result.
  const int best = std::max(read(key, 0), stars);
  write(key, best);
  log::warning("{} {}", key, stars);
  log::info("{} {}", key, stars);
  LevelStarToSave = key;
  const int n = LevelNumber(level);
  // LevelNumber() gives 0 for a name that is not a level, and the rebuilt key then differs from
  // the real one, so such a name cannot touch a record field. Its stars still went to the store
  // above.
  if (int* field = GameBridge::savesData.levelStars(n); field && key == starKey(fmt::format("Level {}", n))) {
    *field = std::max(*field, best);
  } else {
    log::error("Неверное значение LevelStarToSave");
    log::error("{}", key);
  }
  GameBridge::SaveProgress();
}

int GlobalValue::LevelStar(std::string_view level) { return read(starKey(level), 0); }

// Unlock flags live in the store alone and have no copy in the record. Only the exact value 1
// counts as unlocked.
void GlobalValue::UnlockLevel(std::string_view level) { write(unlockKey(level), 1); }
bool GlobalValue::isLevelUnlocked(std::string_view level) { return read(unlockKey(level), 0) == 1; }
bool GlobalValue::CheckUnlockCharacter(int ID) { return read(characterKey(ID), 0) == 1; }

void GlobalValue::SetScrollLevelAte(int scrollID) { SetScrollLevelAte(currentLevel(), scrollID); }

void GlobalValue::SetScrollLevelAte(int level, int scrollID) {
  const std::string key = scrollKey(level, scrollID);
  // Set before the level check, so it names the last scroll attempted even when that scroll is
  // refused.
  LevelStarAte = key;
  if (level < 1) {
    // "AteScroll-11" would mark a scroll of no level and, read as digits, of the wrong one.
    log::error("Неверное значение LevelStarAte");
    log::error("{}: no level is being played; the scroll is not stored", key);
    return;
  }
  write(key, 1);
  log::warning("{}", key);
  // A null field means the record has no place for this scroll; the store has already kept it, so
  // it still reads as eaten.
  if (int* field = GameBridge::savesData.ateScroll(level, scrollID)) {
    *field = 1;
  } else {
    log::error("Неверное значение LevelStarAte");
    log::error("{}", key);
  }
  GameBridge::SaveProgress();
}

bool GlobalValue::IsScrollLevelAte(int scrollID) { return IsScrollLevelAte(currentLevel(), scrollID); }
// Needs no level check: SetScrollLevelAte() writes nothing for a level below 1, so such a key
// falls back to 0 and gives false.
bool GlobalValue::IsScrollLevelAte(int level, int scrollID) { return read(scrollKey(level, scrollID), 0) == 1; }

void GlobalValue::AutoSpawnStore(std::string_view ID, int current) { write(spawnKey(ID), current); }
// A spawner with nothing stored reads as 9999, which keeps it distinct from one whose stored count
// is 0.
int GlobalValue::AutoSpawnGet(std::string_view ID) { return read(spawnKey(ID), 9999); }

void GlobalValue::ResetBigStars() {
  bigStar1 = false;
  bigStar2 = false;
  bigStar3 = false;
}

// Each call only adds a flag, so stars add up until ResetBigStars(); ids other than 1 to 3 are
// ignored.
void GlobalValue::SetBigStar(int id) {
  if (id == 1)
    bigStar1 = true;
  else if (id == 2)
    bigStar2 = true;
  else if (id == 3)
    bigStar3 = true;
}

// Resets the in-memory statics only; the preference store and the save record are left as they
// are.
void GlobalValue::ResetRunTimeValues() {
  isFirstOpenMainMenu = true;
  levelPlaying = -1;
  isSound = true;
  isMusic = true;
  allowClickAdAgain = true;
  ResetBigStars();
  LevelStarToSave.clear();
  LevelStarAte.clear();
}

}  // namespace fq
