#pragma once
// MeleeAttack: the hero's hammer strike. The hero's MeleeAttack() action asks CanAttack() (the rate
// limit) and fires the strike animation; the animation then drives the strike through its events,
// in this order: ComboKillOn (the strike begins: DetectEnemies on), CheckEnemy (the blow lands),
// PlaySoundAttack, ComboKillOff or ComboEnd (the strike is over: DetectEnemies off).
//
// Promises: while DetectEnemies is active the hero ignores SetForce and does not stomp. A strike
// whose animation state is left before its last event (a hurt, a jump, a death) still ends:
// DetectEnemies is cleared the frame the state is left, so the hero never stays push-proof.
// One blow hurts each damageable object at most once, however many colliders it has in reach.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "engine/physics/layers.h"

namespace fq {

class Animator;

class MeleeAttack : public Component {
  FQ_COMPONENT(MeleeAttack, Component)

 public:
  // After the hero (which fires the strike) and before the animator samples the next frame.
  static constexpr int kExecutionOrder = 110;

  LayerMask CollisionMask;
  bool multiDamage = false;
  float damageToGive = 0;
  Vec2 pushObject{5, 1};
  Handle<GameObject> MeleePoint;  // centre of the strike circle; the hero's position when unset
  float attackZone = 0.7f;
  float attackRate = 0.2f;
  float lastTimeAttack = -99;
  Handle<GameObject> DetectEnemies;
  AudioClipRef soundAttack;
  TemplateRef hitFX;

  // True (and lastTimeAttack = now) when more than attackRate seconds passed since the last strike.
  bool CanAttack();
  // A strike is in progress.
  bool isAttacking() const;

  // Animation events of the strike clips.
  void ComboKillOn();
  void CheckEnemy();
  void PlaySoundAttack(int combo);
  void ComboKillOff();
  void ComboEnd();

  void awake() override;
  void update() override;
  void onDisable() override;

 private:
  Handle<Animator> anim_;
  std::string strikeState_;  // the animation state that opened the strike
};

}  // namespace fq
