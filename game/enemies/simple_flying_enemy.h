#pragma once
// SimpleFlyingEnemy: flies left and right inside its range while bobbing up and down, easing into
// each vertical turn. Any hit kills it (once: a grenade touching two of its colliders, or two shots
// in a frame, drop its item and play its death once). It hurts on touch.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "game/core/game_types.h"
#include "game/enemies/enemy_contact_damage.h"

namespace fq {

class Animator;

class SimpleFlyingEnemy : public Component, public ICanTakeDamage, public IListener, public IContactDamageOwner {
  FQ_COMPONENT(SimpleFlyingEnemy, Component)
 public:
  float minX = 3, maxX = 3;
  float minY = 3, maxY = 3;
  float speedY = 3;  // vertical easing rate, per second
  float speedX = 5;
  bool isMovingRight = false;
  bool isMovingTop = false;
  TemplateRef deadFX;
  float targetR = 0, targetL = 0, targetT = 0, targetB = 0;  // runtime
  bool dropBonusItem = true;
  TemplateRef dropItem;
  AudioClipRef soundDead;
  float makeDamage = 30;
  float rateDamage = 0.2f;
  double nextDamage = kNoContactYet;  // runtime
  bool isStop = false;                // runtime
  bool isDead = false;                // runtime

  static constexpr float kTurnDistance = 0.1f;

  void TakeDamage(float damage, Vec2 force, GameObject* instigator, Vec3 hitPoint) override;
  void IOnStopMovingOn() override;
  void IOnStopMovingOff() override;
  void ContactStay(Collider2D& other) override;
  void onTriggerStay(Collider2D& other) override { ContactStay(other); }

  void awake() override;
  void update() override;

 private:
  Handle<Animator> animator_;
};

}  // namespace fq
