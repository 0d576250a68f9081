#pragma once
// The item buttons of a level and their neighbours:
// - ItemActionUI: the god-mode and shield buttons fed by the stored items, each with its cool-down
//   fill, and the stop-moving freeze it broadcasts to every listener (released at game over).
// - ShieldUI: the shield button that spends the shared ammunition count.
// - BulletButtonAvailableUI: whether a bullet button may be pressed (normal bullets only).
// - SetLayerFollowPlayer: keeps the renderers under it on the drawing layer of the hero's layer.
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

class SetLayerFollowPlayer final : public Component {
  FQ_COMPONENT(SetLayerFollowPlayer, Component)
 public:
  void start() override;
  void update() override;

 private:
  std::vector<Handle<Renderer2D>> renderers_;
};

}  // namespace fq
