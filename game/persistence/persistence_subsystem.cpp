#include "game/persistence/persistence_subsystem.h"

#include <fmt/format.h>

#include <exception>

#include "engine/core/log.h"
#include "engine/core/world_setup.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "engine/platform/prefs.h"
#include "engine/platform/prefs_subsystem.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/global_value.h"
#include "game/persistence/save_writer.h"

namespace fq {

PersistenceSubsystem::PersistenceSubsystem(World& world, std::filesystem::path dataFolder, std::string languageOverride)
    : world_(world), languageOverride_(std::move(languageOverride)) {
  // Plain concatenation: the relative path begins with its own slash.
  if (!dataFolder.empty()) savePath_ = dataFolder.string() + std::string(GameBridge::PATH_SAVES_EDITOR);
  current_ = this;
  listener_ = appEvents().addListener(nullptr, [this](AppEvent e) {
    // The game may be killed in the background without another frame.
    if (e == AppEvent::FocusLost || e == AppEvent::QuitRequested) flush(/*force=*/true);
  });
}

PersistenceSubsystem::~PersistenceSubsystem() {
  appEvents().removeListener(listener_);
  flush(/*force=*/true);
  writer_.reset();  // waits for the last write
  if (current_ == this) current_ = nullptr;
}

void PersistenceSubsystem::cancelPending() {
  pending_ = false;
  if (writer_) {
    writer_->wait();
    std::string stale;
    writer_->takeFailure(stale);  // a failed write of the record being dropped is no longer news
  }
}

void PersistenceSubsystem::setBackgroundWrites(bool on) {
  if (on && !writer_) {
    writer_ = std::make_unique<SaveWriter>();
  } else if (!on && writer_) {
    waitForWrites();
    writer_.reset();
  }
}

bool PersistenceSubsystem::waitForWrites() {
  if (!writer_) return true;
  writer_->wait();
  return !collectWriterFailure();
}

bool PersistenceSubsystem::collectWriterFailure() {
  std::string error;
  if (writer_ && writer_->takeWarning(error)) log::warning("{}", error);
  if (!writer_ || !writer_->takeFailure(error)) return false;
  log::error("IOException: {}", error);
  // Still pending: the next change, scene change, focus loss or quit tries again.
  pending_ = true;
  retryWaitsForRequest_ = true;
  return true;
}

namespace {
// What a run has kept so far, for replays to check across scenes and restarts.
void addProgressTrace(World& world) {
  world.addTraceField("progress", []() -> Json {
    Json stars = Json::object();
    for (int n = 1; n <= 18; ++n)
      if (int s = GlobalValue::LevelStar(fmt::format("Level {}", n)); s > 0) stars[fmt::format("{}", n)] = s;
    return {{"levelPass", GlobalValue::LevelPass()},
            {"coins", GlobalValue::SavedCoins()},
            {"lives", GlobalValue::SavedLives()},
            {"stars", stars}};
  });
}
}  // namespace

PersistenceSubsystem& PersistenceSubsystem::install(World& world, const std::filesystem::path& folder,
                                                    std::string languageOverride) {
  if (!PrefsSubsystem::of(world))
    world.addSubsystem(std::make_unique<PrefsSubsystem>(std::make_unique<PrefStore>(folder)));
  auto& p = world.addSubsystem(std::make_unique<PersistenceSubsystem>(world, folder, std::move(languageOverride)));
  GameBridge::LoadEditor();
  addProgressTrace(world);
  return p;
}

PrefStore* PersistenceSubsystem::prefs() const { return PrefsSubsystem::of(world_); }

void PersistenceSubsystem::requestSave() {
  pending_ = true;
  retryWaitsForRequest_ = false;
}

bool PersistenceSubsystem::flush(bool force) {
  if (!pending_) {
    // A forced flush may come when the game is about to be closed or killed: what the writer still
    // holds must be on disk before it returns.
    return !force || waitForWrites();
  }
  if (retryWaitsForRequest_ && !force) return false;
  const bool handedOver = writeNow();
  return force && handedOver ? waitForWrites() : handedOver;
}

bool PersistenceSubsystem::writeNow() {
  if (savePath_.empty()) {
    pending_ = false;  // nowhere to write; logged once when the run began
    return false;
  }
  if (!blocked_.empty()) {
    log::error("SaveProgress refused: {}", blocked_);
    retryWaitsForRequest_ = true;
    return false;
  }
  log::info("SaveProgress");
  log::info("{}", savePath_.string());
  if (writer_) {
    try {
      writer_->submit(savePath_, GameBridge::savesData.toJson());
    } catch (const std::exception& e) {
      log::error("Exception: {}", e.what());
      retryWaitsForRequest_ = true;
      return false;
    }
    pending_ = false;
    retryWaitsForRequest_ = false;
    ++writeCount_;
    return true;
  }
  files::IoResult result = files::createFolders(savePath_.parent_path());
  if (result) {
    try {
      std::string text = GameBridge::savesData.toJson();
      files::AtomicWriteOptions options;
      options.keepBackup = true;
      result = files::writeFileAtomic(savePath_, text, options);
    } catch (const std::exception& e) {
      log::error("Exception: {}", e.what());
      retryWaitsForRequest_ = true;
      return false;
    }
  }
  if (!result) {
    log::error("IOException: {}", result.error);
    // Still pending: the next change, scene change, focus loss or quit tries again.
    retryWaitsForRequest_ = true;
    return false;
  }
  pending_ = false;
  retryWaitsForRequest_ = false;
  ++writeCount_;
  return true;
}

void PersistenceSubsystem::noteFirstGame() {
  if (firstGameNoted_) return;
  PrefStore* store = prefs();
  if (!store) return;
  firstGameNoted_ = true;
  if (store->getInt("FirstGame", 0) != 0) return;
  // An empty store (never flushed, or wiped) says nothing about the save file: it stays.
  if (saveFileFoundAtLoad_) log::info("the preference store has no \"FirstGame\"; the existing save file is kept");
  store->setInt("FirstGame", 1);
  store->save();
}

bool setUpPersistence(World& w, const RunOptions& options, std::string&) {
  files::PathResult folder = dataFolder();
  if (!folder) log::error("progress will not be saved in this run: no usable data folder ({})", folder.error);
  // The record is read against the store (which copy is newer), so the store opens first.
  PrefsSubsystem::ensure(w);
  auto& persistence = w.addSubsystem(
      std::make_unique<PersistenceSubsystem>(w, folder ? folder.path : std::filesystem::path{}, options.lang));
  // In a window a save must never hold up a frame; headless runs keep their writes in step.
  persistence.setBackgroundWrites(!options.headless);
  // Before the first scene, so that no scene can write the record before it was read.
  GameBridge::LoadEditor();
  // Every entry point plays on the saved progress: a run started straight in a level (--level,
  // --scene) skips Bootstrap, and its first write would otherwise bank over the record.
  GameBridge::savesData.LoadPlayerPrefs();
  addProgressTrace(w);
  return true;
}

}  // namespace fq
