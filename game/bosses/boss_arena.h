#pragma once
// The staging around a boss fight.
// - ActiveBossTrigger: the arena's entrance. The hero entering it makes it the checkpoint, shuts
//   the camera into the arena, stops the hero, hides the controls and HUD (state Waiting), pans to
//   the arena, optionally reveals the boss, then wakes it with its music and gives control back.
//   It fires once: the flag is taken on entry, so a second collider or a respawned hero standing
//   in it never starts a second introduction; and it hands Playing back only if nothing else (a
//   death, the pause) changed the state meanwhile.
// - CloseGateBoss / CloseGateBossState: one-way gates; a closing trigger works only while the
//   shared state says open, an opening one only while it says closed, each once.
// - BossHealthbar (screen), HealthBarEnemyNew (floating, fades after a hit), HealthBarEnemy
//   (simple). A max health of 0 shows an empty bar, never a division by zero.
// - Boss_SuperAttackFlame / SuperAttackFlame: timed flames that hit once; BossAttackFx: a looped
//   effect that fades out.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/core/templates.h"
#include "engine/physics/layers.h"
#include "engine/render/sprite_field.h"
#include "game/core/game_types.h"

namespace fq {

class BossManager;
class CameraPlay_Shake;
class ParticleEmitter;
class SpriteRenderer;
class UiCanvasGroup;
class UiImage;

class ActiveBossTrigger : public Component {
  FQ_COMPONENT(ActiveBossTrigger, Component)
 public:
  AudioClipRef soundDetectPlayer;
  bool pauseMusic = true;
  bool hideBossOnStart = false;
  TemplateRef showBossEffect;
  AudioClipRef bossVisibleSound;
  Handle<BossManager> bossObject;
  bool changeMusic = true;
  AudioClipRef music;
  float musicVolume = 0.8f;
  float limitLeftPos = -3;
  float limitRightPos = 7;
  bool setCameraLimitMin = true;
  bool setCameraLimitMax = true;
  bool isTalk = false;  // runtime: the trigger has fired

  void FinishDialog();
  bool introductionRunning() const { return running_; }

  void awake() override;
  void onTriggerEnter(Collider2D& other) override;

 private:
  Sequence FightStartCo();
  Sequence PanCameraCo(float targetX);
  bool running_ = false;
};

class CloseGateBossState : public Component {
  FQ_COMPONENT(CloseGateBossState, Component)
 public:
  bool isClosed = true;
  void UpdateState(bool state) { isClosed = state; }
};

enum class OPENDIR { UpToDown = 0, DownToUp = 1 };

class CloseGateBoss : public Component {
  FQ_COMPONENT(CloseGateBoss, Component)
 public:
  Handle<CloseGateBossState> ownerGate;
  OPENDIR openType = OPENDIR::UpToDown;
  Handle<GameObject> TheGate;
  AudioClipRef sound;
  Handle<GameObject> upPos;
  Handle<GameObject> downPos;
  float movingSpeed = 5;
  bool useCameraShake = true;
  bool moving = false;    // runtime
  float movePercent = 0;  // runtime: distance travelled
  bool isWorked = false;  // runtime

  void onTriggerEnter(Collider2D& other) override;
  void update() override;

 private:
  Vec3 from_, to_;
  Handle<CameraPlay_Shake> shake_;  // only the quake this gate started is ended by it
};

class BossHealthbar : public Component {
  FQ_COMPONENT(BossHealthbar, Component)
 public:
  static inline Handle<BossHealthbar> Instance;
  Handle<UiImage> bossIcon;
  Handle<GameObject> forceGroundSprite;  // the fill: its image's fill amount (or x scale) shows the health
  float maxHealth = 0;                   // runtime
  Handle<UiCanvasGroup> canvasGroup;

  void Init(const SpriteDesc& icon, int maxHealth);
  void UpdateHealth(int current);
  float fraction() const { return fraction_; }

  void awake() override;
  void onDestroy() override;

 private:
  float fraction_ = 0;
};

class HealthBarEnemyNew : public Component {
  FQ_COMPONENT(HealthBarEnemyNew, Component)
 public:
  Handle<GameObject> healthBar;  // the fill, scaled in x
  float showTime = 1;
  float hideSpeed = 0.5f;
  Handle<SpriteRenderer> backgroundImage;
  Handle<SpriteRenderer> barImage;
  Color backgroundColor, barColor;  // runtime: the start colours
  Handle<GameObject> target;
  Vec3 offset;

  void Init(GameObject* target, Vec3 offset);
  void UpdateValue(float fraction);
  // 1 while shown, falling to 0 as it fades out.
  float visibility() const;

  void awake() override;
  void lateUpdate() override;

 private:
  Sequence HideCo();
  SequenceId hide_ = 0;
};

class HealthBarEnemy : public Component {
  FQ_COMPONENT(HealthBarEnemy, Component)
 public:
  Handle<GameObject> forceGroundSprite;
  float maxHealth = 1;
  float currentHealth = 1;
  void start() override;
  void update() override;

 private:
  // The bar rides on its boss, which turns by mirroring: it undoes the mirror so it always
  // empties towards the left, at the offset it was given as seen on an unmirrored boss.
  float offsetX_ = 0;
  float scaleX_ = 1;
};

enum class EffectType { Effect1 = 0, Effect2 = 1, Effect3 = 2 };

class Boss_SuperAttackFlame : public Component {
  FQ_COMPONENT(Boss_SuperAttackFlame, Component)
 public:
  LayerMask layerGround;
  float timeOn = 1;
  float damage = 20;
  Handle<ParticleEmitter> beginParticSys;
  EffectType effectChoose = EffectType::Effect1;
  std::vector<Handle<ParticleEmitter>> FX1, FX2, FX3;
  AudioClipRef sound;
  bool hitPlayer = false;  // runtime
  bool isOn() const { return on_; }
  bool ignites() const { return ignites_; }

  void TurnOn();
  void TurnOff();
  void start() override;
  void onTriggerEnter(Collider2D& other) override;

 private:
  std::vector<Handle<ParticleEmitter>>* chosen();
  bool on_ = false;
  bool ignites_ = false;
};

class SuperAttackFlame : public Component {
  FQ_COMPONENT(SuperAttackFlame, Component)
 public:
  LayerMask target;
  float timeOn = 1;
  float damage = 20;
  Handle<ParticleEmitter> beginParticSys;
  std::vector<Handle<ParticleEmitter>> ParticlsSys;
  bool hitTarget = false;  // runtime

  void TurnOn();
  void TurnOff();
  void start() override;
  void onTriggerEnter(Collider2D& other) override;
};

class BossAttackFx : public Component {
  FQ_COMPONENT(BossAttackFx, Component)
 public:
  float time = 3;
  AudioClipRef sound;
  void start() override;

 private:
  Sequence FadeCo();
};

}  // namespace fq
