#pragma once
// Menu_GUI: the in-level status display (points, coins, countdown, lives, the hero's health bar,
// key and jetpack indicators, portrait, and the level's three scroll stars).
//
// What it promises:
// - Every widget is rewritten every frame from the game manager, the level manager, the current
//   hero and the persisted values; the only state it keeps is which scroll stars are lit, and those
//   stay lit for the whole level run (respawns and hiding the display do not clear them).
// - Missing pieces never crash it: without a game manager, level manager or hero the widgets that
//   read them keep their last value. A missing LevelMapType keeps the star group visible.
// - A hero without a portrait (headImage unset) hides the portrait rather than show a blank box.
// - The health bar's fill takes the health fraction as its x scale and, when it carries an image,
//   as a left-anchored horizontal fill (the UI lays out by rectangles, not by transform scale).
//
// Our own additions: the bullets and grenades in store (`ammoGroup`, hidden while the touch buttons,
// which carry the same counts, are on screen); the countdown turns `timerWarnColor` and beats once
// a second from the moment the level manager's warning sound plays (its `alarmTimeLess`) to the
// end; and when it runs out, `timeUp` ("TIME UP!") shows over the hero's death for
// `timeUpSeconds` of real time.
//
// It lives in the HUD template, nested inside the in-level menu's GUI panel (no Canvas of its own).
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fq {

class GameObject;
class LevelManager;
class UiCanvasGroup;
class UiImage;
class UiText;

class Menu_GUI final : public Component {
  FQ_COMPONENT(Menu_GUI, Component)
 public:
  static constexpr int kExecutionOrder = 300;  // after the managers and the hero

  // Authored fields, in declaration order.
  static inline Handle<Menu_GUI> Instance;
  Handle<UiText> scoreText;
  Handle<UiText> coinText;
  Handle<UiText> timerText;
  Handle<UiText> liveText;
  Handle<GameObject> healthBar;
  Handle<GameObject> TimerUI;
  Handle<GameObject> Key;
  Handle<GameObject> Jetpack;
  Handle<UiImage> playerHead;
  Handle<UiCanvasGroup> canvasGroup;  // the display's own, found at start
  Handle<GameObject> starGroup;
  Handle<UiImage> star1;
  Handle<UiImage> star2;
  Handle<UiImage> star3;
  bool isStar1Collected = false;
  bool isStar2Colltected = false;
  bool isStar3Collected = false;
  bool firstPlay = true;
  Handle<UiText> bulletText;
  Handle<UiText> grenadeText;
  Handle<GameObject> ammoGroup;
  Handle<GameObject> timeUp;
  Color timerWarnColor{1.0f, 0.28f, 0.2f, 1};
  float timeUpSeconds = 2.5f;

  // The countdown is in its warning stretch (what turns it red).
  bool timerWarning() const { return warning_; }

  // Lights scroll star 1, 2 or 3 (opaque white) and marks it collected; any other id does nothing.
  void ScrollCollectAnim(int ID);

  // The health fraction in 0..1 (0 for a hero without health to have).
  static float HealthFraction(int health, int maxHealth);

  void awake() override;
  void start() override;
  void onEnable() override;
  void update() override;
  void onDestroy() override;

 private:
  void relightStars();
  void updateTimerLook(const LevelManager* lm);
  bool warning_ = false;
  bool timerLookKnown_ = false;
  Color timerColor_{1, 1, 1, 1};
  float timerFontSize_ = 0;
  double timeUpUntil_ = -1;
  int lastTimer_ = -1;
};

}  // namespace fq
