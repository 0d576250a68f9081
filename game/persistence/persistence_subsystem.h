#pragma once
// The save file's side of the frame: where the file lives, whether the record has unsaved changes,
// and when it is written. One per world; the running world's instance is what GameBridge and
// GlobalValue reach.
//
// Writes are coalesced: any number of GameBridge::SaveProgress() calls in a frame give one write at
// the end of that frame. A pending write is also done at once when a scene is unloaded, when the
// application loses focus or is asked to quit, and when the world ends. After a failed write the
// record stays pending and the next request or flush point tries again.
//
// With background writes on (windowed play), the end-of-frame write only serialises the record and
// hands the text to a SaveWriter thread, so play never waits on the disk; a failure it meets is
// reported and retried from the next frame's end. The forced flush points (scene change, focus
// loss, quit, the world's end) wait until the file is on disk. Headless runs write at once, so
// replays and tests stay deterministic.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/platform/app_events.h"

namespace fq {

class PrefStore;
class SaveWriter;
struct RunOptions;

class PersistenceSubsystem final : public Subsystem {
 public:
  // `dataFolder` empty: nothing is read or written (no data folder could be made).
  PersistenceSubsystem(World& world, std::filesystem::path dataFolder, std::string languageOverride);
  ~PersistenceSubsystem() override;
  PersistenceSubsystem(const PersistenceSubsystem&) = delete;
  PersistenceSubsystem& operator=(const PersistenceSubsystem&) = delete;

  // The instance of the running world (the newest), or null.
  static PersistenceSubsystem* current() { return current_; }

  // For tests and tools: adds a preference store in `folder` (unless the world has one) and the
  // save side, then loads the record (GameBridge::LoadEditor).
  static PersistenceSubsystem& install(World& world, const std::filesystem::path& folder,
                                       std::string languageOverride = {});

  World& world() { return world_; }
  PrefStore* prefs() const;
  const std::filesystem::path& savePath() const { return savePath_; }
  const std::string& languageOverride() const { return languageOverride_; }

  void requestSave();
  // Drops a write still due, and waits for one already handed to the writer (the file is about to
  // be deleted or replaced: nothing may land on it afterwards).
  void cancelPending();
  bool pending() const { return pending_; }
  // Writes when a write is pending. After a failed write the end of a frame waits for the next
  // request, so a full disk is not hammered every frame; `force` (scene change, focus loss, quit)
  // tries anyway. False when a write was due and did not happen.
  bool flush(bool force = false);
  // Writes now, pending or not. False (and "IOException: ..." logged) on failure.
  bool writeNow();
  // Completed writes of the file (with background writes: writes handed to the writer), for tests
  // of the coalescing.
  int writeCount() const { return writeCount_; }

  // Hands the file writes to a thread of their own from now on.
  void setBackgroundWrites(bool on);
  bool backgroundWrites() const { return writer_ != nullptr; }
  // Blocks until every write handed over is on disk, then reports what failed. False when a write
  // failed (it is pending again).
  bool waitForWrites();

  // Set by the load when a damaged file could not be moved aside: writing would destroy it.
  void blockWrites(std::string reason) { blocked_ = std::move(reason); }
  bool loaded() const { return loaded_; }
  // `fileFound`: a save file was there when the run read it.
  void markLoaded(bool fileFound) {
    loaded_ = true;
    saveFileFoundAtLoad_ = saveFileFoundAtLoad_ || fileFound;
  }

  // Sets "FirstGame" once the world has a preference store (and flushes the store).
  void noteFirstGame();

  void frameEnd(World&) override {
    noteFirstGame();
    collectWriterFailure();
    flush();
  }
  void sceneUnloading(World&) override { flush(/*force=*/true); }

 private:
  static inline PersistenceSubsystem* current_ = nullptr;
  World& world_;
  std::filesystem::path savePath_;
  std::string languageOverride_;
  std::string blocked_;
  bool pending_ = false;
  bool retryWaitsForRequest_ = false;
  bool firstGameNoted_ = false;
  bool saveFileFoundAtLoad_ = false;
  bool loaded_ = false;
  int writeCount_ = 0;
  AppEvents::ListenerId listener_ = 0;
  std::unique_ptr<SaveWriter> writer_;

  // A failure the writer met since the last look: logged, and the record is pending again.
  bool collectWriterFailure();
};

// World set-up step: the subsystem in the run's data folder, and the saved record read before the
// first scene can write it.
bool setUpPersistence(World& world, const RunOptions& options, std::string& error);

}  // namespace fq
