#pragma once
// The full-screen advert card the local network shows: a short "video" in the game's style, the
// "AD" mark, a countdown of real time and then a close button. While it is on screen the game is
// frozen and silent through the advert pause reason (across scene loads); it lets go when the card
// goes, whichever way.
//
// It reports to its advert: shown and the impression on its first frame; for a rewarded video,
// rewarded the moment the countdown runs out; dismissed on every close.
// Closing early (Escape, gamepad B, or a test's CloseAdvert) earns nothing. Return, Space and
// gamepad A close it once the countdown is over, as do a click or tap on the close button.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/ads/ad_sdk.h"
#include "game/core/advert_link.h"

namespace fq {

class UiButton;
class UiSelectable;
class UiRect;
class UiText;
class GameObject;
class World;

// AdvertOnScreen(World&) comes with AdvertCard (game/core/advert_link.h).
class AdCard final : public AdvertCard {
  FQ_COMPONENT(AdCard, AdvertCard)
 public:
  float countdownSeconds = 5;    // real seconds before it may be closed
  Handle<UiText> countdownText;  // "Reward in 3", "Close in 3", then the end text
  Handle<UiButton> closeButton;  // hidden during the countdown
  Handle<UiRect> runner;         // the "video": a runner crossing the frame
  Handle<UiRect> coin;           // ... and a coin spinning above the path
  Handle<UiRect> progressBar;    // the video's progress strip (its width follows the countdown)

  // Set by the network before the first frame.
  void bind(std::shared_ptr<ads::FullscreenAd> ad, bool rewarded);

  bool rewarded() const { return rewarded_; }
  const ads::FullscreenAd* advert() const { return ad_.get(); }
  bool countdownOver() const { return elapsed_ >= countdownSeconds; }
  double elapsed() const { return elapsed_; }
  // Jumps to the end of the countdown (tests and tools).
  void RunToEnd();
  // Closes the card: a rewarded video that ran to its end earns its reward first.
  void Close();
  // Takes the card away without reporting anything (the advert was destroyed).
  void Withdraw();

  void awake() override;
  void start() override;
  void update() override;
  void lateUpdate() override;
  void onDestroy() override;

 private:
  void refresh();
  // What the keyboard had selected before the close button took it comes back with the card gone.
  void giveBackSelection();
  Handle<UiSelectable> before_;
  std::shared_ptr<ads::FullscreenAd> ad_;
  bool rewarded_ = false;
  bool reported_ = false;
  bool closed_ = false;
  bool closeRequested_ = false;
  bool held_ = false;
  bool endShown_ = false;
  double elapsed_ = 0;
  int shownSecond_ = -1;
  uint64_t clickSub_ = 0;
};

}  // namespace fq
