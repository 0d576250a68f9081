#pragma once
// The types every game subsystem shares: the level's state, the listener broadcast, damage, the
// hero's modes and the marker components attacks look for. Kept in one small header so that the
// hero, enemies, level objects and menus depend on these and not on each other.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace fq {

enum class GameState { Menu = 0, Playing = 1, GameOver = 2, Success = 3, Pause = 4, Waiting = 5 };
const char* gameStateName(GameState s);

// Objects that react to the course of the level. Held by handle in the game manager's list; a
// handler that touches its own object first checks that the object still exists.
struct IListener {
  virtual ~IListener() = default;
  virtual void IPlay() {}
  virtual void ISuccess() {}
  virtual void IPause() {}
  virtual void IUnPause() {}
  virtual void IGameOver() {}
  virtual void IOnRespawn() {}
  virtual void IOnStopMovingOn() {}
  virtual void IOnStopMovingOff() {}
};

// Anything that can be hurt. `damage` is a float; lethal damage from level objects is 2^31.
struct ICanTakeDamage {
  virtual ~ICanTakeDamage() = default;
  virtual void TakeDamage(float damage, Vec2 force, GameObject* instigator, Vec3 hitPoint) = 0;
};
constexpr float kLethalDamage = 2147483648.0f;

class CheckPoint;
class Player;
struct IPlayerRespawnListener {
  virtual ~IPlayerRespawnListener() = default;
  virtual void OnPlayerRespawnInThisCheckPoint(CheckPoint* checkpoint, Player* player) = 0;
};

// Called by the hero once when one of its colliders enters the object's trigger.
struct ITriggerPlayer {
  virtual ~ITriggerPlayer() = default;
  virtual void OnTrigger() = 0;
};

enum class PlayerState { Ground = 0, Water = 1, Jetpack = 2 };
enum class GodmodeType { Kill = 0, Damage = 1 };
enum class DoggeType { OverObject = 0, HitObject = 1 };

// Markers that attacks and contact damage test for.
class CanBeJumpOn : public Component {
  FQ_COMPONENT(CanBeJumpOn, Component)
 public:
  Vec2 pushForce{0, 10};  // the bounce given to the hero that lands on it
};
class CanBeHitByPlayerHead : public Component {
  FQ_COMPONENT(CanBeHitByPlayerHead, Component)
};
class ThisIsALivingEnemy : public Component {
  FQ_COMPONENT(ThisIsALivingEnemy, Component)
};

// ---- Links to pieces other subsystems own ------------------------------------------------------
// Small interfaces through which the game manager and the input router reach objects of later
// subsystems (menus, shop, HUD buttons, ropes, cannons, talk zones) without depending on their
// headers. Each of those classes implements the matching interface.

struct TemplateRef;

// The persistent registry of playable characters (CharacterHolder).
struct ICharacterHolder {
  virtual ~ICharacterHolder() = default;
  // The template of the character chosen in the menu; empty when none is chosen.
  virtual const TemplateRef& PickedCharacter() const = 0;
};

// The in-level menu (MenuManager) as the game manager and the input router call it.
struct IInLevelMenu {
  virtual ~IInLevelMenu() = default;
  virtual void HideController() = 0;
  virtual void ShowController() = 0;
  virtual void GameOver() = 0;
  virtual void Gamefinish() = 0;
  virtual void Continues() = 0;
  virtual void Pause() = 0;  // the pause toggle
};

// The hero's shield (Shield): takes the hits while it is up.
struct IShield {
  virtual ~IShield() = default;
  virtual void Hit(GameObject* instigator) = 0;
  virtual void StopShield() = 0;
};

// The zone at an elevator stop (ElevatorTrigger), as the elevator action button drives it.
struct IElevatorTrigger {
  virtual ~IElevatorTrigger() = default;
  virtual void Up() = 0;
  virtual void Down() = 0;
  // The hero is in the stop's area and its elevator rests: the time to offer a ride.
  virtual bool ReadyToRide() const { return true; }
};

// The elevator action button (ActionButtonElevatorUI). The trigger the hero stands in registers
// itself; the button's Up/Down go to it.
struct IElevatorButton {
  virtual ~IElevatorButton() = default;
  virtual bool HasCurrentElevator() const = 0;
  virtual IElevatorTrigger* CurrentElevator() const { return nullptr; }
  virtual void SetCurrentElevator(IElevatorTrigger*) {}
  virtual void RemoveCurrentElevator() {}
};

// The rope catch button (RopeUI).
struct IRopeButton {
  virtual ~IRopeButton() = default;
  virtual bool HasCurrentRope() const = 0;
  virtual void Click() = 0;
};

// The push/pull button (PushAndPullUI).
struct IPushPullButton {
  virtual ~IPushPullButton() = default;
  virtual bool IsDragable() const = 0;
  virtual void Drag() = 0;
  virtual void Stop() = 0;
};

// A cannon the hero can sit in (Cannon).
struct ICannon {
  virtual ~ICannon() = default;
  virtual void FireCannon() = 0;
};

// A jump prop the hero is inside (JumpProp): the hero's jump launches from it instead.
struct IJumpProp {
  virtual ~IJumpProp() = default;
  virtual void MakeJump() = 0;
};

// The action-button zone that advances a dialogue (ButtonActivated).
struct IActionButtonZone {
  virtual ~IActionButtonZone() = default;
  virtual void TriggerButtonAction() = 0;
  // True while this zone's talk runs: the one a "next" press goes to when a level holds several.
  virtual bool IsTalking() const { return false; }
};

}  // namespace fq
