#pragma once
// GameBridge: the one bridge object that lives across scenes. This side of it owns the save file
// (the record `savesData`, its loading at start-up and its writing) and the interface language;
// its advert half is GameBridgeAds (game/ads/game_bridge_ads.h), on the same object.
//
// What it promises:
// - The file is "<data folder>/GameBridge/WorkingData/Editor/SavesEditor.json". At every instant
//   it holds a complete record, old or new (temp file, fsync, rename; the previous good file kept
//   as "SavesEditor.json.bak").
// - SaveProgress() asks for a write; the write happens at the end of the frame (at most one per
//   frame however many values changed), and at once on scene unload, focus loss and quit.
// - A damaged file is reported, moved aside as "SavesEditor.json.corrupt-<n>" and never
//   overwritten; the backup is tried, else the defaults. A valid file is never deleted because the
//   preference store is empty. The language is set whatever happened to the file.
// - Without a world that persists (no PersistenceSubsystem) the statics still work on memory only.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/environment.h"
#include "game/persistence/save_record.h"

namespace fq {

class GameBridge final : public Component {
  FQ_COMPONENT(GameBridge, Component)
 public:
  static constexpr std::string_view PATH_SAVES_EDITOR = "/GameBridge/WorkingData/Editor/SavesEditor.json";

  static inline Handle<GameBridge> Instance;
  // The record; a default record exists before any file is read. Code that writes it directly
  // calls SaveProgress() afterwards.
  static inline SaveRecord savesData;
  static inline BridgeEnvironmentData& EnvironmentData = runEnvironment;
  // Platform readiness for the web start-up path: the bridge sets SDKEnabled when the run has an
  // advertising network and SDKFailed when it has none (GameBridgeAds does); Bootstrap does not wait for ever.
  static inline bool SDKEnabled = false;
  static inline bool SDKFailed = false;

  bool singleton = true;  // keep one bridge across scenes

  // Leaderboards do not exist on this platform; logs so.
  static void NewLeaderboardScores(int level, int floor);

  // Asks for the record to be written (see above). Logged as "SaveProgress" and the path.
  static void SaveProgress();
  // Reads the file into savesData (or writes the default record) and sets the language from the
  // system language (or the --lang override). Runs once per run before the first scene; calling
  // it again re-reads the file after writing any pending change.
  static void LoadEditor();
  // Deletes the save file and its backup.
  static void ResetSaveProgress();
  // The full path of the save file; empty without a data folder.
  static std::string SavePath();

  void awake() override;
  void onDestroy() override;
};

}  // namespace fq
