#pragma once
// A scripted advertising network for the reward tests: loads land at the next frame (or fail when
// told to), shows are counted, and the test decides how the advert on screen ends.
#include <memory>
#include <string>
#include <vector>

#include "game/ads/ad_sdk.h"

namespace fq::test {

class FakeAdSdk final : public ads::AdSdk {
 public:
  struct Ad;
  bool failLoads = false;
  int interstitialShows = 0;
  int rewardedShows = 0;
  int loadRequests = 0;

  static FakeAdSdk& install(World& w);

  // The rewarded video on screen is watched to the end (rewarded, then dismissed) or closed early.
  void finishRewarded();
  void closeRewardedEarly();
  void dismissInterstitial();
  bool rewardedOnScreen() const;

  void SetAgeRestrictedUser(bool) override {}
  std::unique_ptr<ads::InterstitialAdLoader> CreateInterstitialAdLoader() override;
  std::unique_ptr<ads::RewardedAdLoader> CreateRewardedAdLoader() override;
  ads::BannerAdSize StickySize(int widthDp) override { return {widthDp, 50}; }
  std::unique_ptr<ads::Banner> CreateBanner(const std::string&, ads::BannerAdSize, ads::AdPosition) override {
    return nullptr;
  }
  float ConvertPixelsToDp(float pixels) override { return pixels; }
  bool switchedOff = false;
  bool AdvertsOff() const override { return switchedOff; }
  void frameBegin(World&) override;

  // Loads waiting for the next frame.
  struct PendingLoad {
    ads::InterstitialAdLoader* inter = nullptr;
    ads::RewardedAdLoader* rewarded = nullptr;
  };
  std::vector<PendingLoad> pending;
  std::shared_ptr<ads::RewardedAd> rewardedShown;
  std::shared_ptr<ads::Interstitial> interstitialShown;
  std::vector<ads::InterstitialAdLoader*> interLoaders;
  std::vector<ads::RewardedAdLoader*> rewardedLoaders;
};

}  // namespace fq::test
