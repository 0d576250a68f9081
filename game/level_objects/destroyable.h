#pragma once
// Destroyable: a crate or barrel that breaks once its health is gone, optionally exploding and
// damaging what stands around it.
//
// What it promises: it breaks once (later hits do nothing); its explosion damages each damageable
// object once, however many colliders that object has in the circle, and never itself.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "engine/physics/layers.h"
#include "game/core/game_types.h"

namespace fq {

class Destroyable final : public Component, public ICanTakeDamage {
  FQ_COMPONENT(Destroyable, Component)
 public:
  float health = 100;
  AudioClipRef soundHit;
  AudioClipRef soundDestroy;
  TemplateRef DestroyFX;
  bool makeDamageToOther = false;  // explode on destruction
  LayerMask collisionLayer;        // what the explosion can hit
  float makeDamage = 100;
  float radius = 3;
  bool multiDamage = true;   // damage every target, else only the first
  bool explosioned = false;  // run-time

  void TakeDamage(float damage, Vec2 force, GameObject* instigator, Vec3 hitPoint) override;
  void Destroy();
  void DoExplosion();
};

}  // namespace fq
