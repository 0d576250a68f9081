#pragma once
// SaveRecord: the player's progress as one plain record, serialised whole as the save file.
//
// The JSON form has one member per field, named exactly as the field, in declaration order; the
// per-level arrays appear as "LevelStars1".."LevelStars18" and "AteScroll11".."AteScroll183".
// Levels 1-11 sit where the first save files had them; everything added later (levels 12-18,
// "shieldBullet") follows at the end, so older files still read and newer members are only added.
//
// Reading never throws and never half-fills: parse() either accepts a JSON object (members
// missing keep their defaults, unknown members are ignored, a member of the wrong type keeps its
// default and is reported in `problems`, a number the game cannot use is clamped into its range
// and reported in `clamped`) or rejects the text as a whole with a reason: not JSON, not an
// object, a member named twice, or one of the members every record has since the first missing
// (so `{}` or some other program's JSON is never taken for a fresh record).
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace fq {

class PrefStore;
struct SaveRecordParse;

struct SaveRecord {
  static constexpr int kFirstRecordLevels = 11;  // levels the first save files held
  static constexpr int kLevels = 18;
  static constexpr int kScrollsPerLevel = 3;
  // Far above any real record (a few kilobytes); larger files are rejected unread.
  static constexpr size_t kMaxFileBytes = 1 << 20;
  // Bounds of the counts at load: far above play, far enough below the integer limit that adding
  // a reward can never overflow.
  static constexpr int kMaxCount = 999'999'999;
  static constexpr int kMaxLives = 9'999;

  int idSave = 0;
  bool isFirstSession = true;
  std::string language = "en";
  bool promptDone = false;
  int money = 1;
  std::string newPlayerName = "Hello!";
  std::array<bool, 3> openLevels{};
  int SavedCoins = 200;
  int LevelReached = 0;
  bool isSound = true;
  bool isMusic = true;
  int Lives = 10;
  std::array<int, kLevels> LevelStars{};  // [level - 1]
  int normalBullet = 10;
  int grenade = 5;
  int Character1 = 1;
  int Character2 = 0;
  int ChoosenCharacterID = 0;
  std::array<std::array<int, kScrollsPerLevel>, kLevels> AteScroll{};  // [level - 1][id - 1]
  int ChoosenCharacterInstanceID = 0;
  int shieldBullet = 10;

  // The field of a level's stars or of one scroll; null outside levels 1-18 / ids 1-3.
  int* levelStars(int level);
  int* ateScroll(int level, int scrollID);

  // Copies the record into the preference store (every mirrored entry, also zeros) and the sound
  // switches into GlobalValue. Levels 12-18 keep the better of the record and the store: before
  // the record held them they lived in the store only, and a star or scroll once earned stays.
  // Returns true when that raised a record value (the caller saves the record).
  bool LoadPlayerPrefs(PrefStore& store);
  // The same on the running world's store; logs an error and does nothing without one.
  void LoadPlayerPrefs();

  std::string toJson() const;  // indented, one member per line, ends with a newline

  static SaveRecordParse parse(std::string_view text);

  // Two valid copies of one player's progress: `newer` whole, except that progress which only
  // rises (levels reached, stars, scrolls, unlocked characters) keeps the higher of the two.
  static SaveRecord newerOf(const SaveRecord& older, const SaveRecord& newer);
  // `base` with every mirrored member taken from the preference store (clamped as at load).
  static SaveRecord fromPrefs(const PrefStore& store, const SaveRecord& base);
  // Whether the store holds a copy of the record at all (every core member's entry).
  static bool prefsHoldRecord(const PrefStore& store);

  bool operator==(const SaveRecord&) const = default;
};

struct SaveRecordParse {
  bool ok = false;
  std::string why;                    // when !ok: what is wrong with the text as a whole
  std::vector<std::string> problems;  // members that kept their default, with the reason
  std::vector<std::string> clamped;   // members moved into their range, what and to what
  SaveRecord record;
};

}  // namespace fq
