#pragma once
// EnemyBullet: a fixed-direction shot that moves a set distance every physics step, hurts the
// hero on touch, can be shot down, and is deactivated after timeLive seconds or removed when it
// leaves the camera's view (one fired from off-screen lives until it has been seen). It honours the stop-moving freeze
// (the lifetime restarts after it).
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "game/core/game_types.h"

namespace fq {

enum class DirectionAttack { RightToLeft = 0, LeftToRight = 1, UpToDown = 2, DownToUp = 3 };

class EnemyBullet : public Component, public ICanTakeDamage, public IListener {
  FQ_COMPONENT(EnemyBullet, Component)
 public:
  DirectionAttack directionAttack = DirectionAttack::RightToLeft;
  float speed = 0.1f;  // units per physics step
  AudioClipRef soundDead;
  TemplateRef deadFx;
  int damage = 50;
  int timeLive = 5;          // seconds
  AudioClipRef soundEngine;  // looped while flying
  bool isStop = false;

  void TakeDamage(float damage, Vec2 force, GameObject* instigator, Vec3 hitPoint) override;
  void Die();

  void IOnStopMovingOn() override;
  void IOnStopMovingOff() override;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void fixedUpdate() override;
  void lateUpdate() override;
  void onTriggerEnter(Collider2D& other) override;
  void onDestroy() override;

 private:
  void Deactivate();
  bool dead_ = false;
  bool seen_ = false;  // has been inside the camera's view since it was activated
  Handle<AudioSource> engine_;
};

}  // namespace fq
