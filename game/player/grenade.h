#pragma once
// Grenade: the thrown object (a dynamic body with a trigger). Touching any collider on
// collisionLayer makes it explode: every damageable object within `radius` takes makeDamage, then
// the explosion effect and sound, and the grenade is removed. Shot by something, it bursts without
// hurting anything.
//
// Promises: a grenade explodes or bursts once, whatever happens in the same step (several trigger
// enters, a shot, an explosion nearby); it never damages itself; an object with several colliders
// in reach takes the damage once.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "engine/physics/layers.h"
#include "game/core/game_types.h"

namespace fq {

class Grenade : public Component, public ICanTakeDamage {
  FQ_COMPONENT(Grenade, Component)

 public:
  // The damage argument that means "use makeDamage".
  static constexpr float kDefaultDamage = 9999;

  AudioClipRef soundDestroy;
  TemplateRef DestroyFX;
  LayerMask collisionLayer;
  float makeDamage = 100;
  float radius = 3;
  // The blast jolts the main camera (its CameraShake, if it has one).
  bool shakeCamera = false;

  void DoExplosion(float _forceDamage);
  void TakeDamage(float damage, Vec2 force, GameObject* instigator, Vec3 hitPoint) override;
  bool exploded() const { return exploded_; }

  void onEnable() override;
  void onTriggerEnter(Collider2D& other) override;

 private:
  void burst();
  bool exploded_ = false;
};

}  // namespace fq
