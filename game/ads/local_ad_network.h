#pragma once
// The advertising network of our own machines: it "loads" adverts after a delay of real time and
// shows them as the full-screen advert card (ad_card.h). It can be told to be off, to fail every
// load or every show, which is how tests and the command line (--ads, --ad-delay) exercise the
// bridge's recovery paths. It keeps every promise of ad_sdk.h: events come between frames (in
// frameBegin) or from the card's own frame, each load answers once, a destroyed loader or advert
// hears nothing more.
//
// Banners are not offered: a banner's load fails with a message, so the bridge logs it and the
// screen keeps its bottom strip for the game.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/ads/ad_sdk.h"

namespace fq {

class AdCard;
struct RunOptions;

enum class LocalAdMode { Ok, Off, FailLoad, FailShow };
// "ok", "off", "fail-load", "fail-show"; nothing for anything else.
std::optional<LocalAdMode> parseLocalAdMode(std::string_view text);

struct LocalAdSettings {
  LocalAdMode mode = LocalAdMode::Ok;
  float loadDelay = 1.0f;         // real seconds from a request to its answer
  float countdownSeconds = 5.0f;  // real seconds the card runs before it may be closed
};

class LocalAdNetwork final : public ads::AdSdk {
 public:
  LocalAdNetwork(World& world, LocalAdSettings settings);
  ~LocalAdNetwork() override;
  // Adds the network to the world as its advertising network.
  static LocalAdNetwork& Install(World& world, LocalAdSettings settings = {});
  // The world's network when it is this one.
  static LocalAdNetwork* Of(const World& world);

  // Changing these affects requests and shows made afterwards.
  LocalAdSettings settings;
  // A developer tool run at the head of every frame until it returns true (--ad-show).
  std::function<bool(World&)> tool;

  // ---- ads::AdSdk ----
  void SetAgeRestrictedUser(bool restricted) override { ageRestricted_ = restricted; }
  std::unique_ptr<ads::InterstitialAdLoader> CreateInterstitialAdLoader() override;
  std::unique_ptr<ads::RewardedAdLoader> CreateRewardedAdLoader() override;
  ads::BannerAdSize StickySize(int widthDp) override;
  std::unique_ptr<ads::Banner> CreateBanner(const std::string& adUnitId, ads::BannerAdSize size,
                                            ads::AdPosition position) override;
  float ConvertPixelsToDp(float pixels) override;
  bool AdvertsOff() const override { return settings.mode == LocalAdMode::Off; }
  void frameBegin(World& world) override;

  // ---- what tests and tools look at ----
  bool ageRestricted() const { return ageRestricted_; }
  int loadRequests() const { return loadRequests_; }
  const std::string& lastAdUnitId() const { return lastAdUnitId_; }
  AdCard* card() const;
  bool AdOnScreen() const { return card() != nullptr; }
  // The advert on screen runs to its end as watched (rewarded videos earn their reward) and is
  // closed. False when none is on screen.
  bool FinishAdvert();
  // The advert on screen is closed now (before its end: no reward).
  bool CloseAdvert();

  // Used by the local loaders and adverts.
  struct Loader;
  struct Pending {
    Loader* loader;
    double due;
    bool rewarded;
  };
  void registerLoader(Loader* l) { loaders_.push_back(l); }
  void forgetLoader(Loader* l);
  void request(Loader* l, bool rewarded, const ads::AdRequestConfiguration& config);
  void defer(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }
  // Opens the card for an advert; false (with the reason) when it cannot.
  bool openCard(const std::shared_ptr<ads::FullscreenAd>& ad, bool rewarded, std::string& why);
  World& world() { return world_; }

 private:
  World& world_;
  bool ageRestricted_ = false;
  int loadRequests_ = 0;
  int nextAd_ = 0;
  std::string lastAdUnitId_;
  std::vector<Loader*> loaders_;
  std::vector<Pending> pending_;
  std::vector<std::function<void()>> deferred_;
  Handle<AdCard> card_;
  std::shared_ptr<LocalAdNetwork*> cell_;
};

// World set-up step: the run's local network from its "ads", "ad-delay" and "ad-show" settings.
bool setUpAdverts(World& world, const RunOptions& options, std::string& error);

}  // namespace fq
