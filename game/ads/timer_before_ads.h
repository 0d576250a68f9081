#pragma once
// TimerBeforeAds: every `fullscreenAdInterval` seconds of play it freezes the game, counts down
// on screen (one object per second), asks the bridge for a full-screen advert and then waits for
// the player to press continue.
//
// What it promises:
// - Play time is game time: while the game is paused (time scale 0) the interval does not run.
// - The countdown and its back-up step always wait on real time, since the game is frozen while
//   they run (a game-time wait would never end).
// - Play is frozen through the pause arbiter (reason "advert-countdown", time only) from the start
//   of the countdown until continue is pressed, whether or not an advert was shown: the bridge's
//   own throttle or a missing advert still leave the continue button to press.
// - From the start of the countdown until continue the screen below is dimmed and takes no click,
//   and the keyboard selection is held away from it (it comes back after continue).
// - With `waitForFooting` set (the shipped template), a countdown that is due waits for a safe
//   moment: the level in Playing with the hero standing on ground, and not a boss level. Freezing
//   a player mid-jump or mid-fight is never what they want.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace fq {

class GameObject;
class UiButton;
class UiImage;
class UiSelectable;

class TimerBeforeAds final : public Component {
  FQ_COMPONENT(TimerBeforeAds, Component)
 public:
  Handle<GameObject> secondsPanelObject;          // optional
  std::vector<Handle<GameObject>> secondObjects;  // one per countdown second, in order
  bool realtimeSeconds = true;                    // the check loop's clock; the countdown is always real
  SceneEvent onShowTimer;
  SceneEvent onHideTimer;
  Handle<UiButton> continueButton;
  Handle<UiImage> backGround;
  float fullscreenAdInterval = 180;
  bool waitForFooting = false;  // our own tuning field (see above)
  double lastAdTime = 0;
  int objSecCounter = 0;

  void ContinueGame();

  // True from the start of the countdown until continue is pressed.
  bool frozen() const { return frozen_; }
  // The countdown may start now (always, without waitForFooting or outside a level).
  bool safeMoment() const;

  void start() override;
  void lateUpdate() override;
  void onDestroy() override;

 private:
  Sequence CheckLoop();
  Sequence Countdown();
  Sequence BackUp();
  void showAll(bool on);
  void setActive(Handle<GameObject> o, bool on);
  bool frozen_ = false;
  SubscriptionId clickSub_ = 0;
  Handle<UiSelectable> selectedBefore_;
  bool continueAsked_ = false;
};

}  // namespace fq
