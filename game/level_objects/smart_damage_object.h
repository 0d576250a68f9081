#pragma once
// SmartDamageObject: a hazard that kills (KILL) or hurts (DAMAGE) the hero it touches and that the
// hero's attacks can break: it has health of its own, a hurt and a destroy effect and sounds.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "game/core/game_types.h"

namespace fq {

class SmartDamageObject : public Component, public ICanTakeDamage {
  FQ_COMPONENT(SmartDamageObject, Component)
 public:
  enum class DamageType { KILL = 0, DAMAGE = 1 };

  DamageType damageType = DamageType::KILL;
  float damage = 30;
  bool canBeHit = true;
  TemplateRef HurtEffect;
  TemplateRef DestroyEffect;
  float health = 50;
  float currentHealth = 0;
  AudioClipRef hurtSound;
  AudioClipRef deadSound;
  bool isDead = false;

  void start() override { currentHealth = health; }
  void onTriggerEnter(Collider2D& other) override;
  void TakeDamage(float damage, Vec2 force, GameObject* instigator, Vec3 hitPoint) override;
};

}  // namespace fq
