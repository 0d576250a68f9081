#pragma once
// GlobalValue: the static facade for every value that outlives a scene, and the few run-time
// values that live only while the program runs.
//
// Persisted values are integers in the running world's preference store (PrefsSubsystem). The
// mirrored ones (coins, lives, level reached, bullets, shields, grenades, stars and scrolls of
// levels 1-18, characters) are also written into GameBridge::savesData, and the save file follows:
// each such setter calls GameBridge::SaveProgress(). Counts of ammunition and stored power-ups
// never read below 0. Stars keep the best result of a level. Without a preference store, reads
// give the defaults and writes are refused with an error line.
#include <string>
#include <string_view>

namespace fq {

class PrefStore;

class GlobalValue {
 public:
  // ---- run-time values (not persisted) ----
  static inline bool isFirstOpenMainMenu = true;
  static inline int levelPlaying = -1;
  static inline bool isSound = true;
  static inline bool isMusic = true;
  static inline bool allowClickAdAgain = true;
  static inline bool bigStar1 = false;
  static inline bool bigStar2 = false;
  static inline bool bigStar3 = false;
  static inline std::string LevelStarToSave;
  static inline std::string LevelStarAte;

  // ---- key names ----
  static constexpr std::string_view Coins = "Coins";
  static constexpr std::string_view Lives = "Lives";
  static constexpr std::string_view Bullets = "Bullets";
  static constexpr std::string_view Character = "Character";
  static constexpr std::string_view ChoosenCharacterID = "choosenCharacterID";
  static constexpr std::string_view ChoosenCharacterInstanceID = "ChoosenCharacterInstanceID";

  // ---- persisted entries: read with the default, write (mirrored ones save the record) ----
  static int SavedCoins();
  static void SavedCoins(int v);
  static int SavedLives();
  static void SavedLives(int v);
  static int SavedPoints();
  static void SavedPoints(int v);
  static int LevelPass();
  static void LevelPass(int v);
  static int normalBullet();
  static void normalBullet(int v);
  // Its own entry "shieldBullet": shields and bullets are separate counts.
  static int shieldBullet();
  static void shieldBullet(int v);
  static int grenade();
  static void grenade(int v);
  static int storeGod();
  static void storeGod(int v);
  static int storeShield();
  static void storeShield(int v);

  // Keeps the better of the stored and the new stars ("LevelStars" + level name).
  static void LevelStar(std::string_view level, int stars);
  static int LevelStar(std::string_view level);
  static void UnlockLevel(std::string_view level);
  static bool isLevelUnlocked(std::string_view level);
  static bool CheckUnlockCharacter(int ID);

  // Marks a scroll of the level being finished: the active scene's "Level N", else levelPlaying.
  static void SetScrollLevelAte(int scrollID);
  // Marks scroll `scrollID` of level `level` (the level finish passes its own number).
  static void SetScrollLevelAte(int level, int scrollID);
  static bool IsScrollLevelAte(int scrollID);
  static bool IsScrollLevelAte(int level, int scrollID);

  static void AutoSpawnStore(std::string_view ID, int current);
  static int AutoSpawnGet(std::string_view ID);

  static void ResetBigStars();
  // Marks big star 1, 2 or 3 collected in this run; other ids do nothing.
  static void SetBigStar(int id);

  // The running world's preference store (for the few entries read directly: "DevMode", "Bullets",
  // "FirstGame"), or null.
  static PrefStore* Store();
  // Back to the initial run-time values (a new run in the same process, as in tests).
  static void ResetRunTimeValues();
  // The level number of a level scene name ("Level 7" -> 7), 0 for anything else.
  static int LevelNumber(std::string_view sceneName);
};

}  // namespace fq
