#pragma once
// Fire. FireBallAI points the way it moves vertically and goes out when shot; FireEvil sweeps out
// to its end point and back once per activation and kills the hero it touches unless the hero is
// shielded or in god mode (then it pushes); FlameFire flares every fireRate seconds and hurts at
// most once per flare, its harm window closed by the flame clip's "Stopped" event.
//
// Promises (FireEvil): the turn and the end are found by passing the target along the fire's own
// movement axis, whatever the step or the fire's rotation, and the fire snaps to the target; every
// activation starts an outward sweep.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/core/game_types.h"

namespace fq {

class Animator;

class FireBallAI : public Component, public ICanTakeDamage, public IPlayerRespawnListener {
  FQ_COMPONENT(FireBallAI, Component)
 public:
  bool isKillByProjectile = true;
  float oldY = 0;  // runtime

  void TakeDamage(float damage, Vec2 force, GameObject* instigator, Vec3 hitPoint) override;
  void OnPlayerRespawnInThisCheckPoint(CheckPoint* checkpoint, Player* player) override;
  void awake() override { oldY = transform().position().y; }
  void update() override;
};

class FireEvil : public Component, public ICanTakeDamage, public IListener {
  FQ_COMPONENT(FireEvil, Component)
 public:
  float speed = 5;
  float _direction = 1;  // runtime: -1 when the x scale is positive
  Vec3 originalPos;      // runtime
  bool canBeKill = true;
  Handle<GameObject> endPoint;
  Vec3 endPos;  // runtime
  AudioClipRef sound;
  bool isMovingBack = false;  // runtime
  bool isStop = false;        // runtime

  static constexpr float kTurnWindow = 0.5f;
  static constexpr float kKillDamage = 100000;

  void TakeDamage(float damage, Vec2 force, GameObject* instigator, Vec3 hitPoint) override;
  void IOnRespawn() override;
  void IOnStopMovingOn() override { isStop = true; }
  void IOnStopMovingOff() override { isStop = false; }
  void onTriggerStay(Collider2D& other) override;
  void onTriggerEnter(Collider2D& other) override { onTriggerStay(other); }

  void awake() override;
  void start() override;
  void onEnable() override;
  void update() override;

 private:
  void restartSound();
  Handle<AudioSource> audio_;
  bool created_ = false;
};

class FlameFire : public Component {
  FQ_COMPONENT(FlameFire, Component)
 public:
  float fireRate = 3;  // seconds between flames
  float damageToPlayer = 50;
  Handle<Animator> anim;  // runtime, taken at activation
  bool isFiring = false;  // runtime: the flame can hurt

  void Fire();
  void Stopped();  // the flame clip's event as it dies down

  void onEnable() override;
  void onDisable() override;
  void update() override;
  void onTriggerStay(Collider2D& other) override;
  void onTriggerEnter(Collider2D& other) override { onTriggerStay(other); }

 private:
  Sequence Cycle();
  bool cycleDue_ = false;
};

}  // namespace fq
