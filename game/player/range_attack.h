#pragma once
// RangeAttack: the hero's gun. Fire() spends one persisted normal bullet and, after fireDelay,
// launches a copy of the Projectile template from the muzzle (FirePoint) along the hero's facing.
//
// Promises: a refused shot (no bullets, or not later than nextFire) changes nothing. Two Fire()
// calls in one frame give one shot: the second is never later than the nextFire the first set,
// which is what keeps F and the Shooting binding (the same key by default) from firing twice.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/core/templates.h"

namespace fq {

class Animator;

class RangeAttack : public Component {
  FQ_COMPONENT(RangeAttack, Component)

 public:
  Handle<GameObject> FirePoint;  // muzzle, carries a GunFightFX
  Handle<Animator> animFireFX;
  TemplateRef Projectile;
  float normalDamage = 50;
  float fireDelay = 0;
  float fireRate = 0;
  bool inverseDirection = false;
  AudioClipRef shootSound;
  float shootSoundVolume = 0.5f;
  float holdingTime = 1;
  bool isHolding = false;
  bool checkHolding = false;
  float nextFire = 0;
  float bulletPointPosX = 0;  // the muzzle's local x when the hero starts

  // Whether a shot was accepted. `powerBullet` is passed on as false: there is no power bullet.
  bool Fire(bool powerBullet, bool isHold);
  void CancleHolding();
  void CheckingHoldButton();

  void start() override;

 private:
  Sequence DelayAttack(float delay);
  float holdCounter_ = 1;
};

}  // namespace fq
