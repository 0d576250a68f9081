#pragma once
// MonsterFishJump: a fish waiting in the water (its body kinematic) until its detector sees the
// hero; then it turns, leaps (a push along its own left) and is removed 5 s later whatever
// happens. Touching the hero while leaping kills it and bounces the hero up.
//
// Promises: it dies once (its points and item once, then it is hidden with its colliders off); the
// bounce goes through the hero's own velocity, or through the body of whatever else it hit.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "game/core/game_types.h"

namespace fq {

class Rigidbody2D;

class MonsterFishJump : public Component, public ICanTakeDamage, public IListener {
  FQ_COMPONENT(MonsterFishJump, Component)
 public:
  float jumpForce = 500;
  float rotate = 60;  // degrees
  float delayAttack = 0.35f;
  AudioClipRef soundAttack;
  AudioClipRef soundDead;
  TemplateRef deadFx;
  int scoreRewarded = 200;
  bool isAttack = false;  // runtime
  bool dropBonusItem = true;
  TemplateRef dropItem;
  bool isStop = false;  // runtime
  bool isDead = false;  // runtime

  static constexpr float kLifeAfterAttack = 5;  // seconds
  static constexpr float kBounceForce = 300;

  void Attack();
  void TakeDamage(float damage, Vec2 force, GameObject* instigator, Vec3 hitPoint) override;
  void IOnStopMovingOn() override;
  void IOnStopMovingOff() override;
  void onTriggerEnter(Collider2D& other) override;

  void awake() override;

 private:
  Sequence Leap();
  void Die();
  Handle<Rigidbody2D> body_;
  Vec2 heldVelocity_;
  bool attacked_ = false;
};

class MonsterFishDetect : public Component {
  FQ_COMPONENT(MonsterFishDetect, Component)
 public:
  Handle<MonsterFishJump> monster;

  void onTriggerEnter(Collider2D& other) override;
};

}  // namespace fq
