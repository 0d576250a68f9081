#include "game/persistence/game_bridge.h"

#include <system_error>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/files.h"
#include "engine/platform/language.h"
#include "game/persistence/persistence_subsystem.h"

namespace fq {

FQ_REGISTER(GameBridge) {
  b.order(-1000);  // before every scene object that could read the record
  b.field("singleton", &GameBridge::singleton);
}

namespace {

enum class FileState { Loaded, Missing, Damaged };

struct FileLoad {
  FileState state = FileState::Missing;
  SaveRecordParse parsed;
  std::string why;
};

FileLoad readRecordFile(const std::filesystem::path& path) {
  FileLoad out;
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (!ec && size > SaveRecord::kMaxFileBytes) {
    out.state = FileState::Damaged;
    out.why = "the file is " + std::to_string(size) + " bytes, far more than a save record";
    return out;
  }
  files::ReadResult read = files::readFile(path);
  if (read.notFound) return out;
  if (!read.ok) {
    out.state = FileState::Damaged;
    out.why = read.error;
    return out;
  }
  out.parsed = SaveRecord::parse(read.data);
  out.state = out.parsed.ok ? FileState::Loaded : FileState::Damaged;
  out.why = out.parsed.why;
  return out;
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
  if (blocksWrites) p.blockWrites("the damaged save file '" + path.string() + "' could not be moved aside");
  return false;
}

// Returns whether a file was found.
bool loadRecord(PersistenceSubsystem& p) {
  const std::filesystem::path& path = p.savePath();
  FileLoad main = readRecordFile(path);
  if (main.state == FileState::Missing) {
    GameBridge::savesData = SaveRecord{};
    p.writeNow();
    return false;
  }
  if (main.state == FileState::Loaded && main.parsed.problems.empty()) {
    GameBridge::savesData = std::move(main.parsed.record);
    return true;
  }
  if (main.state == FileState::Loaded) {
    // The rest of the record is good and newer than any backup: use it, keep the original.
    for (const std::string& problem : main.parsed.problems)
      log::error("save file '{}': {}; it keeps its default", path.string(), problem);
    GameBridge::savesData = std::move(main.parsed.record);
    if (setAsideLogged(path, "members of the wrong type", p, true)) p.writeNow();
    return true;
  }
  setAsideLogged(path, main.why, p, true);
  const std::filesystem::path bak = files::withSuffix(path, ".bak");
  FileLoad backup = readRecordFile(bak);
  if (backup.state == FileState::Loaded) {
    for (const std::string& problem : backup.parsed.problems)
      log::error("save backup '{}': {}; it keeps its default", bak.string(), problem);
    log::warning("progress restored from the save backup '{}'", bak.string());
    GameBridge::savesData = std::move(backup.parsed.record);
  } else {
    if (backup.state == FileState::Damaged) setAsideLogged(bak, backup.why, p, false);
    log::warning("the save starts from defaults");
    GameBridge::savesData = SaveRecord{};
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
  EnvironmentData.language = systemLanguage(p ? p->languageOverride() : std::string());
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
  if (files::IoResult r = files::removeFile(files::withSuffix(path, ".bak")); !r) log::error("IOException: {}", r.error);
  if (had) log::info("File deleted successfully.");
  else log::warning("File does not exist.");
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

}  // namespace fq

namespace fq {

// Advert side: filled in by the next change.
bool GameBridge::RewVideoReady() { return false; }
uint64_t GameBridge::RewVideoShow(int id) {
  log::warning("Rewarded video not available (reward {})", id);
  return 0;
}
void GameBridge::FullscreenShow() {}
bool GameBridge::AdOnScreen() { return false; }
void GameBridge::NewLeaderboardScores(int, int) {}
void GameBridge::_FullscreenShow() {}
void GameBridge::ShowInterstitial() {}
uint64_t GameBridge::ShowRewardedAd(int) { return 0; }
void GameBridge::RequestInterstitial() {}
void GameBridge::RequestRewardedAd() {}
void GameBridge::RequestBanner() {}
void GameBridge::AddMessage(std::string) {}
void GameBridge::start() {}
void GameBridge::update() {}

}  // namespace fq
