#include "engine/platform/prefs.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace fq {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Smallest code point for each encoded length: anything below is an overlong form.
constexpr uint32_t kMinCodePoint[] = {0, 0, 0x80, 0x800, 0x10000};

bool validUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t len;
    uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    }
    if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else
      return false;
    if (i + len > s.size()) return false;
    for (size_t k = 1; k < len; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (cp < kMinCodePoint[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

enum class EntryKind { Good, OutOfRange, WrongType };

EntryKind readEntry(const json& v, int32_t& out) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min();
  constexpr int64_t hi = std::numeric_limits<int32_t>::max();
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(hi)) return EntryKind::OutOfRange;
    out = static_cast<int32_t>(u);
    return EntryKind::Good;
  }
  if (v.is_number_integer()) {
    int64_t i = v.get<int64_t>();
    if (i < lo || i > hi) return EntryKind::OutOfRange;
    out = static_cast<int32_t>(i);
    return EntryKind::Good;
  }
  // Integers too long for 64 bits arrive as floating point; they are integers all the same.
  if (v.is_number_float()) {
    double d = v.get<double>();
    if (std::isfinite(d) && std::floor(d) == d && (d < static_cast<double>(lo) || d > static_cast<double>(hi)))
      return EntryKind::OutOfRange;
  }
  return EntryKind::WrongType;
}

// Fills `out` from the file text, or says why the text is not a preferences file.
bool parsePrefs(std::string_view text, const fs::path& file, std::map<std::string, int32_t, std::less<>>& out,
                std::string& why) {
  json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    why = text.empty() ? "the file is empty" : "not valid JSON (truncated or garbage)";
    return false;
  }
  if (!doc.is_object()) {
    why = "not a JSON object";
    return false;
  }
  std::map<std::string, int32_t, std::less<>> entries;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    int32_t value = 0;
    switch (readEntry(it.value(), value)) {
      case EntryKind::Good:
        entries[it.key()] = value;
        break;
      case EntryKind::OutOfRange:
        log::warning("preferences file '{}': entry '{}' = {} is outside the 32-bit range; dropped", file.string(),
                     it.key(), it.value().dump());
        break;
      case EntryKind::WrongType:
        why = "entry '" + it.key() + "' is not an integer";
        return false;
    }
  }
  out = std::move(entries);
  return true;
}

}  // namespace

PrefStore::PrefStore(fs::path folder) {
  // No folder: a store in memory only. A relative "prefs.json" would land in whatever folder the
  // program was started from.
  if (folder.empty()) {
    blockedReason_ = "no data folder (kept in memory only)";
    return;
  }
  path_ = std::move(folder) / kFileName;
  load();
}

void PrefStore::load() {
  const LoadResult fromMain = loadFrom(path_, false);
  if (fromMain == LoadResult::Loaded) return;
  const fs::path bak = files::withSuffix(path_, ".bak");
  // A main file that could not be set aside blocks writing; the backup is still read so the
  // session starts with the player's progress.
  if (loadFrom(bak, true) == LoadResult::Loaded) {
    log::warning("preferences restored from backup '{}'", bak.string());
    // Write the main file at once: until then the restored values exist only as the backup.
    markChanged();
    if (blockedReason_.empty()) save();
    return;
  }
  if (fromMain == LoadResult::Damaged) log::warning("preferences start from defaults");
}

// A damaged file is moved aside before this returns Damaged.
PrefStore::LoadResult PrefStore::loadFrom(const fs::path& file, bool isBackup) {
  files::ReadResult read = files::readOwnFile(file, files::limits::kPreferenceBytes);
  std::string why;
  if (read.notFound) return LoadResult::Missing;
  if (read.ok && parsePrefs(read.data, file, entries_, why)) {
    std::error_code ec;
    auto written = fs::last_write_time(file, ec);
    if (!ec) loadedWrittenAt_ = written;
    return LoadResult::Loaded;
  }
  if (!read.ok) why = read.error;
  files::PathResult aside = files::setAside(file);
  if (aside) {
    log::error("preferences file '{}' is damaged ({}); set aside as '{}'", file.string(), why, aside.path.string());
  } else {
    log::error("preferences file '{}' is damaged ({}) and could not be set aside ({}); it will not be overwritten",
               file.string(), why, aside.error);
    if (!isBackup) blockedReason_ = "the damaged file '" + file.string() + "' could not be set aside";
  }
  return LoadResult::Damaged;
}

int32_t PrefStore::getInt(std::string_view key, int32_t defaultValue) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? defaultValue : it->second;
}

void PrefStore::setInt(std::string_view key, int32_t value) {
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    if (it->second == value) return;
    it->second = value;
  } else {
    if (!validUtf8(key)) {
      log::error("preference key is not valid UTF-8; value {} not stored", value);
      return;
    }
    entries_.emplace(std::string(key), value);
  }
  markChanged();
}

bool PrefStore::hasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void PrefStore::deleteKey(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  entries_.erase(it);
  markChanged();
}

void PrefStore::deleteAll() {
  entries_.clear();
  markChanged();
}

void PrefStore::markChanged() {
  dirty_ = true;
  retryWaitsForChange_ = false;
}

bool PrefStore::save() {
  if (path_.empty()) {
    dirty_ = false;  // memory only: said once when the run began, not at every save
    return false;
  }
  if (!blockedReason_.empty()) {
    log::error("preferences not saved: {}", blockedReason_);
    retryWaitsForChange_ = true;
    return false;
  }
  json doc = json::object();
  for (const auto& [key, value] : entries_) doc[key] = value;
  std::string text = doc.dump(2);
  text += '\n';
  files::AtomicWriteOptions options;
  options.keepBackup = true;
  files::IoResult wrote = files::writeFileAtomic(path_, text, options);
  if (!wrote) {
    log::error("preferences not saved: {}", wrote.error);
    retryWaitsForChange_ = true;
    return false;
  }
  dirty_ = false;
  retryWaitsForChange_ = false;
  return true;
}

void PrefStore::flushIfDirty() {
  if (dirty_ && !retryWaitsForChange_) save();
}

AppEvents::ListenerId saveOnFocusLossAndQuit(AppEvents& events, PrefStore& store) {
  return events.addListener(nullptr, [&store](AppEvent e) {
    // save(), not flushIfDirty(): after an earlier failure this is the last good moment to retry.
    if ((e == AppEvent::FocusLost || e == AppEvent::QuitRequested) && store.dirty()) store.save();
  });
}

}  // namespace fq
