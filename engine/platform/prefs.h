#pragma once
// The preference store: integer entries by string key, kept in "<data folder>/prefs.json".
//
// Reads and writes touch memory only; a change marks the store dirty and flushIfDirty(), called
// once per frame by the app, writes the file atomically with the previous file kept as
// "prefs.json.bak". The app also calls save() on scene change, focus loss and quit.
//
// Loading never destroys data: a file that is not a JSON object of integers (or not a regular
// file at all: a FIFO, a folder, a symbolic link, more than files::limits::kPreferenceBytes) is
// reported with fq::log::error, moved aside as "prefs.json.corrupt-<n>" and the backup is tried, else the
// store starts empty. A single entry outside the 32-bit range is dropped with a warning and the
// rest of the file is kept. Steady-state reads and writes of existing keys do not allocate.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/app_events.h"

namespace fq {

class PrefStore {
 public:
  static constexpr std::string_view kFileName = "prefs.json";

  // Loads from `folder`, which must exist (see dataFolder()). An empty path gives a store in
  // memory only: it reads nothing and every save() fails.
  explicit PrefStore(std::filesystem::path folder);
  // One store per file: a copy would be a second writer of the same file.
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  int32_t getInt(std::string_view key, int32_t defaultValue) const;
  // Keys must be valid UTF-8 (they become JSON member names); others are refused with an error.
  void setInt(std::string_view key, int32_t value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  // Writes the file now, changed or not. False (and an error logged) when it could not.
  bool save();
  // Writes only when something changed. After a failed write it waits for the next change
  // (or an explicit save()) before trying again, so a full disk is not hammered every frame.
  void flushIfDirty();
  bool dirty() const { return dirty_; }

  const std::filesystem::path& filePath() const { return path_; }
  // When the file the entries came from was last written (its backup's time when the backup was
  // used); empty when nothing was loaded. Lets the save record tell which copy is newer.
  const std::optional<std::filesystem::file_time_type>& loadedWrittenAt() const { return loadedWrittenAt_; }

 private:
  using Entries = std::map<std::string, int32_t, std::less<>>;

  enum class LoadResult { Loaded, Missing, Damaged };

  void load();
  LoadResult loadFrom(const std::filesystem::path& file, bool isBackup);
  void markChanged();

  std::filesystem::path path_;
  Entries entries_;
  bool dirty_ = false;
  bool retryWaitsForChange_ = false;
  // Set when a damaged file could not be moved aside: writing would destroy it.
  std::string blockedReason_;
  std::optional<std::filesystem::file_time_type> loadedWrittenAt_;
};

// Saves `store` when the app loses focus or is asked to quit (the game may be killed in the
// background without another frame). The store must outlive the listener: remove it by the
// returned id first.
AppEvents::ListenerId saveOnFocusLossAndQuit(AppEvents& events, PrefStore& store);

}  // namespace fq
