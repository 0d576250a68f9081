#pragma once
// The item buttons of a level and their neighbours:
// - ItemActionUI: the god-mode and shield buttons fed by the stored items, each with its cool-down
//   fill, and the stop-moving freeze it broadcasts to every listener (released at game over).
// - ShieldUI: the shield button that spends the shared ammunition count.
// - BulletButtonAvailableUI: whether a bullet button may be pressed (normal bullets only).
// - SetLayerFollowPlayer: keeps the renderers under it on the drawing layer of the hero's layer.
// - ActionButtonElevatorUI: the up/down buttons of the elevator stop the hero stands at.
// - CustomCursor: the game's own mouse pointer picture in place of the system's.
//
// Promises: a cool-down of 0 or less reads as a full fill and a ready button (never a division
// by zero); an item is spent only when what it buys is really made (a shield needs its template).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "game/core/game_types.h"
#include "game/player/shield.h"

namespace fq {

class UiButton;
class UiImage;
class UiText;
class UiCanvasGroup;
class Renderer2D;

// The fill of a cool-down image: (coolDown - counter) / coolDown within 0..1; 1 when coolDown <= 0.
float coolDownFill(float coolDown, float counter);

class ItemActionUI final : public Component, public IListener {
  FQ_COMPONENT(ItemActionUI, Component)
 public:
  static inline Handle<ItemActionUI> Instance;
  Handle<GameObject> container;
  Handle<UiButton> godBut;
  Handle<UiText> godTxt;
  GodmodeType godType = GodmodeType::Kill;  // "type" in level data
  float damage = 50;
  float timeUse = 10;
  Handle<UiImage> godImage;
  float godCoolDown = 3;
  float godCoolDownCounter = 0;
  Handle<UiButton> shieldBut;
  Handle<UiText> shieldTxt;
  EffectNo effectType = EffectNo::Effect1;
  float shieldTime = 7;
  int shieldHits = 3;
  TemplateRef Shield;
  TemplateRef shieldHitFX;
  Handle<UiImage> shieldImage;
  float shieldCoolDown = 3;
  float shieldCoolDownCounter = 0;
  Handle<UiCanvasGroup> canvasGroup;

  void ActiveGod();
  void ActiveShield();
  void StopMovingEnemyOn();
  void StopMovingEnemyOff();
  bool freezeActive() const { return freeze_; }

  void IGameOver() override;

  void awake() override;
  void start() override;
  void update() override;

 private:
  void broadcastFreeze(bool on);
  bool freeze_ = false;
};

class ShieldUI final : public Component {
  FQ_COMPONENT(ShieldUI, Component)
 public:
  int amount = 0;
  Handle<GameObject> button;
  TemplateRef shield;
  Handle<UiText> amountTxt;
  float time = 0;
  int hits = 0;
  TemplateRef hitFX;

  void UseShield();
  void AddAmount(int x, float _time, int _hits, bool isUseNow, const TemplateRef& _hitFX);

  void start() override;
  void update() override;
};

class BulletButtonAvailableUI final : public Component {
  FQ_COMPONENT(BulletButtonAvailableUI, Component)
 public:
  enum class BulletType { Normal = 0, Power = 1, Track = 2, Spread = 3, Laser = 4, Dart = 5 };
  BulletType bulletType = BulletType::Normal;
  bool isAvailable() const;
};

// The elevator stop the hero stands in registers itself here; the buttons show while that stop
// sees the hero and its elevator rests. The router ignores up/down there, so these buttons (and
// the stop's own arrows) are what rides it.
class ActionButtonElevatorUI final : public Component, public IElevatorButton {
  FQ_COMPONENT(ActionButtonElevatorUI, Component)
 public:
  static inline Handle<ActionButtonElevatorUI> Instance;
  Handle<GameObject> buttonUp;
  Handle<GameObject> buttonDown;
  Handle<IElevatorTrigger> currentElevator;  // the registered stop, or none

  bool HasCurrentElevator() const override { return currentElevator.get() != nullptr; }
  IElevatorTrigger* CurrentElevator() const override { return currentElevator.get(); }
  void SetCurrentElevator(IElevatorTrigger* trigger) override;
  void RemoveCurrentElevator() override;
  void Up();
  void Down();

  void awake() override;
  void update() override;
};

// Hides the system pointer while it lives and draws `mCursorVisual` at the mouse instead,
// `mDisplacement` canvas units off (so the picture's tip, not its middle, is the hot spot).
// With `hideAfterIdle` > 0 the picture also goes away once the mouse has rested that many seconds
// of real time (and in touch mode), so it does not sit over the level for a keyboard or pad player.
class CustomCursor final : public Component {
  FQ_COMPONENT(CustomCursor, Component)
 public:
  Handle<GameObject> mCursorVisual;
  Vec3 mDisplacement;
  float hideAfterIdle = 0;

  void start() override;
  void update() override;
  void onDisable() override;

 private:
  Vec2 lastMouse_{-1, -1};
  double idle_ = 0;
};

class SetLayerFollowPlayer final : public Component {
  FQ_COMPONENT(SetLayerFollowPlayer, Component)
 public:
  void start() override;
  void update() override;

 private:
  std::vector<Handle<Renderer2D>> renderers_;
};

}  // namespace fq
