#pragma once
// Rocket: a homing rocket. It flies along its own x axis, locks on to the first thing of
// targetLayer its radar finds and chases it; it passes through what cannot take damage (unless
// that is its locked target) and explodes once on whatever it hurts. Shot down, it explodes.
#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "engine/physics/layers.h"
#include "game/core/game_types.h"

namespace fq {

enum class RocketType { Track = 0, Normal = 1 };

class Rocket : public Component, public ICanTakeDamage {
  FQ_COMPONENT(Rocket, Component)
 public:
  RocketType typeBullet = RocketType::Track;
  LayerMask targetLayer;
  float speed = 1;
  bool isUseRadar = true;
  float radarRadius = 3;
  float spreadAngle = 0;
  TemplateRef ExplosionFX;
  float damageToGive = 100;
  float timeDestroy = 10;
  // runtime
  bool isDetect = false;
  Handle<GameObject> target;
  Vec2 direction{1, 0};
  Handle<GameObject> Owner;

  void Init(Vec2 _direction, GameObject* owner);
  void SetAngle(float angle) { spreadAngle = angle; }
  void LookAtTarget(Vec3 _target);
  void TakeDamage(float damage, Vec2 force, GameObject* instigator, Vec3 hitPoint) override;

  void onEnable() override;
  void start() override;
  void update() override;
  void onTriggerEnter(Collider2D& other) override;

 private:
  void Explode(Vec3 at);
  void Remove();
  bool exploded_ = false;
};

}  // namespace fq
