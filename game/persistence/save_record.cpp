/*
 * Converts the save record to JSON text and back, and reconciles it with the copy of its values in
 * the preference store. One table, built by members(), drives all of it: an entry ties a name in
 * the file to a field, a store key, a range and a few flags, and the functions below loop over
 * these entries. Parsing refuses a damaged text as a whole, but a single bad member is only
 * reported and the rest is still read. Copying into the store also hands the sound and music flags
 * to GlobalValue.
 */
#include "game/persistence/save_record.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/global_value.h"

namespace fq {

namespace {

using OrderedJson = nlohmann::ordered_json;

// Tells which accessor of a Member is valid. Bools3 has none, because its one user, `openLevels`,
// is reached directly.
enum class Kind { Int, Bool, String, Bools3 };

// One member of the file. `prefKey` empty: the member is not copied into the preference store.
struct Member {
  std::string name;
  Kind kind;
  std::string prefKey;
  // At most one of the three pointers is set. Stars and scrolls leave them all null and are found
  // through `level` and `scroll`.
  int SaveRecord::*intField = nullptr;
  bool SaveRecord::*boolField = nullptr;
  std::string SaveRecord::*stringField = nullptr;
  int level = 0;                       // LevelStars / AteScroll: 1..18
  int scroll = 0;                      // AteScroll: 1..3
  bool keepBest = false;               // levels the first records lacked: the store may hold the only copy
  bool core = false;                   // every record since the first has it; a file without it is no record
  int lo = INT32_MIN, hi = INT32_MAX;  // the values the game can use; others are clamped at load
  bool grows = false;                  // progress that only ever rises: of two copies the higher is the newer
};

// The scroll test must come before the level test: a scroll member has both numbers set and would
// otherwise resolve to the level's stars. Callers dereference the result unchecked, so an entry
// with a store key or with `grows` has to be of Kind::Int.
int* intOf(SaveRecord& r, const Member& m) {
  if (m.intField) return &(r.*m.intField);
  if (m.scroll > 0) return r.ateScroll(m.level, m.scroll);
  if (m.level > 0) return r.levelStars(m.level);
  return nullptr;
}

Member intMember(std::string name, int SaveRecord::*f, std::string prefKey = {}) {
  Member m{std::move(name), Kind::Int, std::move(prefKey)};
  m.intField = f;
  return m;
}
Member boolMember(std::string name, bool SaveRecord::*f) {
  Member m{std::move(name), Kind::Bool, {}};
  m.boolField = f;
  return m;
}
Member stringMember(std::string name, std::string SaveRecord::*f) {
  Member m{std::move(name), Kind::String, {}};
  m.stringField = f;
  return m;
}
// Overwrites `grows` as well, so leaving out the last argument clears it.
Member bounded(Member m, int lo, int hi, bool grows = false) {
  m.lo = lo;
  m.hi = hi;
  m.grows = grows;
  return m;
}
Member core(Member m) {
  m.core = true;
  return m;
}
// Level 7 is "LevelStars7" in the file but "LevelStarsLevel 7" in the store, where the key is
// built from the level's name. Levels beyond the first records cannot be core, or older files
// without them would be refused.
Member starsMember(int level) {
  Member m{fmt::format("LevelStars{}", level), Kind::Int, fmt::format("LevelStarsLevel {}", level)};
  m.level = level;
  m.keepBest = level > SaveRecord::kFirstRecordLevels;
  m.core = !m.keepBest;
  return bounded(std::move(m), 0, 3, true);
}
// The name is level and scroll run together: level 1, scroll 3 is "AteScroll13" and level 13,
// scroll 1 is "AteScroll131". This stays unambiguous while scroll ids have a single digit. Scrolls
// are not core at any level, so a file without them still loads.
Member scrollMember(int level, int id) {
  std::string name = fmt::format("AteScroll{}{}", level, id);
  Member m{name, Kind::Int, name};
  m.level = level;
  m.scroll = id;
  m.keepBest = level > SaveRecord::kFirstRecordLevels;
  return bounded(std::move(m), 0, 1, true);
}

// The file's members in order. Built once; it describes the format, it holds no game state.
const std::vector<Member>& members() {
  // The order of these calls is the order of members in the written file. Reading goes by name and
  // does not depend on it.
  static const std::vector<Member> table = [] {
    std::vector<Member> t;
    t.push_back(intMember("idSave", &SaveRecord::idSave));
    t.push_back(boolMember("isFirstSession", &SaveRecord::isFirstSession));
    t.push_back(stringMember("language", &SaveRecord::language));
    t.push_back(boolMember("promptDone", &SaveRecord::promptDone));
    t.push_back(intMember("money", &SaveRecord::money));
    t.push_back(stringMember("newPlayerName", &SaveRecord::newPlayerName));
    t.push_back(Member{"openLevels", Kind::Bools3, {}});
    constexpr int kCount = SaveRecord::kMaxCount;
    t.push_back(core(bounded(intMember("SavedCoins", &SaveRecord::SavedCoins, "Coins"), 0, kCount)));
    t.push_back(core(
        bounded(intMember("LevelReached", &SaveRecord::LevelReached, "LevelReached"), 0, SaveRecord::kLevels, true)));
    t.push_back(boolMember("isSound", &SaveRecord::isSound));
    t.push_back(boolMember("isMusic", &SaveRecord::isMusic));
    t.push_back(core(bounded(intMember("Lives", &SaveRecord::Lives, "Lives"), 0, SaveRecord::kMaxLives)));
    for (int l = 1; l <= SaveRecord::kFirstRecordLevels; ++l) t.push_back(starsMember(l));
    t.push_back(core(bounded(intMember("normalBullet", &SaveRecord::normalBullet, "normalBullet"), 0, kCount)));
    t.push_back(core(bounded(intMember("grenade", &SaveRecord::grenade, "grenade"), 0, kCount)));
    t.push_back(core(bounded(intMember("Character1", &SaveRecord::Character1, "Character1"), 0, 1, true)));
    t.push_back(core(bounded(intMember("Character2", &SaveRecord::Character2, "Character2"), 0, 1, true)));
    t.push_back(core(intMember("ChoosenCharacterID", &SaveRecord::ChoosenCharacterID, "choosenCharacterID")));
    for (int l = 1; l <= SaveRecord::kFirstRecordLevels; ++l)
      for (int s = 1; s <= SaveRecord::kScrollsPerLevel; ++s) t.push_back(scrollMember(l, s));
    t.push_back(
        intMember("ChoosenCharacterInstanceID", &SaveRecord::ChoosenCharacterInstanceID, "ChoosenCharacterInstanceID"));
    // Added after the first records: appended, so the older members keep their places.
    for (int l = SaveRecord::kFirstRecordLevels + 1; l <= SaveRecord::kLevels; ++l) t.push_back(starsMember(l));
    for (int l = SaveRecord::kFirstRecordLevels + 1; l <= SaveRecord::kLevels; ++l)
      for (int s = 1; s <= SaveRecord::kScrollsPerLevel; ++s) t.push_back(scrollMember(l, s));
    t.push_back(bounded(intMember("shieldBullet", &SaveRecord::shieldBullet, "shieldBullet"), 0, kCount));
    return t;
  }();
  return table;
}

const char* jsonTypeName(const OrderedJson& v) { return v.type_name(); }

// Reads one member into `r`; false with the reason when the value has the wrong type.
bool readMember(const Member& m, const OrderedJson& v, SaveRecord& r, std::string& why) {
  // A `break` inside the Int case leads to the range message at the end; the other failures set
  // their own reason and return.
  switch (m.kind) {
    case Kind::Int: {
      constexpr int64_t lo = std::numeric_limits<int32_t>::min();
      constexpr int64_t hi = std::numeric_limits<int32_t>::max();
      // Unsigned values are tested first because is_number_integer() is true for them too. Read as
      // int64_t, 18446744073709551615 would turn into -1 and pass the range check.
      if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > static_cast<uint64_t>(hi)) break;
        *intOf(r, m) = static_cast<int>(v.get<uint64_t>());
        return true;
      }
      if (v.is_number_integer()) {
        int64_t i = v.get<int64_t>();
        if (i < lo || i > hi) break;
        *intOf(r, m) = static_cast<int>(i);
        return true;
      }
      // A number with a fraction or exponent, even 3.0, is a float to the parser and ends up here.
      why = fmt::format("expected an integer, found {}", jsonTypeName(v));
      return false;
    }
    case Kind::Bool:
      if (!v.is_boolean()) {
        why = fmt::format("expected true or false, found {}", jsonTypeName(v));
        return false;
      }
      r.*m.boolField = v.get<bool>();
      return true;
    case Kind::String:
      if (!v.is_string()) {
        why = fmt::format("expected a string, found {}", jsonTypeName(v));
        return false;
      }
      r.*m.stringField = v.get<std::string>();
      return true;
    case Kind::Bools3: {
      if (!v.is_array() || v.size() != r.openLevels.size()) {
        why = "expected an array of 3 bools";
        return false;
      }
      // The elements are all checked before the first is stored, so a bad third one cannot leave
      // the array half replaced.
      for (const auto& e : v)
        if (!e.is_boolean()) {
          why = "expected an array of 3 bools";
          return false;
        }
      for (size_t i = 0; i < r.openLevels.size(); ++i) r.openLevels[i] = v[i].get<bool>();
      return true;
    }
  }
  why = "integer outside the 32-bit range";
  return false;
}

}  // namespace

// Levels count from 1 and the array from 0, so level 1 is at index 0. Outside 1..kLevels the
// result is null, which callers with an unchecked level must expect.
int* SaveRecord::levelStars(int level) {
  if (level < 1 || level > kLevels) return nullptr;
  return &LevelStars[static_cast<size_t>(level - 1)];
}

int* SaveRecord::ateScroll(int level, int scrollID) {
  if (level < 1 || level > kLevels || scrollID < 1 || scrollID > kScrollsPerLevel) return nullptr;
  return &AteScroll[static_cast<size_t>(level - 1)][static_cast<size_t>(scrollID - 1)];
}

std::string SaveRecord::toJson() const {
  SaveRecord& r = const_cast<SaveRecord&>(*this);  // the table's accessors are shared with reading
  // One member per line (also the small array), so the file reads and diffs line by line.
  std::string text = "{\n";
  bool first = true;
  for (const Member& m : members()) {
    OrderedJson v;
    switch (m.kind) {
      case Kind::Int:
        v = *intOf(r, m);
        break;
      case Kind::Bool:
        v = r.*m.boolField;
        break;
      case Kind::String:
        v = r.*m.stringField;
        break;
      case Kind::Bools3:
        v = openLevels;
        break;
    }
    // The comma goes before each member except the first, since JSON allows none after the last
    // and parse would refuse the file.
    if (!first) text += ",\n";
    first = false;
    text += "  ";
    text += OrderedJson(m.name).dump();
    text += ": ";
    // Strings come from files or players: a stray invalid byte must not stop the save.
    text += v.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
  }
  text += "\n}\n";
  return text;
}

// `ok` stays false until the very end: the early returns give their reason in `why`, and the
// record is then not to be used. Problems with single members go to `problems` and `clamped` and
// still give an `ok` result.
SaveRecordParse SaveRecord::parse(std::string_view text) {
  SaveRecordParse out;
  if (text.size() > kMaxFileBytes) {
    out.why = fmt::format("the file is {} bytes, far more than a save record", text.size());
    return out;
  }
  // A member named twice would be read as whichever came last: which one the writer meant is
  // unknowable, so the file is damaged.
  std::string duplicate;
  std::vector<std::string> seen;
  // Duplicates have to be caught during parsing, as the finished object holds each key once. Depth
  // 1 covers the keys of the outermost object; deeper ones are ignored. Returning true keeps the
  // parsed value.
  auto noteKeys = [&](int depth, OrderedJson::parse_event_t event, OrderedJson& parsed) {
    if (event == OrderedJson::parse_event_t::key && depth == 1 && duplicate.empty()) {
      const std::string& key = parsed.get_ref<const std::string&>();
      if (std::find(seen.begin(), seen.end(), key) != seen.end())
        duplicate = key;
      else
        seen.push_back(key);
    }
    return true;
  };
  // With exceptions off, bad syntax gives a discarded value instead of a throw. Text after the
  // closing brace counts as bad syntax too.
  OrderedJson doc = OrderedJson::parse(text.begin(), text.end(), noteKeys, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    out.why = text.empty() ? "the file is empty" : "not valid JSON (truncated or garbage)";
    return out;
  }
  if (!doc.is_object()) {
    out.why = fmt::format("not a JSON object but {}", jsonTypeName(doc));
    return out;
  }
  if (!duplicate.empty()) {
    out.why = fmt::format("member \"{}\" appears more than once", duplicate);
    return out;
  }
  std::vector<std::string> missing;
  // Valid JSON is not enough: "{}" or a file lacking just "Lives" is refused here, instead of
  // being read as a record full of defaults.
  for (const Member& m : members())
    if (m.core && doc.find(m.name) == doc.end()) missing.push_back("\"" + m.name + "\"");
  if (!missing.empty()) {
    out.why = fmt::format("not a save record: it lacks {} of the members every record has ({}{})", missing.size(),
                          missing.front(), missing.size() > 1 ? ", ..." : "");
    return out;
  }
  for (const Member& m : members()) {
    auto it = doc.find(m.name);
    // Only members that are not core can be absent here; they keep the value of a fresh
    // SaveRecord.
    if (it == doc.end()) continue;
    std::string why;
    // readMember writes nothing when it fails, so the field keeps its default while the remaining
    // members are still read.
    if (!readMember(m, *it, out.record, why)) {
      out.problems.push_back(fmt::format("member \"{}\": {}", m.name, why));
      continue;
    }
    if (m.kind != Kind::Int) continue;
    int* v = intOf(out.record, m);
    if (*v < m.lo || *v > m.hi) {
      // Stars of 7 become 3. The note is made before the field is overwritten, so that it can name
      // the value found.
      const int to = std::clamp(*v, m.lo, m.hi);
      out.clamped.push_back(fmt::format("\"{}\" {} is outside {}..{}; {} is used", m.name, *v, m.lo, m.hi, to));
      *v = to;
    }
  }
  out.ok = true;
  return out;
}

// Counts that can fall, such as coins, come from `newer`, while progress takes the higher value of
// the two. With 500 coins and 3 stars in `older` against 120 coins and 2 stars in `newer`, the
// result has 120 coins and 3 stars.
SaveRecord SaveRecord::newerOf(const SaveRecord& older, const SaveRecord& newer) {
  SaveRecord out = newer;
  SaveRecord& o = const_cast<SaveRecord&>(older);
  for (const Member& m : members()) {
    if (!m.grows) continue;
    int* mine = intOf(out, m);
    *mine = std::max(*mine, *intOf(o, m));
  }
  return out;
}

// `base` supplies the members that have no store key and those whose key is absent. Values taken
// from the store are clamped to the same ranges as values from a file.
SaveRecord SaveRecord::fromPrefs(const PrefStore& store, const SaveRecord& base) {
  SaveRecord out = base;
  for (const Member& m : members()) {
    if (m.prefKey.empty()) continue;
    int* v = intOf(out, m);
    *v = std::clamp(store.getInt(m.prefKey, *v), m.lo, m.hi);
  }
  return out;
}

// A single absent core key is enough for false, so an empty store is not mistaken for a record of
// zeros. Later levels and scrolls are not asked for.
bool SaveRecord::prefsHoldRecord(const PrefStore& store) {
  for (const Member& m : members())
    if (m.core && !m.prefKey.empty() && !store.hasKey(m.prefKey)) return false;
  return true;
}

// The record overwrites the store, except that `keepBest` members first take over a higher stored
// value. With 1 star in the record and 3 in the store both end at 3, and true tells the caller
// that the record itself changed. The store must be read before setInt, which would replace the
// better value.
bool SaveRecord::LoadPlayerPrefs(PrefStore& store) {
  bool raised = false;
  for (const Member& m : members()) {
    if (m.prefKey.empty()) continue;
    int* v = intOf(*this, m);
    if (m.keepBest) {
      int stored = store.getInt(m.prefKey, 0);
      if (stored > *v) {
        *v = stored;
        raised = true;
      }
    }
    store.setInt(m.prefKey, *v);
  }
  GlobalValue::isMusic = isMusic;
  GlobalValue::isSound = isSound;
  return raised;
}

void SaveRecord::LoadPlayerPrefs() {
  PrefStore* store = GlobalValue::Store();
  if (!store) {
    // The sound and music flags need no store, so they are still handed over.
    log::error("LoadPlayerPrefs: no preference store; the saved progress is not copied");
    GlobalValue::isMusic = isMusic;
    GlobalValue::isSound = isSound;
    return;
  }
  // Saves only when a value was raised from the store, because only then does the record hold
  // something new.
  if (LoadPlayerPrefs(*store)) GameBridge::SaveProgress();
}

}  // namespace fq
