#pragma once
// ControllerInput: the level's input router. It turns keyboard keys, the gamepad and the
// on-screen touch buttons into the hero's actions, refuses the actions the hero's situation
// forbids, keeps a held direction walking the hero frame after frame, and keeps the on-screen
// controls in step with the hero (counters, icons, fills, which buttons may be pressed).
//
// What it promises:
// - Actions work only while the game state is Playing (the dash too: one asked for while paused
//   is dropped, not run after the pause), except DialogueTapToNext, the
//   ladder side marks of MoveLeft/MoveRight and the StopMove bookkeeping.
// - Keyboard: one left/right event per frame, in the order left pressed, right pressed, left
//   released, right released.
// - A direction released while the game was paused, held in Waiting (a boss introduction) or while
//   the router was disabled is not lost: on the way back and on re-enable the held directions are taken again from the
//   real key, stick and touch-button state, and the hero's horizontal input is cleared when nothing is held.
// - A gamepad plays in keyboard mode as well, read after the keys: left stick and D-pad move (one
//   event per change; letting go never stops a direction a key still holds, and a key let go
//   never stops the direction the stick still holds), A jumps, B shoots, X hits, Y throws, the
//   right shoulder runs or slides, the left shoulder dashes, the right trigger flies the jetpack and
//   the left trigger pushes and pulls, Start toggles the pause. In touch mode A jumps as well.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/object.h"
#include "engine/render/sprite_field.h"
#include "game/core/game_types.h"
#include "game/core/input_links.h"
#include "game/input/bindings.h"
#include "game/input/control_refs.h"

namespace fq {

class Player;
class UiText;
class UiButton;
class UiImage;
class UiCanvasGroup;
class Input;
class TouchButton;

class ControllerInput final : public Component, public IListener, public ControlRefs, public IMoveInput {
  FQ_COMPONENT(ControllerInput, Component)
 public:
  static inline Handle<ControllerInput> Instance;
  static inline Event<> pressUpButton;
  static inline bool useKeyboardInput = true;

  // The scene references (ControlRefs, all optional) are filled by the level or by TouchControls.

  // Internal state.
  bool isUseJetpack = false;
  bool isMoveLeft = false;
  bool isMoveRight = false;
  bool butActive = false;
  Handle<IRopeButton> rope;
  Handle<IPushPullButton> pushPull;
  std::vector<Handle<ICannon>> cannons;
  bool isHoldingRight = false;
  bool isHoldingLeft = false;
  bool holdsRight() const override { return isHoldingRight; }
  bool holdsLeft() const override { return isHoldingLeft; }
  float preX = 0;
  float preY = 0;

  // ---- operations (buttons, keyboard, gamepad and other objects call these) ----
  void MoveLeft(bool isTouch);
  void MoveRight(bool isTouch);
  void StopMove(int _dir) override;
  void StopMoveForTouch(int _dir);
  void MoveUp();
  void MoveDown();
  void StopLadder();
  void Jump();
  void JumpOff();
  void MeleeAttack();
  void AttackButtonDown();
  void RangeAttackDown(bool powerBullet);
  void RangeAttackUp();
  void ThrowGrenade();
  void RunOrSlide();
  void UseJetpack();
  void StopUseJetpack();
  void Dogge();
  void DialogueTapToNext();
  // The push/pull and rope buttons (their own objects decide when they may be pressed).
  void PushPullDrag() { pushPullDrag(); }
  void PushPullStop() { pushPullStop(); }
  void RopeClick();
  static void SetInputMethod(bool useKeyboard) { useKeyboardInput = useKeyboard; }

  // Takes the held directions again from what is really held (keys, stick, touch buttons); clears
  // the hero's horizontal input when nothing is.
  void ResyncHeldDirections();

  void IOnRespawn() override;
  void IUnPause() override;

  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;
  void onDisable() override;

 private:
  fq::Player* hero() const;
  bool isPlayingState() const;
  bool inDialogue() const;
  void pressSideways(int dir);  // MoveLeft (-1), MoveRight (1)
  void findSceneObjects();
  void keyboardPath(const Input& in);
  void gamepadPath(const Input& in);
  void keyboardModeGamepad(const Input& in);
  void updateControls();
  void togglePause();
  void pushPullDrag();
  void pushPullStop();

  GameState lastState_ = GameState::Menu;
  // The gamepad's directions as keyboard mode last acted on them (-1, 0, +1).
  float padX_ = 0;
  float padY_ = 0;
  // The gamepad's buttons and triggers (as buttons) as keyboard mode last saw them.
  PadEdges padEdges_;
  void actionDown(Action a);
  void actionUp(Action a);
};

}  // namespace fq
