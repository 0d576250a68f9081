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
//
// The advert side keeps one interstitial and one rewarded video loaded through the world's
// advertising network (game/ads/ad_sdk.h) and shows them on request:
// - A failed load is retried after a backoff that doubles up to a cap, and at once on the next
//   show request.
// - One full-screen advert at a time. A rewarded show returns a ticket; the reward is paid once,
//   to that ticket and the id given with it, however often the button was tapped.
// - An advert that fails to show is destroyed, a new one requested, and AdClosed raised, so
//   whoever paused for it resumes.
// - Interstitials are throttled to one request per 60 s of game time.
// - `message` keeps the newest kMessageLogSize messages only.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/object.h"
#include "game/ads/ad_sdk.h"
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

// A rewarded video earned: the reward id and the ticket RewVideoShow returned for that show.
struct RewardGrant {
  int id;
  uint64_t show;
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
  // Platform readiness for the web start-up path: the bridge sets SDKEnabled when the run has an
  // advertising network and SDKFailed when it has none; Bootstrap does not wait for ever.
  static inline bool SDKEnabled = false;
  static inline bool SDKFailed = false;

  bool singleton = true;  // keep one bridge across scenes

  // ---- adverts ----
  static constexpr float kInterstitialInterval = 60.0f;  // game seconds between interstitials
  static constexpr float kRetryFirst = 2.0f;             // real seconds before the first retry
  static constexpr float kRetryCap = 60.0f;              // the backoff never waits longer
  static constexpr size_t kMessageLogSize = 16;
  static constexpr std::string_view kMessageSeparator = "\n--------\n";

  std::string keyBanner;        // empty: "demo-banner"
  bool bannerActive = false;    // request a banner at start (the local network has none to give)
  std::string keyInterstitial;  // empty: "demo-interstitial"
  std::string keyReward;        // empty: "demo-rewarded"
  float timerInters = 0;        // game seconds until the next interstitial may show
  std::string message;          // advert messages, newest first
  int indexShowReward = 0;      // id of the video last asked for

  std::unique_ptr<ads::Banner> banner;
  std::unique_ptr<ads::InterstitialAdLoader> interstitialAdLoader;
  std::shared_ptr<ads::Interstitial> interstitial;
  std::unique_ptr<ads::RewardedAdLoader> rewardedAdLoader;
  std::shared_ptr<ads::RewardedAd> rewardedAd;

  // Raised with the reward id when a rewarded video has been watched to the end.
  static inline Event<int> RewardVideoEvent;
  // The same moment, raised first, with the ticket of the show that earned it.
  static inline Event<const RewardGrant&> RewardGranted;
  // A rewarded video became ready (true) or stopped being ready (false).
  static inline Event<bool> RewardedReadyChanged;
  // A full-screen advert went on screen / is gone (dismissed or failed to show).
  static inline Event<> AdOpened;
  static inline Event<> AdClosed;

  // Starts the rewarded video for `id`; returns the show's ticket (never 0), or 0 when nothing can
  // be shown now (not loaded, or an advert already on screen: "RewardedAd is not ready yet").
  static uint64_t RewVideoShow(int id);
  static bool RewVideoReady();
  // The interstitial, under the 60 s throttle.
  static void FullscreenShow();
  static bool AdOnScreen();
  // Leaderboards do not exist on this platform; logs so.
  static void NewLeaderboardScores(int level, int floor);

  void _FullscreenShow();
  void ShowInterstitial();
  uint64_t ShowRewardedAd(int id);
  void RequestInterstitial();
  void RequestRewardedAd();
  void RequestBanner();
  // Logs the text and puts it in front of `message`.
  void AddMessage(std::string text);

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
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  struct Retry {
    bool pending = false;
    double at = 0;  // real time of the next attempt
    float wait = 0;
  };
  void setupAdverts();
  void dropAdverts();
  void scheduleRetry(Retry& r);
  void attachCommon(ads::FullscreenAd& ad, bool rewardedKind);
  void endShow(bool rewardedKind);
  void setRewardedReady(bool ready);
  double realNow() const;

  std::deque<std::string> messages_;
  Retry interRetry_, rewardRetry_;
  bool onScreen_ = false;
  bool interLoading_ = false, rewardLoading_ = false;
  bool rewardedReady_ = false;
  uint64_t nextTicket_ = 0;
  uint64_t showTicket_ = 0;  // the rewarded show on screen (0 when none)
  int showId_ = 0;
  bool showPaid_ = false;
};

}  // namespace fq
