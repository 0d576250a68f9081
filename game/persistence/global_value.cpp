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

int readCount(std::string_view key, int defaultValue) { return std::max(0, read(key, defaultValue)); }

void write(std::string_view key, int value) {
  if (PrefStore* s = GlobalValue::Store())
    s->setInt(key, value);
  else
    log::error("no preference store: \"{}\" = {} is not kept", key, value);
}

// Writes the entry and its field of the record; the save file follows at the end of the frame.
void writeMirrored(std::string_view key, int value, int& field) {
  write(key, value);
  field = value;
  GameBridge::SaveProgress();
}

// The level whose scroll is meant when only the scroll id is given: the level scene being played
// (at its finish, the level finished), else the level chosen in the level select.
int currentLevel() {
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
  if (digits.empty() || digits.size() > 6 || digits[0] < '1' || digits[0] > '9') return 0;
  int n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (ec != std::errc() || end != digits.data() + digits.size()) return 0;
  return n;
}

int GlobalValue::SavedCoins() { return read("Coins", 200); }
void GlobalValue::SavedCoins(int v) { writeMirrored("Coins", v, GameBridge::savesData.SavedCoins); }
int GlobalValue::SavedLives() { return read("Lives", 10); }
void GlobalValue::SavedLives(int v) { writeMirrored("Lives", v, GameBridge::savesData.Lives); }
int GlobalValue::SavedPoints() { return read("Points", 0); }
void GlobalValue::SavedPoints(int v) { write("Points", v); }
int GlobalValue::LevelPass() { return read("LevelReached", 0); }
void GlobalValue::LevelPass(int v) { writeMirrored("LevelReached", v, GameBridge::savesData.LevelReached); }
int GlobalValue::normalBullet() { return readCount("normalBullet", 10); }
void GlobalValue::normalBullet(int v) { writeMirrored("normalBullet", v, GameBridge::savesData.normalBullet); }
int GlobalValue::shieldBullet() { return readCount("shieldBullet", 10); }
void GlobalValue::shieldBullet(int v) { writeMirrored("shieldBullet", v, GameBridge::savesData.shieldBullet); }
int GlobalValue::grenade() { return readCount("grenade", 5); }
void GlobalValue::grenade(int v) { writeMirrored("grenade", v, GameBridge::savesData.grenade); }
int GlobalValue::storeGod() { return readCount("storeGod", 0); }
void GlobalValue::storeGod(int v) { write("storeGod", v); }
int GlobalValue::storeShield() { return readCount("storeShield", 0); }
void GlobalValue::storeShield(int v) { write("storeShield", v); }

void GlobalValue::LevelStar(std::string_view level, int stars) {
  const std::string key = fmt::format("LevelStars{}", level);
  // A replay with fewer stars must not take away a better result.
  const int best = std::max(read(key, 0), stars);
  write(key, best);
  log::warning("{} {}", key, stars);
  log::info("{} {}", key, stars);
  LevelStarToSave = key;
  const int n = LevelNumber(level);
  if (int* field = GameBridge::savesData.levelStars(n); field && key == fmt::format("LevelStarsLevel {}", n)) {
    *field = std::max(*field, best);
  } else {
    log::error("Неверное значение LevelStarToSave");
    log::error("{}", key);
  }
  GameBridge::SaveProgress();
}

int GlobalValue::LevelStar(std::string_view level) { return read(fmt::format("LevelStars{}", level), 0); }

void GlobalValue::UnlockLevel(std::string_view level) { write(fmt::format("Unlock{}", level), 1); }
bool GlobalValue::isLevelUnlocked(std::string_view level) { return read(fmt::format("Unlock{}", level), 0) == 1; }
bool GlobalValue::CheckUnlockCharacter(int ID) { return read(fmt::format("Character{}", ID), 0) == 1; }

void GlobalValue::SetScrollLevelAte(int scrollID) { SetScrollLevelAte(currentLevel(), scrollID); }

void GlobalValue::SetScrollLevelAte(int level, int scrollID) {
  const std::string key = fmt::format("AteScroll{}{}", level, scrollID);
  LevelStarAte = key;
  if (level < 1) {
    // "AteScroll-11" would mark a scroll of no level and, read as digits, of the wrong one.
    log::error("Неверное значение LevelStarAte");
    log::error("{}: no level is being played; the scroll is not stored", key);
    return;
  }
  write(key, 1);
  log::warning("{}", key);
  if (int* field = GameBridge::savesData.ateScroll(level, scrollID)) {
    *field = 1;
  } else {
    log::error("Неверное значение LevelStarAte");
    log::error("{}", key);
  }
  GameBridge::SaveProgress();
}

bool GlobalValue::IsScrollLevelAte(int scrollID) { return IsScrollLevelAte(currentLevel(), scrollID); }
bool GlobalValue::IsScrollLevelAte(int level, int scrollID) {
  return read(fmt::format("AteScroll{}{}", level, scrollID), 0) == 1;
}

void GlobalValue::AutoSpawnStore(std::string_view ID, int current) {
  write(fmt::format("AutoSpawnStore{}", ID), current);
}
int GlobalValue::AutoSpawnGet(std::string_view ID) { return read(fmt::format("AutoSpawnStore{}", ID), 9999); }

void GlobalValue::ResetBigStars() {
  bigStar1 = false;
  bigStar2 = false;
  bigStar3 = false;
}

void GlobalValue::SetBigStar(int id) {
  if (id == 1)
    bigStar1 = true;
  else if (id == 2)
    bigStar2 = true;
  else if (id == 3)
    bigStar3 = true;
}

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
