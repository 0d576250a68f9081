/*
 * Turns polled input into calls on the hero. Each playing frame update() first repeats the walk
 * from isMoveLeft and isMoveRight, then polls either the keyboard path or the touch-mode path, and
 * last refreshes the on-screen controls. A sideways press only sets those flags, so it normally
 * reaches the hero on the following frame, while the other operations call the hero at once after
 * their own checks. Pausing, disabling and respawning break the chain of press and release events,
 * so each of them has a handler that repairs or clears the flags.
 */
#include "game/input/controller_input.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/layers.h"
#include "engine/scene/runner.h"
#include "engine/ui/ui_widgets.h"
#include "game/flow/game_manager.h"
#include "game/input/default_value_keyboard.h"
#include "game/input/touch_button.h"
#include "game/input/touch_controls.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(ControllerInput) {
  b.order(50);  // before the hero
  controlRefFields(b);
  b.method("MoveLeft", &ControllerInput::MoveLeft);
  b.method("MoveRight", &ControllerInput::MoveRight);
  b.method("StopMove", &ControllerInput::StopMove);
  b.method("StopMoveForTouch", &ControllerInput::StopMoveForTouch);
  b.method("MoveUp", &ControllerInput::MoveUp);
  b.method("MoveDown", &ControllerInput::MoveDown);
  b.method("StopLadder", &ControllerInput::StopLadder);
  b.method("Jump", &ControllerInput::Jump);
  b.method("JumpOff", &ControllerInput::JumpOff);
  b.method("MeleeAttack", &ControllerInput::MeleeAttack);
  b.method("AttackButtonDown", &ControllerInput::AttackButtonDown);
  b.method("RangeAttackDown", &ControllerInput::RangeAttackDown);
  b.method("RangeAttackUp", &ControllerInput::RangeAttackUp);
  b.method("ThrowGrenade", &ControllerInput::ThrowGrenade);
  b.method("RunOrSlide", &ControllerInput::RunOrSlide);
  b.method("UseJetpack", &ControllerInput::UseJetpack);
  b.method("StopUseJetpack", &ControllerInput::StopUseJetpack);
  b.method("Dogge", &ControllerInput::Dogge);
  b.method("DialogueTapToNext", &ControllerInput::DialogueTapToNext);
}

namespace {

// Null when the world has no input subsystem; update() then skips the polling but still drives the
// hero and the controls.
const Input* frameInput(const World& w) {
  InputSubsystem* in = w.subsystem<InputSubsystem>();
  return in ? &in->input : nullptr;
}

// On a plain ladder left/right only mark the side for a ladder jump.
bool onPlainLadder(const Player& p) {
  const Controller2D* c = p.controller.get();
  const IControllerLadder* l = c ? c->ladder() : nullptr;
  return l && l->isClimbingPlainLadder();
}

// A hero without a controller, or a controller without a ladder part, counts as not climbing.
bool climbing(const Player& p) {
  const Controller2D* c = p.controller.get();
  const IControllerLadder* l = c ? c->ladder() : nullptr;
  return l && l->isClimbingLadder();
}

bool onRope(const Player& p) { return p.isHaningRope() || p.isGrabRopePoint(); }

// A gamepad direction: the left stick past its dead zone, else the D-pad (opposite pads cancel).
float padDirection(const Input& in, Axis axis, GamepadButton negative, GamepadButton positive) {
  // The size of the deflection is dropped: a stick value of 0.3 gives 1, even with the left pad
  // held. With the stick at rest and both pads held the result is 1 - 1 = 0.
  const float stick = in.analogAxis(axis);
  if (stick > 0) return 1;
  if (stick < 0) return -1;
  return static_cast<float>(static_cast<int>(in.held(positive)) - static_cast<int>(in.held(negative)));
}

}  // namespace

// ---- lifecycle ----------------------------------------------------------------------------------

void ControllerInput::awake() {
  // The last router to awake takes over both statics.
  Instance = this;
  IMoveInput::current = this;
}

void ControllerInput::onEnable() {
  if (GameManager* gm = GameManager::Instance.get()) gm->controllerInput = this;
  // Zero halts the hero but changes no flag, so it is the resync below that rewrites isMoveLeft
  // and isMoveRight.
  StopMove(0);
  // Whatever was let go while the router was off must not keep the hero walking.
  ResyncHeldDirections();
  findSceneObjects();
}

void ControllerInput::start() {
  // Registration and lookups are repeated here because the manager or the level's objects may not
  // have been there when onEnable() ran.
  if (GameManager* gm = GameManager::Instance.get()) gm->controllerInput = this;
  findSceneObjects();
  if (TouchControls* tc = world().findObjectOfType<TouchControls>(true)) tc->wire(*this);
  // Without this seed, a level that starts in Waiting and turns to Playing before the first update
  // would not count as resumed.
  if (GameManager* gm = GameManager::Instance.get()) lastState_ = gm->State;
}

// The walk flags keep their values while the router is off; onEnable() recomputes them.
void ControllerInput::onDisable() { StopMove(0); }

// Takes a fresh snapshot of the scene. The cannon list is emptied first because both onEnable()
// and start() come here, and each cannon must be listed once. An object created later stays
// unknown until the next call.
void ControllerInput::findSceneObjects() {
  rope = world().findObjectOfType<IRopeButton>();
  pushPull = world().findObjectOfType<IPushPullButton>();
  std::vector<ICannon*> found;
  world().findObjectsOfType<ICannon>(found);
  cannons.clear();
  for (ICannon* c : found) cannons.emplace_back(c);
}

// Asked anew on every use, so a replaced hero is picked up at once. Null without a manager or a
// hero, which callers must check.
Player* ControllerInput::hero() const {
  GameManager* gm = GameManager::Instance.get();
  return gm ? gm->Player.get() : nullptr;
}

// A missing manager counts as not playing, so the operations that test this are refused.
bool ControllerInput::isPlayingState() const {
  GameManager* gm = GameManager::Instance.get();
  return gm && gm->State == GameState::Playing;
}

bool ControllerInput::inDialogue() const {
  GameManager* gm = GameManager::Instance.get();
  return gm && gm->isInDialogue;
}

// ---- the frame ------------------------------------------------------------------------------------

void ControllerInput::update() {
  GameManager* gm = GameManager::Instance.get();
  const GameState state = gm ? gm->State : GameState::Menu;
  // The in-level pause toggle and the boss introduction (Waiting) hand back Playing without a
  // broadcast, so the way back is seen here as well as in IUnPause: a key let go meanwhile was
  // never seen released.
  const bool resumed =
      state == GameState::Playing && (lastState_ == GameState::Pause || lastState_ == GameState::Waiting);
  // Has to be stored before the return below: a frame spent in Pause must be remembered for the
  // first Playing frame to count as a resume.
  lastState_ = state;
  if (state != GameState::Playing) return;
  if (resumed) ResyncHeldDirections();

  Player* p = hero();
  if (p) {
    // Comes before the polling, so these are the flags left by the previous frame or by touch
    // events since.
    if (isMoveLeft)
      p->MoveLeft();
    else if (isMoveRight)
      p->MoveRight();
    // An alpha of 0 is what updateControls() sets in a dialogue or a hiding zone, so a range hold
    // is cancelled on every such frame.
    if (UiCanvasGroup* g = ActionButtons.get(); g && g->alpha == 0) p->CancelRangeHolding();
  }

  if (const Input* in = frameInput(world())) {
    if (useKeyboardInput)
      keyboardPath(*in);
    else
      gamepadPath(*in);
  }
  updateControls();
}

namespace {
// The actions that are buttons (the walk and the climb have their own handling), in the order the
// router has always handled them.
constexpr Action kButtonActions[] = {Action::Throw, Action::Run,  Action::Jetpack, Action::PushPull, Action::Jump,
                                     Action::Melee, Action::Dash, Action::Pause,   Action::Shoot};
}  // namespace

// Makes three passes: the level's keys, the second keys from Bindings, then the gamepad. A missing
// DefaultValueKeyboard costs only the first pass, and the error is logged on each polled frame.
void ControllerInput::keyboardPath(const Input& in) {
  // Key::None marks an unbound action and is filtered out before the input is asked, so unbound
  // actions cannot fire together.
  auto pressed = [&](Key k) { return k != Key::None && in.pressed(k); };
  auto released = [&](Key k) { return k != Key::None && in.released(k); };
  DefaultValueKeyboard* kb = DefaultValueKeyboard::Instance.get();
  if (!kb) {
    log::error("Экземпляр DefaultValueKeyboard равен null");
  } else {
    // One left/right event a frame, in this order.
    if (pressed(kb->Left))
      MoveLeft(false);
    else if (pressed(kb->Right))
      MoveRight(false);
    else if (released(kb->Left))
      StopMove(-1);
    else if (released(kb->Right))
      StopMove(1);

    // Up and Down are separate tests, not part of the chain above, so they work in the same frame
    // as a left/right event. Releasing Down passes 0, which leaves the walk flags set, and a held
    // direction moves the hero again on the next frame.
    if (pressed(kb->Down)) MoveDown();
    if (released(kb->Down)) StopMove(0);
    if (pressed(kb->Up)) MoveUp();
    if (released(kb->Up)) StopLadder();
    // The actions' keys, then their second keys (the mouse, P, Left Shift), as the player bound them.
    for (Action a : kButtonActions) {
      // Press and release are tested apart, so a tap that begins and ends within one frame still
      // gives actionDown and then actionUp.
      const Key k = Bindings::levelKey(*kb, a);
      if (pressed(k)) actionDown(a);
      if (released(k)) actionUp(a);
    }
  }
  for (Action a : kButtonActions) {
    const Key k = Bindings::get(a).alt;
    if (pressed(k)) actionDown(a);
    if (released(k)) actionUp(a);
  }

  keyboardModeGamepad(in);
}

void ControllerInput::keyboardModeGamepad(const Input& in) {
  // Without a keyboard object all four keys are None and never count as held, so letting go of the
  // stick then stops the hero without regard to keys.
  const DefaultValueKeyboard* kb = DefaultValueKeyboard::Instance.get();
  const Key left = kb ? kb->Left : Key::None, right = kb ? kb->Right : Key::None;
  const Key up = kb ? kb->Up : Key::None, down = kb ? kb->Down : Key::None;
  auto keyHeld = [&](Key k) { return k != Key::None && in.held(k); };
  auto keyReleased = [&](Key k) { return k != Key::None && in.released(k); };

  const float x = padDirection(in, Axis::Horizontal, GamepadButton::DPadLeft, GamepadButton::DPadRight);
  // padDirection() returns exactly -1, 0 or 1, so comparing the floats for equality works.
  if (x != padX_) {
    if (x == 1)
      MoveRight(false);
    else if (x == -1)
      MoveLeft(false);
    else if (!keyHeld(padX_ > 0 ? right : left)) {
      // Example: padX_ is 1 and the stick returns to 0. With the Right key down this call is
      // skipped and the walk goes on; otherwise StopMove(1) clears isMoveRight and leaves
      // isMoveLeft alone.
      StopMove(static_cast<int>(padX_));
      // A key still holding the other way keeps the hero walking in this very frame.
      if (Player* p = hero(); p && isPlayingState()) {
        if (isMoveLeft)
          p->MoveLeft();
        else if (isMoveRight)
          p->MoveRight();
      }
    }
    padX_ = x;
  } else if (x != 0 && (keyReleased(left) || keyReleased(right))) {
    // A key let go this frame stopped the walk; the stick still holds its way.
    if (x > 0 && !isMoveRight)
      MoveRight(false);
    else if (x < 0 && !isMoveLeft)
      MoveLeft(false);
  }

  // Let go as the arrow keys are: up lets go of the ladder, down stops.
  const float y = padDirection(in, Axis::Vertical, GamepadButton::DPadDown, GamepadButton::DPadUp);
  if (y != padY_) {
    if (y == 1)
      MoveUp();
    else if (y == -1)
      MoveDown();
    else if (padY_ > 0 && !keyHeld(up))
      StopLadder();
    else if (padY_ < 0 && !keyHeld(down))
      StopMove(0);
    padY_ = y;
  }

  // Buttons and triggers as the player bound them; a trigger past half way is held like a key.
  padEdges_.update(in);
  for (Action a : kButtonActions) {
    const PadControl c = Bindings::get(a).pad;
    if (padEdges_.pressed(in, c)) actionDown(a);
    if (padEdges_.released(in, c)) actionUp(a);
  }
}

// Level keys, second keys and pad controls all end here, so an action passes the same checks
// whichever device asked for it.
void ControllerInput::actionDown(Action a) {
  switch (a) {
    case Action::Jump:
      Jump();
      break;
    case Action::Shoot:
      AttackButtonDown();
      break;
    case Action::Melee:
      MeleeAttack();
      break;
    case Action::Throw:
      ThrowGrenade();
      break;
    case Action::Jetpack:
      UseJetpack();
      break;
    case Action::Run:
      RunOrSlide();
      break;
    case Action::Dash:
      Dogge();
      break;
    case Action::PushPull:
      pushPullDrag();
      break;
    case Action::Pause:
      togglePause();
      break;
    default:
      break;
  }
}

// Only these three actions react to a release. Letting go of a Shoot binding does nothing here;
// RangeAttackUp() is a separate operation.
void ControllerInput::actionUp(Action a) {
  if (a == Action::Jump)
    JumpOff();
  else if (a == Action::Jetpack)
    StopUseJetpack();
  else if (a == Action::PushPull)
    pushPullStop();
}

// Used in place of keyboardPath() when useKeyboardInput is false. preX remembers the last value
// acted on, so readings of 0, 1, 1, 0 give one MoveRight and one StopMove(1). A direct swing from
// 1 to -1 needs no stop between, as the new press replaces both walk flags.
void ControllerInput::gamepadPath(const Input& in) {
  const float x = in.axisRaw(Axis::Horizontal);
  if (x == 1 && preX != 1) {
    MoveRight(false);
    preX = 1;
  } else if (x == -1 && preX != -1) {
    MoveLeft(false);
    preX = -1;
  } else if (x == 0 && preX != 0) {
    StopMove(static_cast<int>(preX));
    preX = 0;
  }

  const float y = in.axisRaw(Axis::Vertical);
  if (y == 1 && preY != 1) {
    MoveUp();
    preY = 1;
  } else if (y == -1 && preY != -1) {
    MoveDown();
    preY = -1;
  } else if (y == 0) {
    if (preY == 1)
      StopMove(0);
    else if (preY == -1)
      StopLadder();
    preY = 0;
  }

  const ActionBinding& shoot = Bindings::get(Action::Shoot);
  const ActionBinding& jump = Bindings::get(Action::Jump);
  const DefaultValueKeyboard* kb = DefaultValueKeyboard::Instance.get();
  const Key shootKey = kb ? kb->Shooting : Key::None;
  // The level's Shooting key is the one key this mode reads. Pad and key share a single test, so
  // pressing both in one frame makes one call.
  if (padEdges_.pressed(in, shoot.pad) || (shootKey != Key::None && in.pressed(shootKey))) AttackButtonDown();
  // Without it a gamepad could not jump on a touch device.
  if (padEdges_.pressed(in, jump.pad)) Jump();
  if (padEdges_.released(in, jump.pad)) JumpOff();
}

// Copies the hero's state to the widgets on every playing frame. Each widget is optional, and a
// missing one is skipped. Without a hero the controls keep their last look.
void ControllerInput::updateControls() {
  Player* p = hero();
  if (!p) return;
  const bool dialogue = inDialogue();
  // A negative index is rejected below, so only a real layer number is compared with the hero's.
  const int hidingLayer = LayerMask::nameToLayer("HidingZone");
  const bool hidden = dialogue || (hidingLayer >= 0 && p->gameObject().layer() == hidingLayer);
  if (UiCanvasGroup* g = ActionButtons.get()) {
    // The three settings switch together, so that a group that cannot be seen does not go on
    // taking touches.
    g->alpha = hidden ? 0.0f : 1.0f;
    g->interactable = !hidden;
    g->blocksRaycasts = !hidden;
  }
  // Half transparent is the normal look here. Only a dialogue hides the direction controls; in a
  // hiding zone they stay, since the hero can still walk.
  if (UiCanvasGroup* g = directionCG.get()) g->alpha = dialogue ? 0.0f : 0.5f;
  if (GameObject* b = btnDialogueNext.get(); b && b->activeSelf() != dialogue) b->setActive(dialogue);
  // While the action group is hidden, this frees the jump buttons from their parents' settings if
  // the hero may jump in a hiding zone.
  if (UiCanvasGroup* g = jumpButtonsCG.get()) g->ignoreParentGroups = hidden && p->canJumpWhenHidingZone;
  if (UiImage* img = butRunOrSlide.get()) {
    // The icon shows what the next press of RunOrSlide() will do: slide for a running hero, run
    // otherwise.
    const SpriteDesc& want = p->isRunning ? iconSlide : iconRun;
    // Compared by path so the image is not reloaded every frame.
    if (img->sprite.path != want.path) img->sprite = want;
  }
  if (UiButton* b = butDogge.get()) b->interactable = p->canDoggle();
  if (UiButton* b = butJetpack.get()) {
    // Shown once the level has given the jetpack; dimmed while the tank is empty.
    if (b->gameObject().activeSelf() != p->motion.isJetPackAvailable)
      b->gameObject().setActive(p->motion.isJetPackAvailable);
    b->interactable = p->motion.jetpackEnegry > 0;
  }
  if (GameObject* o = pushAndPullUI.get()) {
    // The push/pull button shows only while a box is in front of the hero (or being dragged).
    const IPushPullButton* pp = pushPull.get();
    const bool show = pp && pp->IsDragable();
    if (o->activeSelf() != show) o->setActive(show);
  }
  // The dash status is used directly as a fill fraction, while the two energies are on a scale of
  // 100: an energy of 25 fills 0.25 of the image.
  if (UiImage* img = doggeTimerImg.get()) img->fillAmount = p->motion.doggeStatus;
  if (UiImage* img = jetpackImg.get()) img->fillAmount = p->motion.jetpackEnegry / 100.0f;
  if (UiImage* img = runImg.get()) img->fillAmount = p->runningEnegry / 100.0f;
}

// Rebuilds the walk flags from what is held now instead of from press and release events. A
// direction counts if any one source holds it, so a held Left key and a stick pushed right set
// both locals, and the tie is settled at the end.
void ControllerInput::ResyncHeldDirections() {
  bool left = false, right = false;
  if (const Input* in = frameInput(world())) {
    if (useKeyboardInput) {
      if (DefaultValueKeyboard* kb = DefaultValueKeyboard::Instance.get()) {
        left = kb->Left != Key::None && in->held(kb->Left);
        right = kb->Right != Key::None && in->held(kb->Right);
      }
      // Stored as already acted on, so a stick held since before the pause is no new event, while
      // letting it go later still is.
      padX_ = padDirection(*in, Axis::Horizontal, GamepadButton::DPadLeft, GamepadButton::DPadRight);
      left = left || padX_ < 0;
      right = right || padX_ > 0;
    } else {
      const float x = in->axisRaw(Axis::Horizontal);
      left = x < 0;
      right = x > 0;
      preX = x;  // so the stick's next change is an edge again
    }
  }
  // Touch buttons count in both input modes.
  std::vector<TouchButton*> buttons;
  world().findObjectsOfType<TouchButton>(buttons);
  for (TouchButton* b : buttons) {
    if (!b->held()) continue;
    left = left || b->action == TouchButton::Action::Left;
    right = right || b->action == TouchButton::Action::Right;
  }
  // Left wins when both are held, as with two presses in one frame.
  isMoveLeft = left;
  isMoveRight = right && !left;
  // With both flags down update() stops calling the hero's move methods, so an old input.x would
  // stay. It is cleared directly because StopMove() reaches the hero only while Playing.
  if (!left && !right) {
    if (Player* p = hero()) p->input.x = 0;
  }
}

// ---- listener events ------------------------------------------------------------------------------

void ControllerInput::IOnRespawn() {
  // Zero leaves the flags alone, hence the explicit clearing below. Held keys are not read again
  // here, unlike after a pause.
  StopMove(0);
  isMoveLeft = isMoveRight = false;
  isHoldingLeft = isHoldingRight = false;
}

void ControllerInput::IUnPause() {
  // Marks the resume as handled, so the next update() does not resync a second time.
  lastState_ = GameState::Playing;
  ResyncHeldDirections();
}

// ---- operations ----------------------------------------------------------------------------------

void ControllerInput::MoveLeft(bool /*isTouch*/) { pressSideways(-1); }
void ControllerInput::MoveRight(bool /*isTouch*/) { pressSideways(1); }

// On a plain ladder only the side marks change, whatever the game state, and the walk flags stay
// as they were. Elsewhere the press needs Playing and sets both flags, so the later press wins:
// Left pressed while Right is held gives isMoveLeft alone.
void ControllerInput::pressSideways(int dir) {
  Player* p = hero();
  if (inDialogue() || (p && p->isInCannon())) return;
  if (p && onPlainLadder(*p)) {
    isHoldingLeft = dir < 0;
    isHoldingRight = dir > 0;
    return;
  }
  if (!isPlayingState()) return;
  isMoveLeft = dir < 0;
  isMoveRight = dir > 0;
}

// Takes 1 for right, -1 for left and 0 for a halt that clears no mark or flag. The marks and flags
// change in any state, but the hero is told only while Playing. After StopMove(1) with isMoveLeft
// set, the next update() walks the hero left again.
void ControllerInput::StopMove(int _dir) {
  if (_dir == 1)
    isHoldingRight = false;
  else if (_dir == -1)
    isHoldingLeft = false;
  if (isPlayingState())
    if (Player* p = hero()) p->StopMove();
  if (_dir == 1)
    isMoveRight = false;
  else if (_dir == -1)
    isMoveLeft = false;
}

// Unlike StopMove(), this ignores the direction and drops both walk flags; the ladder side marks
// stay.
void ControllerInput::StopMoveForTouch(int /*_dir*/) {
  if (isPlayingState())
    if (Player* p = hero()) p->StopMove();
  isMoveLeft = isMoveRight = false;
}

void ControllerInput::MoveUp() {
  // Up is what a keyboard or gamepad player presses to hear the next line.
  if (inDialogue()) {
    DialogueTapToNext();
    return;
  }
  Player* p = hero();
  if (!p || p->isInCannon() || p->isSliding() || !isPlayingState()) return;
  if (GameManager* gm = GameManager::Instance.get(); gm && gm->isPlayerStandOnElevator()) return;
  p->MoveUp();
  // Raised only when the hero was really told to move up, not for a refused press or one that
  // advanced a dialogue.
  pressUpButton.invoke();
}

// In a dialogue Down is ignored, where Up asks for the next line.
void ControllerInput::MoveDown() {
  Player* p = hero();
  if (!p || inDialogue() || p->isInCannon() || p->isClimbOnTop() || !isPlayingState()) return;
  if (GameManager* gm = GameManager::Instance.get(); gm && gm->isPlayerStandOnElevator()) return;
  p->MoveDown();
}

void ControllerInput::StopLadder() {
  if (!isPlayingState()) return;
  if (Player* p = hero()) p->StopLadder();
  // Leaves the walk flags set, so a held direction takes effect again after the ladder is let go.
  StopMove(0);
}

// The order sets the priority: cannon, then rope, then an ordinary jump. The dialogue test comes
// after the first two, so it blocks only the ordinary jump.
void ControllerInput::Jump() {
  if (!isPlayingState()) return;
  Player* p = hero();
  if (!p) return;
  if (p->isInCannon()) {
    // The router keeps no record of which cannon holds the hero, so it calls every one it knows.
    for (auto& c : cannons)
      if (ICannon* cannon = c.get()) cannon->FireCannon();
    return;
  }
  // A hero already on a rope skips this, and the press becomes a jump instead of another click.
  if (IRopeButton* r = rope.get(); r && r->HasCurrentRope() && !onRope(*p)) {
    r->Click();
    return;
  }
  if (inDialogue()) return;
  p->Jump();
}

void ControllerInput::JumpOff() {
  if (!isPlayingState()) return;
  if (IPushPullButton* pp = pushPull.get(); pp && pp->IsDragable()) {
    pp->Stop();
    return;
  }
  if (Player* p = hero()) p->JumpOff();
}

void ControllerInput::MeleeAttack() {
  Player* p = hero();
  if (!p || p->isInCannon() || climbing(*p) || p->isSliding() || p->wallSliding()) return;
  // Melee in water depends on the same switch as shooting.
  if (p->PlayerState == PlayerState::Water && !p->allowWaterZoneShoot) return;
  if (p->isHaningRope() && !p->allowHangingRopeShoot) return;
  if (p->isGrabRopePoint() && !p->allowRopeType2Shoot) return;
  if (onRope(*p) || p->isClimbOnTop()) return;
  p->MeleeAttack();
}

// Applies the switches for water, ropes and pipes, then leaves the cannon and game state tests to
// RangeAttackDown(). A direct call to RangeAttackDown() bypasses these switches.
void ControllerInput::AttackButtonDown() {
  Player* p = hero();
  if (!p || climbing(*p) || p->isSliding() || p->wallSliding()) return;
  if (p->PlayerState == PlayerState::Water && !p->allowWaterZoneShoot) return;
  if (p->isHaningRope() && !p->allowHangingRopeShoot) return;
  if (p->isGrabRopePoint() && !p->allowRopeType2Shoot) return;
  if (p->isClimbOnTop() && !p->allowPipeShoot) return;
  RangeAttackDown(false);
}

void ControllerInput::RangeAttackDown(bool powerBullet) {
  Player* p = hero();
  if (!p || p->isInCannon() || !isPlayingState()) return;
  p->RangeAttack(powerBullet);
}

void ControllerInput::RangeAttackUp() {
  if (!isPlayingState()) return;
  if (Player* p = hero()) p->CancelRangeHolding();
}

void ControllerInput::ThrowGrenade() {
  Player* p = hero();
  if (!p || p->isInCannon() || climbing(*p) || p->isSliding() || !isPlayingState()) return;
  p->ThrowGrenade();
}

void ControllerInput::RunOrSlide() {
  Player* p = hero();
  if (!p || p->isInCannon() || !isPlayingState()) return;
  if (p->isRunning)
    p->Slide();
  else
    p->Run();
}

void ControllerInput::UseJetpack() {
  Player* p = hero();
  if (!p || p->isInCannon() || p->isSliding() || climbing(*p) || onRope(*p) || p->isClimbOnTop() || p->wallSliding() ||
      !isPlayingState())
    return;
  p->UseJetpack();
}

// Refuses in the same situations as UseJetpack() except the cannon, so letting go still reaches a
// hero who is in one.
void ControllerInput::StopUseJetpack() {
  Player* p = hero();
  if (!p || p->isSliding() || climbing(*p) || onRope(*p) || p->isClimbOnTop() || p->wallSliding() || !isPlayingState())
    return;
  p->StopUseJetpack();
}

void ControllerInput::Dogge() {
  // Paused, in a dialogue, dead or finished, a dash request is dropped, never kept for later.
  if (!isPlayingState() || inDialogue()) return;
  if (Player* p = hero()) p->Dogge();
}

void ControllerInput::DialogueTapToNext() {
  if (!inDialogue()) return;
  // The zone that is talking; a level holds several and the first found may be another one.
  std::vector<IActionButtonZone*> zones;
  world().findObjectsOfType<IActionButtonZone>(zones);
  IActionButtonZone* pick = zones.empty() ? nullptr : zones.front();
  // The search does not stop at a match, so the last talking zone is taken. The first zone is only
  // the fallback when none is talking.
  for (IActionButtonZone* z : zones)
    if (z->IsTalking()) pick = z;
  if (pick) pick->TriggerButtonAction();
}

void ControllerInput::RopeClick() {
  if (!isPlayingState()) return;
  if (IRopeButton* r = rope.get()) r->Click();
}

// Prefers the manager's menu and searches the scene only without one; with neither, nothing
// happens. Bindings reach this only while Playing, as update() returns before polling in other
// states.
void ControllerInput::togglePause() {
  GameManager* gm = GameManager::Instance.get();
  IInLevelMenu* m = gm ? gm->menuManager.get() : nullptr;
  if (!m) m = world().findObjectOfType<IInLevelMenu>();
  if (m) m->Pause();
}

void ControllerInput::pushPullDrag() {
  if (IPushPullButton* pp = pushPull.get()) pp->Drag();
}

void ControllerInput::pushPullStop() {
  if (IPushPullButton* pp = pushPull.get()) pp->Stop();
}

}  // namespace fq
