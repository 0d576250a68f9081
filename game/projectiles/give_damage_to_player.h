#pragma once
// GiveDamageToPlayer: contact damage for harmful objects (spikes, thrown things, boss bursts).
// Hurts the hero on trigger enter, at most once per rateDamage, pushing it away; can be removed by
// any hit (canBeHitByOther).
#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "game/core/game_types.h"

namespace fq {

class GiveDamageToPlayer : public Component, public ICanTakeDamage {
  FQ_COMPONENT(GiveDamageToPlayer, Component)
 public:
  bool isDestroyWhenHitPlayer = false;
  TemplateRef DestroyFx;
  int DamageToPlayer = 20;
  float rateDamage = 0.2f;
  double nextDamage = -1e9;  // runtime: time of the last hit
  bool canBeHitByOther = true;

  void TakeDamage(float damage, Vec2 force, GameObject* instigator, Vec3 hitPoint) override;
  void onTriggerEnter(Collider2D& other) override;

  // The push of contact damage: away from `from` along x, against the hero's vertical motion.
  static Vec2 ContactPush(Vec2 heroPos, Vec2 heroVelocity, Vec2 from, float maxY);

 private:
  void Remove();
};

}  // namespace fq
