#pragma once
// GiveDamageToPlayerX: contact damage checked on every physics step of the contact, with a head
// that the hero can stomp (canBeKillOnHead) and bounce off while blinking. The object's own
// ICanTakeDamage, when it has one, takes the stomp; without one the stomp only bounces.
#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "game/core/attack_links.h"
#include "game/core/game_types.h"

namespace fq {

class GiveDamageToPlayerX : public ContactDamage {
  FQ_COMPONENT(GiveDamageToPlayerX, ContactDamage)
 public:
  bool isDestroyWhenHitPlayer = false;
  TemplateRef DestroyFx;
  int DamageToPlayer = 0;
  float rateDamage = 0.2f;
  double nextDamage = -1e9;  // runtime
  bool canBeKillOnHead = false;
  float damageOnHead = 0;
  Vec2 pushPlayer{0, 10};
  Handle<GameObject> headPoint;  // unset: own position

  Vec2 heroPush() const override { return pushPlayer; }
  void onTriggerStay(Collider2D& other) override;

 private:
  ICanTakeDamage* ownDamage() const;
};

}  // namespace fq
