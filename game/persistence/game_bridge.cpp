#include "game/persistence/game_bridge.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/app_events.h"
#include "engine/platform/files.h"
#include "engine/platform/language.h"
#include "engine/platform/prefs.h"
#include "game/persistence/persistence_subsystem.h"

namespace fq {

FQ_REGISTER(GameBridge) {
  b.order(-1000);  // before every scene object that could read the record
  b.field("singleton", &GameBridge::singleton);
  b.field("keyBanner", &GameBridge::keyBanner);
  b.field("bannerActive", &GameBridge::bannerActive);
  b.field("keyInterstitial", &GameBridge::keyInterstitial);
  b.field("keyReward", &GameBridge::keyReward);
  b.method("FullscreenShow", &GameBridge::_FullscreenShow);
}

namespace {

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
  setupAdverts();
  if (PersistenceSubsystem* p = PersistenceSubsystem::current()) {
    // The run's set-up normally read the file already; a world without it reads it now.
    if (!p->loaded()) LoadEditor();
    p->noteFirstGame();
  }
}

void GameBridge::onDestroy() {
  if (Instance.get() == this) dropAdverts();
  if (PersistenceSubsystem* p = PersistenceSubsystem::current()) p->flush(/*force=*/true);
}

}  // namespace fq

namespace fq {

// ---- adverts ----

namespace {
std::string unitOr(const std::string& key, const char* demo) { return key.empty() ? std::string(demo) : key; }
}  // namespace

double GameBridge::realNow() const { return world().time().unscaledTime; }

void GameBridge::AddMessage(std::string text) {
  log::info("{}", text);
  messages_.push_front(std::move(text));
  while (messages_.size() > kMessageLogSize) messages_.pop_back();
  message.clear();
  for (const std::string& m : messages_) {
    if (!message.empty()) message += kMessageSeparator;
    message += m;
  }
}

void GameBridge::setupAdverts() {
  ads::AdSdk* sdk = ads::Sdk(world());
  // The web start-up waits for one of these.
  SDKEnabled = sdk != nullptr;
  SDKFailed = sdk == nullptr;
  if (!sdk) {
    log::info("no advertising network in this run: no adverts");
    return;
  }
  interstitialAdLoader = sdk->CreateInterstitialAdLoader();
  interstitialAdLoader->OnAdLoaded.subscribe(this, [this](const std::shared_ptr<ads::Interstitial>& ad) {
    interLoading_ = false;
    interRetry_ = {};
    AddMessage("HandleAdLoaded event received");
    if (interstitial) interstitial->Destroy();
    interstitial = ad;
    attachCommon(*ad, false);
  });
  interstitialAdLoader->OnAdFailedToLoad.subscribe(this, [this](const std::string& why) {
    interLoading_ = false;
    AddMessage("HandleAdFailedToLoad event received with message: " + why);
    scheduleRetry(interRetry_);
  });
  RequestInterstitial();
}

void GameBridge::start() {
  if (Instance.get() != this) return;
  ads::AdSdk* sdk = ads::Sdk(world());
  if (!sdk) return;
  rewardedAdLoader = sdk->CreateRewardedAdLoader();
  rewardedAdLoader->OnAdLoaded.subscribe(this, [this](const std::shared_ptr<ads::RewardedAd>& ad) {
    rewardLoading_ = false;
    rewardRetry_ = {};
    AddMessage("HandleAdLoaded event received");
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd = ad;
    attachCommon(*ad, true);
    ads::RewardedAd* self = ad.get();
    // Attached once for this advert: however often the button was tapped, one show pays once.
    ad->OnRewarded.subscribe(this, [this, self](const ads::Reward& r) {
      if (self != rewardedAd.get() || showTicket_ == 0 || showPaid_) return;
      showPaid_ = true;
      const RewardGrant grant{showId_, showTicket_};
      RewardGranted.invoke(grant);
      RewardVideoEvent.invoke(grant.id);
      AddMessage(fmt::format("HandleRewarded event received: amout = {0}, type = {1}", r.amount, r.type));
    });
    setRewardedReady(!onScreen_);
  });
  rewardedAdLoader->OnAdFailedToLoad.subscribe(this, [this](const std::string& why) {
    rewardLoading_ = false;
    AddMessage("HandleAdFailedToLoad event received with message: " + why);
    scheduleRetry(rewardRetry_);
  });
  RequestRewardedAd();
  if (bannerActive) RequestBanner();
}

void GameBridge::attachCommon(ads::FullscreenAd& ad, bool rewardedKind) {
  ads::FullscreenAd* self = &ad;
  auto current = [this, self, rewardedKind] {
    return self == (rewardedKind ? static_cast<ads::FullscreenAd*>(rewardedAd.get())
                                 : static_cast<ads::FullscreenAd*>(interstitial.get()));
  };
  ad.OnAdClicked.subscribe(this, [this] { AddMessage("HandleAdClicked event received"); });
  ad.OnAdShown.subscribe(this, [this] { AddMessage("HandleAdShown event received"); });
  ad.OnAdImpression.subscribe(this, [this](const ads::ImpressionData* d) {
    AddMessage("HandleImpression event received with data: " + (d ? d->rawData : std::string("null")));
  });
  ad.OnAdFailedToShow.subscribe(this, [this, current, rewardedKind](const std::string& why) {
    AddMessage("HandleAdFailedToShow event received with message: " + why);
    if (current()) endShow(rewardedKind);
  });
  ad.OnAdDismissed.subscribe(this, [this, current, rewardedKind] {
    AddMessage("HandleAdDismissed event received");
    if (current()) endShow(rewardedKind);
  });
}

void GameBridge::endShow(bool rewardedKind) {
  if (rewardedKind) {
    showTicket_ = 0;
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd.reset();
    RequestRewardedAd();
  } else {
    if (interstitial) interstitial->Destroy();
    interstitial.reset();
    RequestInterstitial();
  }
  if (onScreen_) {
    onScreen_ = false;
    AdClosed.invoke();
  }
}

void GameBridge::scheduleRetry(Retry& r) {
  r.wait = r.wait <= 0 ? kRetryFirst : std::min(r.wait * 2, kRetryCap);
  r.pending = true;
  r.at = realNow() + r.wait;
}

void GameBridge::setRewardedReady(bool ready) {
  if (ready == rewardedReady_) return;
  rewardedReady_ = ready;
  RewardedReadyChanged.invoke(ready);
}

void GameBridge::RequestInterstitial() {
  ads::AdSdk* sdk = ads::Sdk(world());
  if (!sdk || !interstitialAdLoader) return;
  sdk->SetAgeRestrictedUser(true);
  const std::string unit = unitOr(keyInterstitial, "demo-interstitial");
  if (interstitial) interstitial->Destroy();
  interstitial.reset();
  interRetry_.pending = false;
  interLoading_ = true;
  interstitialAdLoader->LoadAd({unit});
}

void GameBridge::RequestRewardedAd() {
  ads::AdSdk* sdk = ads::Sdk(world());
  if (!sdk || !rewardedAdLoader) return;
  AddMessage("RewardedAd is not ready yet");
  sdk->SetAgeRestrictedUser(true);
  if (rewardedAd) rewardedAd->Destroy();
  rewardedAd.reset();
  setRewardedReady(false);
  rewardRetry_.pending = false;
  rewardLoading_ = true;
  rewardedAdLoader->LoadAd({unitOr(keyReward, "demo-rewarded")});
  AddMessage("Rewarded Ad is requested");
}

void GameBridge::RequestBanner() {
  ads::AdSdk* sdk = ads::Sdk(world());
  if (!sdk) return;
  sdk->SetAgeRestrictedUser(true);
  const std::string unit = unitOr(keyBanner, "demo-banner");
  if (banner) banner->Destroy();
  banner.reset();
  const int widthDp = int(sdk->ConvertPixelsToDp(float(appEvents().screenWidth())));
  banner = sdk->CreateBanner(unit, sdk->StickySize(widthDp), ads::AdPosition::BottomCenter);
  ads::Banner* b = banner.get();
  b->OnAdLoaded.subscribe(this, [this, b] {
    AddMessage("HandleAdLoaded event received");
    b->Show();
  });
  b->OnAdFailedToLoad.subscribe(
      this, [this](const std::string& why) { AddMessage("HandleAdFailedToLoad event received with message: " + why); });
  b->OnReturnedToApplication.subscribe(this, [this] { AddMessage("HandleReturnedToApplication event received"); });
  b->OnLeftApplication.subscribe(this, [this] { AddMessage("HandleLeftApplication event received"); });
  b->OnAdClicked.subscribe(this, [this] { AddMessage("HandleAdClicked event received"); });
  b->OnImpressionRecorded.subscribe(this, [this](const ads::ImpressionData* d) {
    AddMessage("HandleImpression event received with data: " + (d ? d->rawData : std::string("null")));
  });
  b->LoadAd();
  AddMessage("Banner is requested");
}

void GameBridge::ShowInterstitial() {
  if (timerInters > 0) return;
  timerInters = kInterstitialInterval;  // also when nothing is loaded
  if (onScreen_) return;
  if (!interstitial) {
    // A failed load waits for its retry; a show request is reason enough to try now.
    if (!interLoading_) RequestInterstitial();
    return;
  }
  onScreen_ = true;
  AdOpened.invoke();
  auto ad = interstitial;
  ad->Show();
}

uint64_t GameBridge::ShowRewardedAd(int id) {
  indexShowReward = id;
  if (onScreen_ || !rewardedAd) {
    AddMessage("RewardedAd is not ready yet");
    log::warning("Rewarded video not available (reward {})", id);
    if (!rewardedAd && !rewardLoading_ && rewardedAdLoader) RequestRewardedAd();
    return 0;
  }
  showTicket_ = ++nextTicket_;
  showId_ = id;
  showPaid_ = false;
  onScreen_ = true;
  setRewardedReady(false);
  const uint64_t ticket = showTicket_;
  AdOpened.invoke();
  auto ad = rewardedAd;
  ad->Show();
  return ticket;
}

void GameBridge::_FullscreenShow() { ShowInterstitial(); }

void GameBridge::update() {
  if (Instance.get() != this) return;
  if (timerInters > 0) timerInters = std::max(0.0f, timerInters - time().deltaTime);
  const double now = realNow();
  if (interRetry_.pending && now >= interRetry_.at) RequestInterstitial();
  if (rewardRetry_.pending && now >= rewardRetry_.at) RequestRewardedAd();
}

void GameBridge::dropAdverts() {
  if (interstitial) interstitial->Destroy();
  interstitial.reset();
  if (rewardedAd) rewardedAd->Destroy();
  rewardedAd.reset();
  if (banner) banner->Destroy();
  banner.reset();
  interstitialAdLoader.reset();
  rewardedAdLoader.reset();
  showTicket_ = 0;
  setRewardedReady(false);
  if (onScreen_) {
    onScreen_ = false;
    AdClosed.invoke();
  }
}

bool GameBridge::RewVideoReady() {
  GameBridge* b = Instance.get();
  return b && b->rewardedReady_;
}

uint64_t GameBridge::RewVideoShow(int id) {
  GameBridge* b = Instance.get();
  if (!b) {
    log::warning("Rewarded video not available (reward {})", id);
    return 0;
  }
  return b->ShowRewardedAd(id);
}

void GameBridge::FullscreenShow() {
  if (GameBridge* b = Instance.get()) b->_FullscreenShow();
}

bool GameBridge::AdOnScreen() {
  GameBridge* b = Instance.get();
  return b && b->onScreen_;
}

void GameBridge::NewLeaderboardScores(int, int) { log::info("лидер борд не работает на андроид!"); }

}  // namespace fq
