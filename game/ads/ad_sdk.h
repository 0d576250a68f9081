#pragma once
// The advertising network as the game sees it: loaders that fetch interstitials and rewarded
// videos, the adverts they hand back (show, destroy, and what happens on screen), a sticky banner,
// and the request settings (ad unit id, the age-restricted mark).
//
// A network is a world subsystem registered as `AdSdk` (see `ads::Sdk(world)`); the local one in
// local_ad_network.h is what runs on our machines, and a real network's SDK plugs in by
// implementing these classes. What every implementation promises:
// - Every event is raised on the main thread, between frames or inside a call the game made
//   (a network whose callbacks arrive on its own threads queues them and raises them in
//   `frameBegin`).
// - A loader raises exactly one of OnAdLoaded / OnAdFailedToLoad per LoadAd call, never from
//   inside LoadAd itself.
// - An advert is shown at most once. After Show() it raises OnAdShown (then OnAdImpression) or
//   OnAdFailedToShow; a shown advert ends with OnAdDismissed. A rewarded video raises OnRewarded
//   before OnAdDismissed when, and only when, the player earned the reward.
// - Destroy() takes an advert off screen without further events; calling it twice is harmless.
// - Subscribers are tied to an owner object (engine Event): a destroyed owner is never called.
#include <memory>
#include <string>

#include "engine/core/events.h"
#include "engine/core/world.h"

namespace fq::ads {

struct AdRequestConfiguration {
  std::string adUnitId;
};

struct ImpressionData {
  std::string rawData;
};

struct Reward {
  int amount = 0;
  std::string type;
};

// A full-screen advert (interstitial or rewarded video).
class FullscreenAd {
 public:
  virtual ~FullscreenAd() = default;
  virtual void Show() = 0;
  virtual void Destroy() = 0;

  Event<> OnAdClicked;
  Event<> OnAdShown;
  Event<const std::string&> OnAdFailedToShow;
  // Null when the network sends no impression data.
  Event<const ImpressionData*> OnAdImpression;
  Event<> OnAdDismissed;
};

class Interstitial : public FullscreenAd {};

class RewardedAd : public FullscreenAd {
 public:
  Event<const Reward&> OnRewarded;
};

class InterstitialAdLoader {
 public:
  virtual ~InterstitialAdLoader() = default;
  virtual void LoadAd(const AdRequestConfiguration& request) = 0;
  Event<const std::shared_ptr<Interstitial>&> OnAdLoaded;
  Event<const std::string&> OnAdFailedToLoad;
};

class RewardedAdLoader {
 public:
  virtual ~RewardedAdLoader() = default;
  virtual void LoadAd(const AdRequestConfiguration& request) = 0;
  Event<const std::shared_ptr<RewardedAd>&> OnAdLoaded;
  Event<const std::string&> OnAdFailedToLoad;
};

// Sizes in density-independent pixels.
struct BannerAdSize {
  int width = 0;
  int height = 0;
};

enum class AdPosition { BottomCenter, TopCenter };

class Banner {
 public:
  virtual ~Banner() = default;
  // The request carries nothing for banners; the unit id was given when the banner was made.
  virtual void LoadAd() = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;

  Event<> OnAdLoaded;
  Event<const std::string&> OnAdFailedToLoad;
  Event<> OnLeftApplication;
  Event<> OnReturnedToApplication;
  Event<> OnAdClicked;
  Event<const ImpressionData*> OnImpressionRecorded;
};

// The network itself: makes loaders and banners and holds the request settings.
class AdSdk : public Subsystem {
 public:
  virtual void SetAgeRestrictedUser(bool restricted) = 0;
  virtual std::unique_ptr<InterstitialAdLoader> CreateInterstitialAdLoader() = 0;
  virtual std::unique_ptr<RewardedAdLoader> CreateRewardedAdLoader() = 0;
  // The sticky (anchored, full-width) size for a screen `widthDp` wide.
  virtual BannerAdSize StickySize(int widthDp) = 0;
  virtual std::unique_ptr<Banner> CreateBanner(const std::string& adUnitId, BannerAdSize size, AdPosition position) = 0;
  // Screen pixels to density-independent pixels for the current display.
  virtual float ConvertPixelsToDp(float pixels) = 0;
  // True when the network was switched off for this run (a developer's or a tester's switch): it
  // answers every load with a failure, and the game does not interrupt play to wait for adverts.
  virtual bool AdvertsOff() const { return false; }
};

// The world's network, or null when none is installed (then nothing can be loaded or shown).
inline AdSdk* Sdk(const World& world) { return world.subsystem<AdSdk>(); }

}  // namespace fq::ads
