#pragma once
// The shield: a bubble that follows the hero and takes its hits (Shield), granted by the
// ShieldCollect pick-up or an item button. ShieldCanKillObj marks enemy objects a shield hit
// removes.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "game/core/game_types.h"

namespace fq {

enum class EffectNo { Effect1 = 0, Effect2 = 1, Effect3 = 2 };

class Shield final : public Component, public ICanTakeDamage, public IShield {
  FQ_COMPONENT(Shield, Component)
 public:
  static inline Handle<Shield> Instance;
  float time = 0;
  int hits = 0;
  AudioClipRef soundHit;
  AudioClipRef soundUsing;
  TemplateRef hitFX;
  Vec2 followOffset{0, 0.3f};
  Handle<GameObject> Effect1;
  Handle<GameObject> Effect2;
  Handle<GameObject> Effect3;
  int pick = 1;

  void Init(float _time, int _hits, const TemplateRef& _hitFX, int effect);
  void Hit(GameObject* obj) override;
  void StopShield() override;
  void TakeDamage(float, Vec2, GameObject*, Vec3) override {}

  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onDisable() override;

 private:
  Sequence StopCo(double delay);
  GameObject* look(int n) const;
  SequenceId stopSeq_ = 0;
  Handle<AudioSource> loop_;
};

class ShieldCanKillObj final : public Component {
  FQ_COMPONENT(ShieldCanKillObj, Component)
};

class ShieldCollect final : public Component {
  FQ_COMPONENT(ShieldCollect, Component)
 public:
  bool useImmediately = true;
  int numberAddIfNoUseImmediately = 3;
  EffectNo effectType = EffectNo::Effect1;
  float time = 7;
  int hits = 3;
  TemplateRef Shield;
  TemplateRef hitFX;
  AudioClipRef soundCollect;
  TemplateRef collectFX;
  bool isWork = false;

  void onTriggerEnter(Collider2D& other) override;
};

// Spawns the shield template at `at` and starts it; false (and nothing spawned) without a
// template or when it cannot be made.
bool SpawnShield(World& world, const TemplateRef& shield, Vec3 at, float time, int hits, const TemplateRef& hitFX,
                 int look);

}  // namespace fq
