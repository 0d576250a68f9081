/*
 * Plays the part of an advertising network: load requests are answered after a delay, and adverts
 * are shown as a card object. A load runs from a loader's LoadAd through request into pending_,
 * until frameBegin finds it due and has the loader raise OnAdLoaded or OnAdFailedToLoad. A show
 * runs from the advert's Show to openCard; its failures go through defer and are raised later from
 * frameBegin. Loaders, adverts and banners share one cell holding the network's address.
 * setUpAdverts checks the run's options and installs the network in the world.
 */
#include "game/ads/local_ad_network.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world_setup.h"
#include "engine/platform/app_events.h"
#include "game/ads/ad_card.h"
#include "game/ads/game_bridge_ads.h"
#include "game/menu/focus_sound_controller.h"
#include "game/menu/game_pause_manager.h"

namespace fq {

std::optional<LocalAdMode> parseLocalAdMode(std::string_view text) {
  if (text == "ok") return LocalAdMode::Ok;
  if (text == "off") return LocalAdMode::Off;
  if (text == "fail-load") return LocalAdMode::FailLoad;
  if (text == "fail-show") return LocalAdMode::FailShow;
  return std::nullopt;
}

// Loaders and adverts may outlive the network (the bridge holds them until its own end, which can
// come after the world dropped its subsystems): they reach it through this cell, emptied when the
// network goes.
using NetworkCell = std::shared_ptr<LocalAdNetwork*>;

struct LocalAdNetwork::Loader {
  virtual ~Loader() = default;
  virtual void deliver(bool ok, const std::string& why) = 0;
};

namespace {

template <class Base>
class LocalAd final : public Base, public std::enable_shared_from_this<LocalAd<Base>> {
 public:
  LocalAd(NetworkCell cell, bool rewarded) : cell_(std::move(cell)), rewarded_(rewarded) {}

  void Show() override {
    LocalAdNetwork* net = *cell_;
    if (!net) return;
    std::weak_ptr<LocalAd> weak = this->shared_from_this();
    auto fail = [net, weak](std::string why) {
      // The report is deferred so that OnAdFailedToShow does not fire inside the caller's own
      // Show. The weak pointer neither keeps the advert alive nor reaches a freed one, and an
      // advert destroyed in the meantime stays silent.
      net->defer([weak, why] {
        if (auto self = weak.lock(); self && !self->destroyed_) self->OnAdFailedToShow.invoke(why);
      });
    };
    if (destroyed_ || shown_) return fail("the advert was already shown or destroyed");
    // Set before the mode is tested, so a failed show also uses the advert up: a second Show
    // reports it as already shown.
    shown_ = true;
    if (net->settings.mode == LocalAdMode::FailShow) return fail("the local network was told to fail shows");
    std::string why;
    if (!net->openCard(this->shared_from_this(), rewarded_, why)) fail(why);
  }

  void Destroy() override {
    if (destroyed_) return;
    destroyed_ = true;
    if (LocalAdNetwork* net = *cell_)
      if (AdCard* card = net->card(); card && card->advert() == this) card->Withdraw();
  }

 private:
  NetworkCell cell_;
  bool rewarded_;
  bool shown_ = false;
  bool destroyed_ = false;
};

template <class Base, class Advert>
class LocalLoader final : public Base, public LocalAdNetwork::Loader {
 public:
  LocalLoader(NetworkCell cell, bool rewarded) : cell_(std::move(cell)), rewarded_(rewarded) {
    if (LocalAdNetwork* net = *cell_) net->registerLoader(this);
  }
  ~LocalLoader() override {
    if (LocalAdNetwork* net = *cell_) net->forgetLoader(this);
  }
  void LoadAd(const ads::AdRequestConfiguration& request) override {
    if (LocalAdNetwork* net = *cell_) net->request(this, rewarded_, request);
  }
  void deliver(bool ok, const std::string& why) override {
    if (!ok) {
      this->OnAdFailedToLoad.invoke(why);
      return;
    }
    // Made with make_shared because Show calls shared_from_this, which throws when no shared_ptr
    // owns the object. Each successful load yields a new advert, since one advert can be shown
    // only once.
    auto ad = std::make_shared<LocalAd<Advert>>(cell_, rewarded_);
    std::shared_ptr<Advert> as = ad;
    this->OnAdLoaded.invoke(as);
  }

 private:
  NetworkCell cell_;
  bool rewarded_;
};

class LocalBanner final : public ads::Banner {
 public:
  explicit LocalBanner(NetworkCell cell) : cell_(std::move(cell)) {}
  void LoadAd() override {
    LocalAdNetwork* net = *cell_;
    if (!net) return;
    // The callback holds a plain this, so the weak copy of alive_ tells whether the banner still
    // exists; once it is gone the token has expired and nothing is raised.
    net->defer([this, alive = std::weak_ptr<int>(alive_)] {
      if (alive.lock()) OnAdFailedToLoad.invoke("the local network has no banners");
    });
  }
  void Show() override {}
  void Destroy() override {}

 private:
  NetworkCell cell_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace

LocalAdNetwork::LocalAdNetwork(World& world, LocalAdSettings s) : settings(s), world_(world) {
  cell_ = std::make_shared<LocalAdNetwork*>(this);
}

LocalAdNetwork::~LocalAdNetwork() { *cell_ = nullptr; }

LocalAdNetwork& LocalAdNetwork::Install(World& world, LocalAdSettings s) {
  auto net = std::make_unique<LocalAdNetwork>(world, s);
  LocalAdNetwork& ref = *net;
  world.addSubsystem<ads::AdSdk>(std::move(net));
  return ref;
}

LocalAdNetwork* LocalAdNetwork::Of(const World& world) {
  // Only the local network is ever installed on our machines; a test world may have none.
  return static_cast<LocalAdNetwork*>(ads::Sdk(world));
}

std::unique_ptr<ads::InterstitialAdLoader> LocalAdNetwork::CreateInterstitialAdLoader() {
  return std::make_unique<LocalLoader<ads::InterstitialAdLoader, ads::Interstitial>>(cell_, false);
}

std::unique_ptr<ads::RewardedAdLoader> LocalAdNetwork::CreateRewardedAdLoader() {
  return std::make_unique<LocalLoader<ads::RewardedAdLoader, ads::RewardedAd>>(cell_, true);
}

// Example: a width of 800 gives 800 by 90, 320 gives 320 by 50, and -5 gives 0 by 50.
ads::BannerAdSize LocalAdNetwork::StickySize(int widthDp) { return {std::max(0, widthDp), widthDp >= 728 ? 90 : 50}; }

std::unique_ptr<ads::Banner> LocalAdNetwork::CreateBanner(const std::string&, ads::BannerAdSize, ads::AdPosition) {
  return std::make_unique<LocalBanner>(cell_);
}

float LocalAdNetwork::ConvertPixelsToDp(float pixels) {
  // Desktop windows count as 160 dpi at 720 lines; taller screens are denser.
  const float density = std::max(1.0f, float(appEvents().screenHeight()) / 720.0f);
  // A 1440-line screen has density 2, so 300 pixels are 150 dp; at 600 lines the density stays at
  // 1 and pixels pass unchanged.
  return pixels / density;
}

void LocalAdNetwork::forgetLoader(Loader* l) {
  std::erase(loaders_, l);
  // The loader's waiting requests go with it, as each holds its plain pointer.
  std::erase_if(pending_, [l](const Pending& p) { return p.loader == l; });
}

void LocalAdNetwork::request(Loader* l, bool rewarded, const ads::AdRequestConfiguration& config) {
  ++loadRequests_;
  lastAdUnitId_ = config.adUnitId;
  // An "off" network answers at once; the others take the load delay.
  const double delay = settings.mode == LocalAdMode::Off ? 0.0 : std::max(0.0f, settings.loadDelay);
  // Timed on unscaledTime, the clock frameBegin compares with. The delay is fixed here, while the
  // mode that decides the answer is read when it falls due.
  pending_.push_back({l, world_.time().unscaledTime + delay, rewarded});
}

AdCard* LocalAdNetwork::card() const { return card_.get(); }

bool LocalAdNetwork::openCard(const std::shared_ptr<ads::FullscreenAd>& ad, bool rewarded, std::string& why) {
  if (card()) {
    why = "another advert is on screen";
    return false;
  }
  std::string err;
  GameObject* o = world_.instantiate("AdCard", {}, &err);
  AdCard* c = o ? o->getComponent<AdCard>() : nullptr;
  if (!c) {
    if (o) world_.destroy(o);
    why = "the advert card could not be made: " + (err.empty() ? std::string("no AdCard on the template") : err);
    return false;
  }
  // Keeps the card through a scene change, so that an advert on screen is not torn down with the
  // scene.
  world_.dontDestroyOnLoad(o);
  c->countdownSeconds = settings.countdownSeconds;
  c->bind(ad, rewarded);
  card_ = c;
  return true;
}

bool LocalAdNetwork::FinishAdvert() {
  AdCard* c = card();
  if (!c) return false;
  // The countdown has to be run out before Close; CloseAdvert calls Close alone and so ends the
  // video unearned.
  c->RunToEnd();
  c->Close();
  return true;
}

bool LocalAdNetwork::CloseAdvert() {
  AdCard* c = card();
  if (!c) return false;
  c->Close();
  return true;
}

void LocalAdNetwork::frameBegin(World& world) {
  if (tool && tool(world)) tool = nullptr;
  std::vector<std::function<void()>> calls;
  // The list is emptied before its calls run. A callback may defer another, which then waits for
  // the next frame instead of growing the vector being walked.
  calls.swap(deferred_);
  for (auto& fn : calls) fn();

  const double now = world.time().unscaledTime;
  // Due requests are moved out first because an answer may lead straight to a new LoadAd, which
  // appends to pending_ and would upset the walk. Such a request waits for a later frame even at
  // zero delay, so a loader that retries at once cannot loop here.
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->due <= now) {
      due.push_back(*it);
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Pending& p : due) {
    // A loader destroyed by an earlier answer of this frame is gone from the list.
    if (std::find(loaders_.begin(), loaders_.end(), p.loader) == loaders_.end()) continue;
    switch (settings.mode) {
      case LocalAdMode::Off:
        p.loader->deliver(false, "adverts are off");
        break;
      case LocalAdMode::FailLoad:
        p.loader->deliver(false, "no fill (the local network was told to fail loads)");
        break;
      // Ok and FailShow both load; FailShow fails only at Show.
      default:
        p.loader->deliver(true, {});
        break;
    }
  }
}

// The run's network from the app's "ads" and "ad-delay" settings (also read from a replay's
// header), and the run-long pause services in every scene however the run started.
bool setUpAdverts(World& w, const RunOptions& options, std::string& error) {
  LocalAdSettings s;
  if (auto it = options.extra.find("ads"); it != options.extra.end()) {
    std::optional<LocalAdMode> mode = parseLocalAdMode(it->second);
    if (!mode) {
      error = "unknown advert mode '" + it->second + "' (off, ok, fail-load or fail-show)";
      return false;
    }
    s.mode = *mode;
  }
  if (auto it = options.extra.find("ad-delay"); it != options.extra.end()) {
    char* end = nullptr;
    const float delay = std::strtof(it->second.c_str(), &end);
    // strtof stops at the first character it cannot use, so *end rejects "2s". The negated
    // comparison also rejects NaN, and the upper limit rejects infinity. Empty text needs its own
    // test, since it would read as 0.
    if (it->second.empty() || *end != 0 || !(delay >= 0.0f) || delay > 3600.0f) {
      error = "bad advert load delay '" + it->second + "' (seconds, 0 to 3600)";
      return false;
    }
    s.loadDelay = delay;
  }
  LocalAdNetwork& net = LocalAdNetwork::Install(w, s);
  if (auto it = options.extra.find("ad-show"); it != options.extra.end()) {
    // Developer tool: put an advert on screen as soon as the bridge has one, to look at the card.
    // The show belongs to no consumer, so it pays nobody.
    const bool rewarded = it->second == "rewarded";
    if (!rewarded && it->second != "interstitial") {
      error = "unknown advert to show '" + it->second + "' (rewarded or interstitial)";
      return false;
    }
    net.tool = [rewarded](World&) {
      GameBridgeAds* b = GameBridgeAds::Instance.get();
      if (!b || GameBridgeAds::AdOnScreen()) return false;
      // Readiness is asked first, so waiting frames do not each log that the video is not ready. A
      // false result keeps the tool for the next frame; true makes frameBegin drop it.
      if (rewarded) return GameBridgeAds::RewVideoReady() && GameBridgeAds::RewVideoShow(RewardId::GiftCoins) != 0;
      if (!b->interstitial) return false;
      b->timerInters = 0;
      b->ShowInterstitial();
      return true;
    };
  }
  w.sceneLoaded.subscribe(nullptr, [&w](const SceneInfo&) {
    FocusSoundController::Instance(w);
    GamePauseManager::Instance(w);
  });
  return true;
}

}  // namespace fq
