#include "game/persistence/game_bridge.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/files.h"
#include "engine/platform/language.h"
#include "engine/platform/prefs.h"
#include "game/persistence/persistence_subsystem.h"
#include "game/persistence/player_settings.h"

namespace fq {

FQ_REGISTER(GameBridge) {
  b.order(-1000);  // before every scene object that could read the record
  b.field("singleton", &GameBridge::singleton);
}

namespace {

// Missing means only that no file is there. An oversized file, a failed read and content that does
// not parse all count as Damaged.
enum class FileState { Loaded, Missing, Damaged };

struct FileLoad {
  FileState state = FileState::Missing;
  SaveRecordParse parsed;
  std::string why;
  std::optional<std::filesystem::file_time_type> writtenAt;
};

FileLoad readRecordFile(const std::filesystem::path& path) {
  FileLoad out;
  files::ReadResult read = files::readOwnFile(path, SaveRecord::kMaxFileBytes);
  if (read.notFound) return out;
  if (!read.ok) {
    out.state = FileState::Damaged;
    out.why = read.tooLarge ? "the file is far larger than a save record" : read.error;
    return out;
  }
  std::error_code ec;
  if (auto t = std::filesystem::last_write_time(path, ec); !ec) out.writtenAt = t;
  out.parsed = SaveRecord::parse(read.data);
  out.state = out.parsed.ok ? FileState::Loaded : FileState::Damaged;
  out.why = out.parsed.why;
  return out;
}

void logClamped(const std::filesystem::path& path, const SaveRecordParse& parsed) {
  for (const std::string& c : parsed.clamped) log::warning("save file '{}': {}", path.string(), c);
}

// Moves a file that will not be used out of the way, so the next write cannot destroy it.
bool setAsideLogged(const std::filesystem::path& path, const std::string& why, PersistenceSubsystem& p,
                    bool blocksWrites) {
  files::PathResult aside = files::setAside(path);
  if (aside) {
    log::error("save file '{}' is damaged ({}); kept as '{}'", path.string(), why, aside.path.string());
    return true;
  }
  log::error("save file '{}' is damaged ({}) and could not be moved aside ({}); it will not be overwritten",
             path.string(), why, aside.error);
  // The damaged file is still in its place here, so the next save would replace it. loadRecord
  // passes false for the backup, so a backup that cannot be moved does not stop saving.
  if (blocksWrites) p.blockWrites("the damaged save file '" + path.string() + "' could not be moved aside");
  return false;
}

// The save file was not usable and `record` came from its backup (`fromBackup`) or is the default
// record. The preference store is a second copy of the same progress, written as often as the
// file: the newer of the two valid copies wins, and progress that only rises is never lowered.
SaveRecord mergeWithStore(const SaveRecord& record, bool fromBackup,
                          const std::optional<std::filesystem::file_time_type>& backupWrittenAt,
                          PersistenceSubsystem& p) {
  PrefStore* store = p.prefs();
  if (!store || !SaveRecord::prefsHoldRecord(*store)) return record;
  const SaveRecord fromStore = SaveRecord::fromPrefs(*store, record);
  if (!fromBackup) {
    log::warning("progress restored from the preference store '{}'", store->filePath().string());
    return fromStore;
  }
  const auto& storeAt = store->loadedWrittenAt();
  const bool storeNewer = storeAt && (!backupWrittenAt || *storeAt >= *backupWrittenAt);
  SaveRecord merged = storeNewer ? SaveRecord::newerOf(record, fromStore) : SaveRecord::newerOf(fromStore, record);
  if (!(merged == record))
    log::warning(
        "the preference store '{}' is {} than the save backup: {} values are used, and of levels, stars, "
        "scrolls and characters the higher",
        store->filePath().string(), storeNewer ? "newer" : "older", storeNewer ? "its" : "the backup's");
  return merged;
}

// Returns whether a file was found.
bool loadRecord(PersistenceSubsystem& p) {
  const std::filesystem::path& path = p.savePath();
  FileLoad main = readRecordFile(path);
  if (main.state == FileState::Loaded && main.parsed.problems.empty()) {
    logClamped(path, main.parsed);
    GameBridge::savesData = std::move(main.parsed.record);
    // The file holds values the game cannot use: it gets the usable ones, the old text is the backup.
    if (!main.parsed.clamped.empty()) p.writeNow();
    return true;
  }
  if (main.state == FileState::Loaded) {
    // The rest of the record is good and newer than any backup: use it, keep the original.
    for (const std::string& problem : main.parsed.problems)
      log::error("save file '{}': {}; it keeps its default", path.string(), problem);
    logClamped(path, main.parsed);
    GameBridge::savesData = std::move(main.parsed.record);
    if (setAsideLogged(path, "members of the wrong type", p, true)) p.writeNow();
    return true;
  }
  if (main.state == FileState::Damaged) setAsideLogged(path, main.why, p, true);
  const std::filesystem::path bak = files::withSuffix(path, ".bak");
  FileLoad backup = readRecordFile(bak);
  if (main.state == FileState::Missing && backup.state == FileState::Missing) {
    // A first start, or both files deleted: the store may still hold the progress.
    GameBridge::savesData = mergeWithStore(SaveRecord{}, false, std::nullopt, p);
    p.writeNow();
    return false;
  }
  if (backup.state == FileState::Loaded) {
    for (const std::string& problem : backup.parsed.problems)
      log::error("save backup '{}': {}; it keeps its default", bak.string(), problem);
    logClamped(bak, backup.parsed);
    if (main.state == FileState::Missing)
      log::warning("the save file '{}' is missing; progress restored from the save backup '{}'", path.string(),
                   bak.string());
    else
      log::warning("progress restored from the save backup '{}'", bak.string());
    GameBridge::savesData = mergeWithStore(backup.parsed.record, true, backup.writtenAt, p);
  } else {
    if (backup.state == FileState::Damaged) setAsideLogged(bak, backup.why, p, false);
    log::warning("the save starts from defaults");
    GameBridge::savesData = mergeWithStore(SaveRecord{}, false, std::nullopt, p);
  }
  p.writeNow();
  return true;
}

}  // namespace

std::string GameBridge::SavePath() {
  PersistenceSubsystem* p = PersistenceSubsystem::current();
  return p ? p->savePath().string() : std::string();
}

void GameBridge::SaveProgress() {
  if (PersistenceSubsystem* p = PersistenceSubsystem::current()) p->requestSave();
}

void GameBridge::LoadEditor() {
  PersistenceSubsystem* p = PersistenceSubsystem::current();
  if (p) p->flush(/*force=*/true);
  log::info("LoadProgress");
  if (p && !p->savePath().empty()) p->markLoaded(loadRecord(*p));
  // The save file is never deleted here because the store lacks "FirstGame" (a store that was
  // wiped or never flushed would take real progress with it); the flag is only set.
  if (p) p->noteFirstGame();
  // Whatever happened to the file, the interface needs a language.
  // --lang wins for its run; else the language picked on the options screen; else the system's.
  std::string choice = p ? p->languageOverride() : std::string();
  if (choice.empty() && p) choice = savedLanguage(p->prefs());
  EnvironmentData.language = systemLanguage(choice);
}

void GameBridge::ResetSaveProgress() {
  PersistenceSubsystem* p = PersistenceSubsystem::current();
  if (!p || p->savePath().empty()) {
    log::warning("File does not exist.");
    return;
  }
  p->cancelPending();  // a write still due would bring the deleted record back
  const std::filesystem::path& path = p->savePath();
  const bool had = files::exists(path);
  if (files::IoResult r = files::removeFile(path); !r) {
    log::error("IOException: {}", r.error);
    return;
  }
  if (files::IoResult r = files::removeFile(files::withSuffix(path, ".bak")); !r)
    log::error("IOException: {}", r.error);
  if (had)
    log::info("File deleted successfully.");
  else
    log::warning("File does not exist.");
}

void GameBridge::awake() {
  transform().setParent(nullptr);
  gameObject().setName("GameBridge");
  if (singleton) {
    if (GameBridge* cur = Instance.get(); cur && cur != this) {
      world().destroy(&gameObject());
      return;
    }
    world().dontDestroyOnLoad(&gameObject());
  }
  Instance = this;
  if (PersistenceSubsystem* p = PersistenceSubsystem::current()) {
    // The run's set-up normally read the file already; a world without it reads it now.
    if (!p->loaded()) LoadEditor();
    p->noteFirstGame();
  }
}

void GameBridge::onDestroy() {
  if (PersistenceSubsystem* p = PersistenceSubsystem::current()) p->flush(/*force=*/true);
}

// Both arguments are ignored: the call only writes a log line.
void GameBridge::NewLeaderboardScores(int, int) { log::info("лидер борд не работает на андроид!"); }

}  // namespace fq
