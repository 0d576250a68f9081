/*
 * Gets rewarded videos on screen and pays out what they earn, by one of two routes. On Web it
 * holds no advert: WatchVideoAd asks GameBridgeAds for a show and keeps the ticket, and onGranted
 * pays when a grant carries that ticket. On Android it runs its own cycle, from RequestRewardedAd
 * through onLoaded and WatchVideoAd to endShow, which requests the next advert. Both routes pay
 * through OnReward, and the registered buttons are switched as a video comes and goes.
 */
#include "game/ads/reward_video_ad_controller.h"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/singleton.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widgets.h"
#include "game/ads/ad_manager.h"
#include "game/ads/ad_sdk.h"
#include "game/ads/game_bridge_ads.h"
#include "game/menu/game_over_ui.h"
#include "game/menu/level.h"
#include "game/menu/scene_flow.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/global_value.h"

namespace fq {

FQ_REGISTER(RewardVideoAdController) {
  b.order(-840);
  b.field("adUnitId", &RewardVideoAdController::adUnitId);
  b.field("debugMode", &RewardVideoAdController::debugMode);
  b.field("currentPlatform", &RewardVideoAdController::currentPlatform);
  b.method("WatchVideoAd", &RewardVideoAdController::WatchVideoAd);
  b.method("RequestRewardedAd", &RewardVideoAdController::RequestRewardedAd);
}

RewardVideoAdController::RewardVideoAdController() = default;
RewardVideoAdController::~RewardVideoAdController() = default;

namespace {
// When the sum would not fit, v comes back unchanged rather than clamped: 100 added to a total 50
// short of the int maximum adds nothing. The add argument must not be negative, or the subtraction
// itself could overflow.
int saturatingAdd(int v, int add) { return v > std::numeric_limits<int>::max() - add ? v : v + add; }
}  // namespace

void RewardVideoAdController::awake() {
  // A copy that loses the claim stops before owner_ is set, and without owner_ its onEnable and
  // onDestroy do nothing.
  if (!claimInstance(Instance, this, true)) return;
  owner_ = true;
  if (debugMode == DebugRewardInfo::Active) buildDebugPanel();
  // On Web the bridge keeps the video loaded; a second copy here would only sit unused.
  if (currentPlatform == Platform::Android) {
    if (ads::AdSdk* sdk = ads::Sdk(world())) {
      rewardedAdLoader = sdk->CreateRewardedAdLoader();
      rewardedAdLoader->OnAdLoaded.subscribe(this,
                                             [this](const std::shared_ptr<ads::RewardedAd>& ad) { onLoaded(ad); });
      rewardedAdLoader->OnAdFailedToLoad.subscribe(this, [this](const std::string& m) { onFailedToLoad(m); });
      DisplayMessage("AdLoader initialized. Requesting first ad...");
      RequestRewardedAd();
    } else {
      DisplayMessage("Rewarded Ad failed to load: no advertising network");
    }
  }
  UpdateButtonStates(videoReady());
}

void RewardVideoAdController::onEnable() {
  if (!owner_ || currentPlatform != Platform::Web) return;
  Handle<RewardVideoAdController> self(this);
  grantSub_ = GameBridgeAds::RewardGranted.subscribe(this, [self](const RewardGrant& g) {
    if (RewardVideoAdController* c = self.get()) c->onGranted(g);
  });
  readySub_ = GameBridgeAds::RewardedReadyChanged.subscribe(this, [self](bool ready) {
    if (RewardVideoAdController* c = self.get()) c->onBridgeReady(ready);
  });
  // Readiness may have changed while the component was disabled and not listening, so the buttons
  // are set from the current state.
  UpdateButtonStates(videoReady());
}

void RewardVideoAdController::onDisable() {
  if (grantSub_) GameBridgeAds::RewardGranted.unsubscribe(grantSub_);
  if (readySub_) GameBridgeAds::RewardedReadyChanged.unsubscribe(readySub_);
  grantSub_ = readySub_ = 0;
}

void RewardVideoAdController::onDestroy() {
  if (!owner_) return;
  if (rewardedAdLoader) {
    // The handlers capture a plain this, so they must be off the loader and the advert before this
    // object goes.
    rewardedAdLoader->OnAdLoaded.unsubscribeAll(this);
    rewardedAdLoader->OnAdFailedToLoad.unsubscribeAll(this);
  }
  if (rewardedAd) {
    detachHandlers();
    rewardedAd->Destroy();
    rewardedAd.reset();
  }
  rewardedAdLoader.reset();
  if (Instance.get() == this) Instance = nullptr;
}

bool RewardVideoAdController::videoReady() const {
  if (currentPlatform == Platform::Web) return GameBridgeAds::RewVideoReady() && !GameBridgeAds::AdOnScreen();
  return rewardedAd != nullptr && !showing_;
}

bool RewardVideoAdController::showInFlight() const {
  // webShow_ is cleared only by a matching grant, so it stays set after a video closed early. The
  // screen test is what lets the next tap through in that case.
  if (currentPlatform == Platform::Web) return webShow_ != 0 && GameBridgeAds::AdOnScreen();
  return showing_;
}

void RewardVideoAdController::DisplayMessage(const std::string& text) {
  log::info("{}", text);
  if (debugMode != DebugRewardInfo::Active) return;
  debugMessage = text + "\n" + debugMessage;
  // Newest first; the oldest lines go, so a long session does not grow the panel without end.
  size_t pos = 0;
  // Each pass moves pos just past one more line break. With a limit of 2 and the lines c, b, a,
  // pos goes from 0 to 2 to 4, and the text is cut there to c and b. With fewer lines pos ends as
  // npos and nothing is cut.
  for (int lines = 0; lines < kDebugLinesKept && pos != std::string::npos; ++lines) {
    pos = debugMessage.find('\n', pos);
    if (pos != std::string::npos) ++pos;
  }
  if (pos != std::string::npos && pos < debugMessage.size()) debugMessage.resize(pos);
  refreshDebugPanel();
}

void RewardVideoAdController::RequestRewardedAd() {
  if (currentPlatform == Platform::Web) return;  // the bridge loads Web's videos
  if (showing_) return;                          // never pull the advert from under the player
  if (rewardedAd) {
    detachHandlers();
    rewardedAd->Destroy();
    rewardedAd.reset();
  }
  if (!rewardedAdLoader) return;
  // Cancels a retry still sleeping in RetryLater, which checks this flag on waking; otherwise it
  // would ask again on top of this request.
  retryPending_ = false;
  if (ads::AdSdk* sdk = ads::Sdk(world())) sdk->SetAgeRestrictedUser(true);
  rewardedAdLoader->LoadAd(ads::AdRequestConfiguration{adUnitId});
  DisplayMessage("Rewarded Ad is requested");
  UpdateButtonStates(false);
}

void RewardVideoAdController::onLoaded(const std::shared_ptr<ads::RewardedAd>& ad) {
  DisplayMessage("Rewarded Ad loaded successfully");
  if (rewardedAd && rewardedAd != ad) {
    detachHandlers();
    rewardedAd->Destroy();
  }
  rewardedAd = ad;
  retryDelay_ = kRetryFirst;
  if (rewardedAd) attachHandlers(*rewardedAd);
  UpdateButtonStates(videoReady());
}

void RewardVideoAdController::onFailedToLoad(const std::string& message) {
  DisplayMessage("Rewarded Ad failed to load: " + message);
  UpdateButtonStates(false);
  // One retry at a time, and none started while the object is inactive. The current wait is passed
  // on before it is doubled, so after a successful load the failures wait kRetryFirst, then twice
  // that, then four times, up to kRetryMost.
  if (!retryPending_ && gameObject().activeInHierarchy()) {
    retryPending_ = true;
    startSequence(RetryLater(retryDelay_));
    retryDelay_ = std::min(retryDelay_ * 2, kRetryMost);
  }
}

Sequence RewardVideoAdController::RetryLater(float delay) {
  co_await realSeconds(delay);
  // Tested again after the wait: a request made meanwhile clears retryPending_, and an advert
  // already held would be thrown away by another request.
  if (retryPending_ && !rewardedAd) RequestRewardedAd();
}

void RewardVideoAdController::attachHandlers(ads::RewardedAd& ad) {
  ad.OnAdClicked.subscribe(this, [this] { DisplayMessage("Rewarded Ad clicked"); });
  ad.OnAdShown.subscribe(this, [this] { DisplayMessage("Rewarded Ad shown"); });
  ad.OnAdImpression.subscribe(this, [this](const ads::ImpressionData* d) {
    DisplayMessage("Rewarded Ad impression registered: " + (d ? d->rawData : std::string("null")));
  });
  ad.OnRewarded.subscribe(this, [this](const ads::Reward& r) {
    DisplayMessage(fmt::format("Reward received: amount = {0}, type = {1}", r.amount, r.type));
    if (!showing_ || paidThisShow_) return;  // one reward per show
    // Marked before paying, so a repeated OnRewarded finds the flag up even if it arrives during
    // the payment. The id paid is the one fixed when the show began.
    paidThisShow_ = true;
    if (AdManager* m = AdManager::Instance.get()) m->OnRewardedAdCompleted(showRewardId_);
    OnReward(showRewardId_);
  });
  ad.OnAdDismissed.subscribe(this, [this] {
    DisplayMessage("Rewarded Ad dismissed");
    endShow();
  });
  ad.OnAdFailedToShow.subscribe(this, [this](const std::string& m) {
    DisplayMessage("Rewarded Ad failed to show: " + m);
    endShow();
  });
}

void RewardVideoAdController::detachHandlers() {
  if (!rewardedAd) return;
  rewardedAd->OnAdClicked.unsubscribeAll(this);
  rewardedAd->OnAdShown.unsubscribeAll(this);
  rewardedAd->OnAdImpression.unsubscribeAll(this);
  rewardedAd->OnRewarded.unsubscribeAll(this);
  rewardedAd->OnAdDismissed.unsubscribeAll(this);
  rewardedAd->OnAdFailedToShow.unsubscribeAll(this);
}

// Serves both a dismissed and a failed show. The handlers come off while rewardedAd still points
// at the advert, and showing_ must be false before RequestRewardedAd, which returns at once during
// a show and would leave no advert loading.
void RewardVideoAdController::endShow() {
  detachHandlers();
  if (rewardedAd) rewardedAd->Destroy();
  rewardedAd.reset();
  showing_ = false;
  UpdateButtonStates(false);
  RequestRewardedAd();
}

void RewardVideoAdController::WatchVideoAd(int id) {
  if (showInFlight()) return;  // a second tap while our video plays
  currentRewardId = id;
  if (currentPlatform == Platform::Web) {
    webShow_ = GameBridgeAds::RewVideoShow(id);
    UpdateButtonStates(videoReady());
    return;
  }
  if (!rewardedAd) {
    // The tap only starts a load: onLoaded enables the buttons but shows nothing, so the player
    // has to tap again.
    DisplayMessage(fmt::format("Rewarded ad is not ready. Requesting a new one. (ID: {0})", id));
    RequestRewardedAd();
    return;
  }
  // All three are set before Show, because the OnRewarded handler pays only while showing_ is true
  // and paidThisShow_ is false, and pays showRewardId_.
  showing_ = true;
  paidThisShow_ = false;
  showRewardId_ = id;
  UpdateButtonStates(false);
  rewardedAd->Show();
}

void RewardVideoAdController::onGranted(const RewardGrant& g) {
  if (webShow_ == 0 || g.show != webShow_) return;  // another screen's video
  // Spent before paying, so the same grant raised twice pays once.
  webShow_ = 0;
  OnReward(g.id);
}

void RewardVideoAdController::onBridgeReady(bool) { UpdateButtonStates(videoReady()); }

void RewardVideoAdController::OnReward(int id) {
  switch (id) {
    case RewardId::GiftCoins:
      GlobalValue::SavedCoins(saturatingAdd(GlobalValue::SavedCoins(), kRewardCoins));
      DisplayMessage("Added 100 coins");
      GameBridge::SaveProgress();
      break;
    case RewardId::NextLevel: {
      // Capped: never a level past the last one this build (and the game) has.
      GlobalValue::LevelPass(LevelPassAfterUnlock(world(), GlobalValue::LevelPass()));
      DisplayMessage(fmt::format("Level pass increased to {0}", GlobalValue::LevelPass()));
      // Saved before the active scene is loaded again by its own name, so the new pass is already
      // handed over when the scene goes.
      GameBridge::SaveProgress();
      LoadSceneAtOnce(world(), world().activeScene().name);
      break;
    }
    // Without a panel, a negative stored count is treated as zero before adding, so -1 becomes
    // exactly kFreeLives.
    case RewardId::FreeLives:
      // The continue belongs to the game-over panel; without one open the lives are still paid.
      if (GameOverUI* panel = world().findObjectOfType<GameOverUI>())
        panel->GrantFreeLives();
      else
        GlobalValue::SavedLives(saturatingAdd(std::max(GlobalValue::SavedLives(), 0), kFreeLives));
      DisplayMessage(fmt::format("Lives increased to {0}", GlobalValue::SavedLives()));
      GameBridge::SaveProgress();
      break;
    default:
      DisplayMessage(fmt::format("Unknown reward ID: {0}", id));
  }
}

void RewardVideoAdController::RegisterAdButton(UiButton* button, int id) {
  if (!button) return;
  auto it = adButtons.find(id);
  // A button left over from an unloaded scene gives its place to the one that replaces it.
  if (it != adButtons.end() && it->second && it->second.get() != button) {
    log::warning("Button with id {0} is already registered.", id);
    return;
  }
  adButtons[id] = button;
  // Set at once, as the button may arrive long after the last change of readiness. Registering the
  // same button again just refreshes this.
  button->interactable = videoReady();
}

void RewardVideoAdController::UpdateButtonStates(bool interactable) {
  for (auto& [id, handle] : adButtons)
    if (UiButton* b = handle.get()) b->interactable = interactable;
  refreshDebugPanel();
}

// Sets one id only and does not last: the next UpdateButtonStates overwrites it.
void RewardVideoAdController::UpdateButtonState(int id, bool interactable) {
  auto it = adButtons.find(id);
  if (it == adButtons.end()) return;
  if (UiButton* b = it->second.get()) b->interactable = interactable;
}

// ---- debug panel: our own widgets, laid out in window pixels from the top-left ----

namespace {
// Turns a position measured downwards from the top-left corner into offsets that grow upwards. For
// 220, 10, 200, 100 the rect runs from (220, -110) to (420, -10) relative to that corner.
UiRect& topLeftRect(GameObject& o, float x, float y, float w, float h) {
  UiRect& r = o.addComponent<UiRect>();
  r.anchorMin = r.anchorMax = {0, 1};
  r.offsetMin = {x, -(y + h)};
  r.offsetMax = {x + w, -y};
  return r;
}

UiButton& debugButton(GameObject& parent, const char* label, float x, float y, std::function<void()> fn,
                      const Object* owner) {
  GameObject& o = parent.world().createObject(label, &parent);
  topLeftRect(o, x, y, 200, 100);
  o.addComponent<UiImage>().color = Color{0.2f, 0.2f, 0.25f, 0.9f};
  UiButton& b = o.addComponent<UiButton>();
  b.navigable = false;
  b.onClick.subscribe(owner, std::move(fn));
  GameObject& t = parent.world().createObject("Label", &o);
  UiRect& tr = t.addComponent<UiRect>();
  tr.anchorMin = {0, 0};
  tr.anchorMax = {1, 1};
  tr.offsetMin = tr.offsetMax = {0, 0};
  UiText& text = t.addComponent<UiText>();
  text.text = label;
  text.fontSize = 30;
  text.raycastTarget = false;
  return b;
}
}  // namespace

// The object names double as keys: refreshDebugPanel finds the two show buttons and the message
// text by them, so a name changed here must change there too.
void RewardVideoAdController::buildDebugPanel() {
  World& w = world();
  GameObject& root = w.createObject("RewardDebugPanel", &gameObject());
  Canvas& canvas = root.addComponent<Canvas>();
  canvas.sortOrder = 90;
  canvas.matchWidthOrHeight = 1;
  Handle<RewardVideoAdController> self(this);
  debugButton(
      root, "Request Ad", 10, 10,
      [self] {
        if (auto* c = self.get()) c->RequestRewardedAd();
      },
      this);
  debugButton(
      root, "Show Ad (ID 1)", 220, 10,
      [self] {
        if (auto* c = self.get()) c->WatchVideoAd(1);
      },
      this);
  debugButton(
      root, "Show Ad (ID 2)", 430, 10,
      [self] {
        if (auto* c = self.get()) c->WatchVideoAd(2);
      },
      this);
  GameObject& log = w.createObject("Messages", &root);
  UiRect& r = log.addComponent<UiRect>();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  r.offsetMin = {10, 10};
  // The button row ends 110 from the top, so the text starts at 120, just below it.
  r.offsetMax = {-10, -120};
  UiText& t = log.addComponent<UiText>();
  t.fontSize = 20;
  t.wrap = true;
  t.raycastTarget = false;
  debugPanel_ = &root;
  refreshDebugPanel();
}

void RewardVideoAdController::refreshDebugPanel() {
  GameObject* root = debugPanel_.get();
  if (!root) return;
  // On Android the show buttons stay visible during a show, since rewardedAd is still held;
  // showInFlight then stops a second tap. On Web videoReady decides, so they go while an advert is
  // on screen.
  const bool loaded = rewardedAd != nullptr || (currentPlatform == Platform::Web && videoReady());
  for (Transform* child : root->transform().children()) {
    GameObject& o = child->gameObject();
    if (o.name() == "Show Ad (ID 1)" || o.name() == "Show Ad (ID 2)") o.setActive(loaded);
    if (o.name() == "Messages")
      if (UiText* t = o.getComponent<UiText>()) t->setText(debugMessage);
  }
}

}  // namespace fq
