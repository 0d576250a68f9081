/*
 * Loads an interstitial and a rewarded video ahead of time through the world's AdSdk, shows them
 * on request and pays out the reward. awake claims Instance and sets up the interstitial loader;
 * start adds the rewarded loader and, if wanted, the banner. When a show ends or fails, endShow
 * drops the advert, requests the next one and raises AdClosed. A failed load goes through
 * scheduleRetry and is tried again from update. Both full-screen kinds share onScreen_, so a
 * second show is refused while one is up.
 */
#include "game/ads/game_bridge_ads.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/app_events.h"
#include "game/persistence/game_bridge.h"

namespace fq {

FQ_REGISTER(GameBridgeAds) {
  b.order(-1000);  // with the bridge's save side
  b.field("keyBanner", &GameBridgeAds::keyBanner);
  b.field("bannerActive", &GameBridgeAds::bannerActive);
  b.field("keyInterstitial", &GameBridgeAds::keyInterstitial);
  b.field("keyReward", &GameBridgeAds::keyReward);
  b.method("FullscreenShow", &GameBridgeAds::_FullscreenShow);
}

void GameBridgeAds::awake() {
  // A later copy of the bridge is destroyed by its save side; its adverts never start.
  if (GameBridgeAds* cur = Instance.get(); cur && cur != this) return;
  Instance = this;
  current = this;
  setupAdverts();
}

void GameBridgeAds::onDestroy() {
  // A surplus copy never set anything up, and the live one's adverts are not its to drop.
  if (Instance.get() == this) dropAdverts();
}

namespace {
std::string unitOr(const std::string& key, const char* demo) { return key.empty() ? std::string(demo) : key; }
}  // namespace

double GameBridgeAds::realNow() const { return world().time().unscaledTime; }

void GameBridgeAds::AddMessage(std::string text) {
  log::info("{}", text);
  // Newest first: the oldest entries fall off the back, and message is then rebuilt from what
  // remains, in the same order.
  messages_.push_front(std::move(text));
  while (messages_.size() > kMessageLogSize) messages_.pop_back();
  message.clear();
  for (const std::string& m : messages_) {
    if (!message.empty()) message += kMessageSeparator;
    message += m;
  }
}

void GameBridgeAds::setupAdverts() {
  ads::AdSdk* sdk = ads::Sdk(world());
  // The web start-up waits for one of these.
  GameBridge::SDKEnabled = sdk != nullptr;
  GameBridge::SDKFailed = sdk == nullptr;
  if (!sdk) {
    log::info("no advertising network in this run: no adverts");
    return;
  }
  interstitialAdLoader = sdk->CreateInterstitialAdLoader();
  interstitialAdLoader->OnAdLoaded.subscribe(this, [this](const std::shared_ptr<ads::Interstitial>& ad) {
    interLoading_ = false;
    // A success clears the backoff, so earlier failures do not lengthen the wait after a later
    // one.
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

void GameBridgeAds::start() {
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
    // A raw pointer, used only for comparison: this handler is stored in the advert's own event,
    // and a captured shared_ptr would keep the advert alive through itself.
    ads::RewardedAd* self = ad.get();
    // Attached once for this advert: however often the button was tapped, one show pays once.
    ad->OnRewarded.subscribe(this, [this, self](const ads::Reward& r) {
      // Pays only for the advert still held, during a running show, and once; endShow zeroes the
      // ticket, so a reward raised after the dismissal is ignored.
      if (self != rewardedAd.get() || showTicket_ == 0 || showPaid_) return;
      showPaid_ = true;
      // Copied before any handler runs, so both events carry the same id whatever a handler
      // changes in the bridge.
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

void GameBridgeAds::attachCommon(ads::FullscreenAd& ad, bool rewardedKind) {
  ads::FullscreenAd* self = &ad;
  // Evaluated when an event arrives, not now: an advert that has since been replaced still gets
  // its message logged but cannot end the show of its successor.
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

// Reached from both dismissal and failure to show, so an AdOpened is matched by an AdClosed either
// way.
void GameBridgeAds::endShow(bool rewardedKind) {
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
    // Cleared before the event, so an AdClosed handler may start another show at once.
    onScreen_ = false;
    AdClosed.invoke();
  }
}

void GameBridgeAds::scheduleRetry(Retry& r) {
  // Doubles up to the cap: if the first wait were 5 and the cap 30, failures in a row would wait
  // 5, 10, 20, 30, 30.
  r.wait = r.wait <= 0 ? kRetryFirst : std::min(r.wait * 2, kRetryCap);
  r.pending = true;
  r.at = realNow() + r.wait;
}

void GameBridgeAds::setRewardedReady(bool ready) {
  // Listeners hear changes only; repeating the current state is silent.
  if (ready == rewardedReady_) return;
  rewardedReady_ = ready;
  RewardedReadyChanged.invoke(ready);
}

void GameBridgeAds::RequestInterstitial() {
  ads::AdSdk* sdk = ads::Sdk(world());
  if (!sdk || !interstitialAdLoader) return;
  // Set ahead of each load here and in the other two requests, so none goes out without the mark.
  sdk->SetAgeRestrictedUser(true);
  const std::string unit = unitOr(keyInterstitial, "demo-interstitial");
  if (interstitial) interstitial->Destroy();
  interstitial.reset();
  // Stops update from asking again while this load runs. The wait itself is kept, so another
  // failure doubles it.
  interRetry_.pending = false;
  interLoading_ = true;
  interstitialAdLoader->LoadAd({unit});
}

void GameBridgeAds::RequestRewardedAd() {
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

void GameBridgeAds::RequestBanner() {
  ads::AdSdk* sdk = ads::Sdk(world());
  if (!sdk) return;
  sdk->SetAgeRestrictedUser(true);
  const std::string unit = unitOr(keyBanner, "demo-banner");
  if (banner) banner->Destroy();
  banner.reset();
  const int widthDp = int(sdk->ConvertPixelsToDp(float(appEvents().screenWidth())));
  banner = sdk->CreateBanner(unit, sdk->StickySize(widthDp), ads::AdPosition::BottomCenter);
  // The banner owns the events these handlers sit in, so b is valid whenever one of them fires.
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

void GameBridgeAds::ShowInterstitial() {
  if (timerInters > 0) return;
  // The interval is spent by the attempt, not by a successful show.
  timerInters = kInterstitialInterval;  // also when nothing is loaded
  if (onScreen_) return;
  if (!interstitial) {
    // A failed load waits for its retry; a show request is reason enough to try now.
    if (!interLoading_) RequestInterstitial();
    return;
  }
  // Set before AdOpened, so a handler that asks for another advert is turned away.
  onScreen_ = true;
  AdOpened.invoke();
  // Show may fail on the spot, and endShow then resets the member; this copy keeps the advert
  // alive until the call returns.
  auto ad = interstitial;
  ad->Show();
}

uint64_t GameBridgeAds::ShowRewardedAd(int id) {
  indexShowReward = id;
  if (onScreen_ || !rewardedAd) {
    AddMessage("RewardedAd is not ready yet");
    log::warning("Rewarded video not available (reward {})", id);
    // A load already under way is left alone; otherwise the tap brings the retry forward.
    if (!rewardedAd && !rewardLoading_ && rewardedAdLoader) RequestRewardedAd();
    return 0;
  }
  showTicket_ = ++nextTicket_;
  showId_ = id;
  showPaid_ = false;
  onScreen_ = true;
  setRewardedReady(false);
  // Taken now because a show that fails inside Show zeroes showTicket_; the caller still gets the
  // ticket it was issued, distinct from the 0 of a refusal.
  const uint64_t ticket = showTicket_;
  AdOpened.invoke();
  auto ad = rewardedAd;
  ad->Show();
  return ticket;
}

void GameBridgeAds::_FullscreenShow() { ShowInterstitial(); }

void GameBridgeAds::update() {
  if (Instance.get() != this) return;
  // This interval counts deltaTime, while the retries below compare against the unscaled clock and
  // so do not depend on the time scale.
  if (timerInters > 0) timerInters = std::max(0.0f, timerInters - time().deltaTime);
  const double now = realNow();
  if (interRetry_.pending && now >= interRetry_.at) RequestInterstitial();
  if (rewardRetry_.pending && now >= rewardRetry_.at) RequestRewardedAd();
}

// Adverts go before the loaders that made them, and nothing new is requested, unlike in endShow.
void GameBridgeAds::dropAdverts() {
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
  // Destroy raises no dismissal, so whoever reacted to AdOpened has to be told here.
  if (onScreen_) {
    onScreen_ = false;
    AdClosed.invoke();
  }
}

bool GameBridgeAds::RewVideoReady() {
  GameBridgeAds* b = Instance.get();
  // Without a live bridge the answer is simply no.
  return b && b->rewardedReady_;
}

void GameBridgeAds::FullscreenShow() {
  if (GameBridgeAds* b = Instance.get()) b->_FullscreenShow();
}

}  // namespace fq
