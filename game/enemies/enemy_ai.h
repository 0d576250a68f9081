#pragma once
// EnemyAI: the patrolling enemy every simple walker is made of (and the base of the snail, bird
// and simple monster). It walks along _direction, turns at walls, ledges and its patrol limits,
// may shoot along its sight ray, takes hits through ICanTakeDamage with a 0.3 s guard after each
// accepted one, is thrown back on a hit and dies when its hits or health run out.
//
// Promises:
// - Facing: the sprite faces left at a positive x scale; turning negates _direction and x scale.
// - A hit inside the 0.3 s guard, or on a dead enemy, changes nothing at all.
// - The patrol limits exist from creation on, so an enemy spawned during play never compares its x
//   with limits of 0.
// - The reset (OnPlayerRespawnInThisCheckPoint) keeps z scale 1 and leaves the enemy able to take
//   damage and shoot as at creation, even when it was reset inside a hit guard.
// - A missing PointSpawn falls back to the enemy's own position for shots and dropped items.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/templates.h"
#include "engine/physics/layers.h"
#include "game/core/game_types.h"

namespace fq {

class Animator;
class Controller2D;

enum class HealthType { HitToKill = 0, HealthAmount = 1 };

class EnemyAI : public Component, public ICanTakeDamage, public IPlayerRespawnListener, public IListener {
  FQ_COMPONENT(EnemyAI, Component)
 public:
  // ---- tunable ----
  float gravity = 35;
  TemplateRef spawnItemWhenDead;
  HealthType healthType = HealthType::HitToKill;
  int maxHitToKill = 1;
  int currentHitLeft = 0;  // runtime
  float health = 0;
  float currentHealth = 0;  // runtime
  int pointToGivePlayer = 0;
  TemplateRef HurtEffect;
  float moveSpeed = 3;
  bool ignoreCheckGroundAhead = false;
  TemplateRef DestroyEffect;
  bool usePatrol = true;
  float patrolLimitLeft = 2;
  float patrolLimitRight = 3;
  float _patrolLimitLeft = 0;   // runtime: start x - patrolLimitLeft
  float _patrolLimitRight = 0;  // runtime: start x + patrolLimitRight
  AudioClipRef hurtSound;
  float hurtSoundVolume = 0.5f;
  AudioClipRef deadSound;
  float deadSoundVolume = 0.5f;
  bool isStop = false;
  bool isUseProjectile = false;
  LayerMask shootableLayer;
  Handle<GameObject> PointSpawn;  // muzzle and drop point; own position when unset
  TemplateRef projectile;
  float fireRate = 1;
  float detectDistance = 10;

  // ---- runtime ----
  float _fireIn = 0;
  bool isPlaying = false;
  bool isSocking = false;
  bool isDead = false;
  Vec3 velocity;
  Vec2 _direction{-1, 0};
  Vec2 _startPosition;
  Vec2 _startScale{1, 1};
  Handle<Controller2D> controller;
  float velocityXSmoothing = 0;
  bool allowDamage = true;
  Vec2 pushForce;

  static constexpr double kHitGuard = 0.3;  // seconds after an accepted hit in which hits are ignored
  static constexpr float kPushBackTime = 0.35f;

  // ---- operations ----
  void TakeDamage(float damage, Vec2 force, GameObject* instigator, Vec3 hitPoint) override;
  void SetForce(float x, float y) { velocity = Vec3{x, y, 0}; }
  bool isFacingRight() const { return _direction.x == 1; }
  Sequence PushBack(float delay);
  void FireProjectile();
  void OnPlayerRespawnInThisCheckPoint(CheckPoint* checkpoint, Player* player) override;
  // Negates _direction and the x scale (y and z kept).
  void Flip();
  // Where shots start and dropped items appear: PointSpawn, or the enemy itself when unset.
  Vec3 spawnPoint() const;

  void awake() override;
  void start() override;
  void update() override;
  void lateUpdate() override;

 protected:
  // Overridable steps, in the order subclasses extend them.
  virtual void onCreate();
  virtual void onUpdate();
  virtual void onLateUpdate();
  virtual void HitEvent();
  virtual void Dead();
  virtual void OnRespawn() {}

 private:
  void endHitGuard() { allowDamage = true; }
  Handle<Animator> animator_;  // optional: "speed", "hurt" and "die" when the object has one
};

}  // namespace fq
