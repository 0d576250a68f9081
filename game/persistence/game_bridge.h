#pragma once
// GameBridge: the one bridge object that lives across scenes. This side of it owns the save file
// (the record `savesData`, its loading at start-up and its writing) and the interface language.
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
#include "engine/core/events.h"
#include "engine/core/object.h"
#include "game/persistence/save_record.h"

namespace fq {

struct BridgeEnvironmentData {
  std::string language = "en";  // "en" or "ru", set at load
  std::string domain;
};

// Reward ids shared by every rewarded-video consumer.
namespace RewardId {
constexpr int GiftCoins = 0;
constexpr int NextLevel = 1;
constexpr int FreeLives = 2;
}  // namespace RewardId

// What the advert layer plugs into the bridge. Until a provider is set, nothing can be shown.
struct IAdProvider {
  virtual ~IAdProvider() = default;
  virtual bool IsRewardedReady() const = 0;
  // Starts a rewarded video for the reward id; the provider raises GameBridge::RewardVideoEvent
  // with that id once the player has earned it. False when none can be shown now.
  virtual bool ShowRewarded(int id) = 0;
  virtual void ShowFullscreen() = 0;
};

class GameBridge final : public Component {
  FQ_COMPONENT(GameBridge, Component)
 public:
  static constexpr std::string_view PATH_SAVES_EDITOR = "/GameBridge/WorkingData/Editor/SavesEditor.json";

  static inline Handle<GameBridge> Instance;
  // The record; a default record exists before any file is read. Code that writes it directly
  // calls SaveProgress() afterwards.
  static inline SaveRecord savesData;
  static inline BridgeEnvironmentData EnvironmentData;
  // Platform readiness for the web start-up path. Nothing in the game sets it; the advert layer
  // reports ready or failed through it, and Bootstrap does not wait for it for ever.
  static inline bool SDKEnabled = false;
  static inline bool SDKFailed = false;

  bool singleton = true;  // keep one bridge across scenes

  // ---- adverts ----
  static inline IAdProvider* adProvider = nullptr;
  // Raised with the reward id when a rewarded video has been watched to the end.
  static inline Event<int> RewardVideoEvent;
  // Asks for a rewarded video; without a ready provider logs "Rewarded video not available" and
  // gives nothing (false).
  static bool RewVideoShow(int id);
  static bool RewVideoReady();
  // A full-screen advert, if the provider has one (nothing otherwise).
  static void FullscreenShow();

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
