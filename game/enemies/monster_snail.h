#pragma once
// MonsterSnail: a walker that withdraws into its shell when one hit is left. In the shell it
// stands still for timeBackToAlive seconds (shaking for the last second) and comes out whole; a
// hit in the shell kills it. It hurts on touch, also while shelled.
#include "engine/core/templates.h"
#include "game/enemies/enemy_ai.h"
#include "game/enemies/enemy_contact_damage.h"

namespace fq {

class Animator;

class MonsterSnail : public EnemyAI, public IContactDamageOwner {
  FQ_COMPONENT(MonsterSnail, EnemyAI)
 public:
  Handle<Animator> anim;
  float timeBackToAlive = 3;  // seconds in the shell
  bool dropBonusItem = true;
  TemplateRef dropItem;
  float makeDamage = 30;
  float rateDamage = 0.2f;
  double nextDamage = kNoContactYet;  // runtime
  // Seconds from death to removal, so its death hop can be seen; 0 removes it at once.
  float destroyDelay = 0;

  bool inShell() const { return isSocking; }

  void IOnStopMovingOn() override;
  void IOnStopMovingOff() override;
  void ContactStay(Collider2D& other) override;
  void onTriggerStay(Collider2D& other) override { ContactStay(other); }

 protected:
  void onCreate() override;
  void HitEvent() override;
  void Dead() override;
  void OnRespawn() override;

 private:
  Sequence Shell();
};

}  // namespace fq
