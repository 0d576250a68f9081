#pragma once
// DealDamage: a one-shot blast. When it starts it hurts everything damageable in a box around it
// (all of them, or only the first with multiDamage off), pushing them with pushObject. Shots it
// fired itself are spared.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/layers.h"

namespace fq {

class DealDamage : public Component {
  FQ_COMPONENT(DealDamage, Component)
 public:
  Vec2 attackZone;
  LayerMask CollisionMask;
  float dealDamage = 30;
  Vec2 pushObject{5, 1};
  bool multiDamage = true;

  void start() override;
};

// DealDamageZone: fire or acid. Hurts the hero on entry, then every damageRate seconds while it
// stays (once per entry without damageGoOn), and at once again after stepping out and back in.
class DealDamageZone : public Component {
  FQ_COMPONENT(DealDamageZone, Component)
 public:
  bool damageGoOn = true;
  float dealDamage = 30;
  float damageRate = 2;
  bool allowMakeDamage = true;

  void AllowDamage() { allowMakeDamage = true; }
  void onTriggerEnter(Collider2D& other) override { hurt(other); }
  void onTriggerStay(Collider2D& other) override { hurt(other); }
  void onTriggerExit(Collider2D& other) override;

 private:
  void hurt(Collider2D& other);
};

// GiveDamage: a contact hazard for anything damageable, once per entry (damageOnce) or on every
// physics contact. A hero standing on top of one that can be jumped on is not hurt.
class GiveDamage : public Component {
  FQ_COMPONENT(GiveDamage, Component)
 public:
  int Damage = 20;
  bool damageOnce = false;

  void onTriggerEnter(Collider2D& other) override {
    if (damageOnce) hurt(other);
  }
  void onTriggerStay(Collider2D& other) override {
    if (!damageOnce) hurt(other);
  }

 private:
  void hurt(Collider2D& other);
};

}  // namespace fq
