/*
 * Delivers ad loads a frame late and keeps the advert on screen as shared state. A loader's LoadAd
 * puts a pointer to itself in pending; frameBegin drains that queue and answers through the
 * loader's events, with a new ad or with "no fill". Showing an ad stores it in the SDK, and the
 * test then ends it by a call that fires the ad's own events. Loaders and ads hold a plain
 * reference to the SDK, so it must outlive them.
 */
#include "rewards/support/fake_ad_sdk.h"

#include <algorithm>

namespace fq::test {
namespace {

class FakeInterstitial final : public ads::Interstitial {
 public:
  explicit FakeInterstitial(FakeAdSdk& sdk) : sdk_(sdk) {}
  void Show() override {
    ++sdk_.interstitialShows;
    // The slot shares ownership, which a raw this cannot give, so the weak self is locked. It is
    // filled before the event so that handlers already find the ad on screen.
    sdk_.interstitialShown = std::static_pointer_cast<ads::Interstitial>(self.lock());
    OnAdShown.invoke();
  }
  void Destroy() override {
    // Another ad may have taken the slot, so it is cleared only if it still holds this one. The
    // reset can drop the last owner, so no member may be touched after it.
    if (sdk_.interstitialShown.get() == this) sdk_.interstitialShown.reset();
  }
  std::weak_ptr<ads::FullscreenAd> self;

 private:
  FakeAdSdk& sdk_;
};

class FakeRewarded final : public ads::RewardedAd {
 public:
  explicit FakeRewarded(FakeAdSdk& sdk) : sdk_(sdk) {}
  void Show() override {
    ++sdk_.rewardedShows;
    sdk_.rewardedShown = std::static_pointer_cast<ads::RewardedAd>(self.lock());
    OnAdShown.invoke();
  }
  void Destroy() override {
    if (sdk_.rewardedShown.get() == this) sdk_.rewardedShown.reset();
  }
  std::weak_ptr<ads::FullscreenAd> self;

 private:
  FakeAdSdk& sdk_;
};

class FakeInterLoader final : public ads::InterstitialAdLoader {
 public:
  // frameBegin looks a queued pointer up in this list before using it, so each loader must be in
  // it for exactly its lifetime.
  explicit FakeInterLoader(FakeAdSdk& sdk) : sdk_(sdk) { sdk_.interLoaders.push_back(this); }
  ~FakeInterLoader() override { std::erase(sdk_.interLoaders, this); }
  void LoadAd(const ads::AdRequestConfiguration&) override {
    ++sdk_.loadRequests;
    sdk_.pending.push_back({this, nullptr});
  }

 private:
  FakeAdSdk& sdk_;
};

class FakeRewardedLoader final : public ads::RewardedAdLoader {
 public:
  explicit FakeRewardedLoader(FakeAdSdk& sdk) : sdk_(sdk) { sdk_.rewardedLoaders.push_back(this); }
  ~FakeRewardedLoader() override { std::erase(sdk_.rewardedLoaders, this); }
  void LoadAd(const ads::AdRequestConfiguration&) override {
    ++sdk_.loadRequests;
    sdk_.pending.push_back({nullptr, this});
  }

 private:
  FakeAdSdk& sdk_;
};

}  // namespace

FakeAdSdk& FakeAdSdk::install(World& w) {
  return static_cast<FakeAdSdk&>(w.addSubsystem<ads::AdSdk>(std::make_unique<FakeAdSdk>()));
}

std::unique_ptr<ads::InterstitialAdLoader> FakeAdSdk::CreateInterstitialAdLoader() {
  return std::make_unique<FakeInterLoader>(*this);
}

std::unique_ptr<ads::RewardedAdLoader> FakeAdSdk::CreateRewardedAdLoader() {
  return std::make_unique<FakeRewardedLoader>(*this);
}

void FakeAdSdk::frameBegin(World&) {
  std::vector<PendingLoad> due;
  // Swapping first means a LoadAd made by a handler below waits for the next frame and does not
  // grow the vector being walked.
  due.swap(pending);
  for (const PendingLoad& p : due) {
    // A loader destroyed since its request hears nothing.
    if (p.inter && std::ranges::find(interLoaders, p.inter) != interLoaders.end()) {
      if (failLoads) {
        p.inter->OnAdFailedToLoad.invoke("no fill");
      } else {
        auto ad = std::make_shared<FakeInterstitial>(*this);
        // Set before OnAdLoaded, because a handler may call Show() at once. It is weak so that the
        // ad does not keep itself alive.
        ad->self = ad;
        p.inter->OnAdLoaded.invoke(std::static_pointer_cast<ads::Interstitial>(ad));
      }
    }
    if (p.rewarded && std::ranges::find(rewardedLoaders, p.rewarded) != rewardedLoaders.end()) {
      if (failLoads) {
        p.rewarded->OnAdFailedToLoad.invoke("no fill");
      } else {
        auto ad = std::make_shared<FakeRewarded>(*this);
        ad->self = ad;
        p.rewarded->OnAdLoaded.invoke(std::static_pointer_cast<ads::RewardedAd>(ad));
      }
    }
  }
}

bool FakeAdSdk::rewardedOnScreen() const { return rewardedShown != nullptr; }

void FakeAdSdk::finishRewarded() {
  // This copy keeps the ad alive through both events, even if a handler calls Destroy() and
  // empties the slot.
  std::shared_ptr<ads::RewardedAd> ad = rewardedShown;
  if (!ad) return;
  ad->OnRewarded.invoke(ads::Reward{1, "coins"});
  ad->OnAdDismissed.invoke();
  // A handler may have shown a new ad in the meantime; the comparison leaves that one on screen.
  if (rewardedShown == ad) rewardedShown.reset();
}

void FakeAdSdk::closeRewardedEarly() {
  std::shared_ptr<ads::RewardedAd> ad = rewardedShown;
  if (!ad) return;
  ad->OnAdDismissed.invoke();
  if (rewardedShown == ad) rewardedShown.reset();
}

void FakeAdSdk::dismissInterstitial() {
  std::shared_ptr<ads::Interstitial> ad = interstitialShown;
  if (!ad) return;
  ad->OnAdDismissed.invoke();
  if (interstitialShown == ad) interstitialShown.reset();
}

}  // namespace fq::test
