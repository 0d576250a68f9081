/*
 * Maps a UiButton's press and release onto the matching calls of the input router. awake
 * subscribes both events, and Press and Release each pick the call from `action`. `held_` ties the
 * two together, so a button disabled in mid-press still sends its release. The router is looked up
 * on every call, so it may appear after the button does.
 */
#include "game/input/touch_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_widgets.h"
#include "game/input/controller_input.h"

namespace fq {

FQ_REGISTER(TouchButton) {
  b.field("action", &TouchButton::action);
  b.method("Press", &TouchButton::Press);
  b.method("Release", &TouchButton::Release);
}

void TouchButton::awake() {
  if (UiButton* b = getComponent<UiButton>()) {
    b->onPress.subscribe(this, [this] { Press(); });
    b->onRelease.subscribe(this, [this] { Release(); });
  }
}

void TouchButton::onDisable() {
  // A button hidden under a finger lets go, or the hero would walk on.
  if (held_) Release();
}

void TouchButton::Press() {
  held_ = true;
  ControllerInput* ci = ControllerInput::Instance.get();
  if (!ci) return;
  // `action` is read here and again in Release, so changing it while the button is held would stop
  // a different control from the one started.
  switch (action) {
    case Action::Left:
      ci->MoveLeft(true);
      break;
    case Action::Right:
      ci->MoveRight(true);
      break;
    case Action::Up:
      ci->MoveUp();
      break;
    case Action::Down:
      ci->MoveDown();
      break;
    case Action::Jump:
      ci->Jump();
      break;
    case Action::Melee:
      ci->MeleeAttack();
      break;
    case Action::Shoot:
      ci->AttackButtonDown();
      break;
    case Action::Throw:
      ci->ThrowGrenade();
      break;
    case Action::RunOrSlide:
      ci->RunOrSlide();
      break;
    case Action::Jetpack:
      ci->UseJetpack();
      break;
    case Action::Dogge:
      ci->Dogge();
      break;
    case Action::DialogueNext:
      ci->DialogueTapToNext();
      break;
    case Action::PushPull:
      ci->PushPullDrag();
      break;
    case Action::Rope:
      ci->RopeClick();
      break;
  }
}

void TouchButton::Release() {
  held_ = false;
  ControllerInput* ci = ControllerInput::Instance.get();
  if (!ci) return;
  switch (action) {
    // Only the released side stops: a finger rolling from one arrow to the other keeps walking.
    case Action::Left:
      ci->StopMove(-1);
      break;
    case Action::Right:
      ci->StopMove(1);
      break;
    case Action::Up:
      ci->StopLadder();
      break;
    case Action::Down:
      // 0 names neither side, unlike the -1 and 1 sent by the arrows.
      ci->StopMove(0);
      break;
    case Action::Jump:
      ci->JumpOff();
      break;
    case Action::Shoot:
      ci->RangeAttackUp();
      break;
    case Action::Jetpack:
      ci->StopUseJetpack();
      break;
    case Action::PushPull:
      ci->PushPullStop();
      break;
    // Melee, Throw, RunOrSlide, Dogge, DialogueNext and Rope act once on the press and have
    // nothing to stop.
    default:
      break;
  }
}

}  // namespace fq
