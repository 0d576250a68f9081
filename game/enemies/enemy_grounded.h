#pragma once
// EnemyGrounded: the soldier. It patrols like EnemyAI (turning after standing waitingTurn seconds),
// looks ahead along a sight ray and, when the hero is in it, stands and attacks every fireRate
// seconds: a melee blow, a shot or a thrown grenade. A detection zone (BirdDetectPlayerHelper)
// may start a chase. It is a component of its own, not an EnemyAI, but follows the same contract:
// facing by the sign of its x scale (left at a positive scale), movement through Controller2D in
// its late step, ICanTakeDamage, IListener (the stop-moving freeze), IPlayerRespawnListener and
// the shared contact damage.
//
// Promises: the patrol limits and the mover's facing are set before the first update; a grenade
// is thrown the way the sprite faces (by the sign of the x scale, whatever its size).
// Animation parameters: "speed" (|velocity.x| every frame), "attack" (blow and shot), "throw",
// "die".
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/templates.h"
#include "engine/physics/layers.h"
#include "game/core/game_types.h"
#include "game/enemies/enemy_contact_damage.h"

namespace fq {

class Animator;
class Controller2D;

enum class WeaponsType { None = 0, Melee = 1, Range = 2 };

class EnemyGrounded : public Component, public ICanTakeDamage, public IListener, public IPlayerRespawnListener {
  FQ_COMPONENT(EnemyGrounded, Component)
 public:
  bool isAllowChasingPlayer = false;
  bool isChasing = false;  // runtime, set by the detection zone
  bool canBeFallDown = false;
  float chaseSpeed = 3;
  float offsetPlayerY = 0.5f;
  float finishDistance = 0.5f;
  float dismissPlayerDistance = 15;
  float gravity = 35;
  float moveSpeed = 3;
  float waitingTurn = 0.5f;
  bool isWaiting = false;  // runtime
  float waitingTime = 0;   // runtime
  float sockingTime = 0.5f;
  TemplateRef BonusItem;
  TemplateRef HurtEffect;
  TemplateRef DestroyEffect;
  float destroyTime = 1.5f;
  int pointToGivePlayer = 100;
  LayerMask playerLayer;
  bool usePatrol = true;
  float patrolLimitLeft = 2;
  float patrolLimitRight = 3;
  float _patrolLimitLeft = 0;   // runtime
  float _patrolLimitRight = 0;  // runtime
  float health = 50;
  float currentHealth = 0;  // runtime
  AudioClipRef soundRangAttack;
  AudioClipRef hurtSound;
  float hurtSoundVolume = 0.5f;
  AudioClipRef deadSound;
  float deadSoundVolume = 0.5f;
  WeaponsType attackType = WeaponsType::None;
  float fireRate = 2;
  float _fireIn = 0;               // runtime
  bool isDetectingPlayer = false;  // runtime
  float detectDistance = 3;
  Handle<GameObject> meleePoint;
  float meleeAttackZone = 0.7f;
  float meleeAttackCheckPlayer = 0.1f;
  float meleeDamage = 20;
  Handle<GameObject> rangePoint;
  TemplateRef rangeprojectile;
  float fireDelay = 0.1f;
  bool allowThrowGrenade = false;
  float angleThrow = 60;
  float throwForce = 300;
  Handle<GameObject> throwPosition;
  TemplateRef _Grenade;
  bool isPlaying = false, isSocking = false, isDead = false;  // runtime
  Vec3 velocity;
  Vec2 _direction{-1, 0};
  Vec2 _startPosition;
  Vec2 _startScale{1, 1};
  Handle<Controller2D> controller;
  Handle<Animator> animator;
  float velocityXSmoothing = 0;
  float _directionFace = -1;
  bool isStop = false;
  bool detectToWaiting = false;
  bool ignorePlayerThroughEnemy = false;
  float makeDamage = 30;
  float rateDamage = 0.2f;
  double nextDamage = kNoContactYet;

  // ---- operations ----
  void TakeDamage(float damage, Vec2 force, GameObject* instigator, Vec3 hitPoint) override;
  void SetForce(float x, float y) { velocity = Vec3{x, y, 0}; }
  bool isFacingRight() const { return _direction.x == 1; }
  void ThrowGrenade();
  Sequence PushBack(float delay);
  void OnPlayerRespawnInThisCheckPoint(CheckPoint* checkpoint, Player* player) override;
  void IOnStopMovingOn() override;
  void IOnStopMovingOff() override;
  // Negates _direction and the x scale.
  void Flip();

  void awake() override;
  void start() override;
  void update() override;
  void lateUpdate() override;
  void onTriggerEnter(Collider2D& other) override { onTriggerStay(other); }
  void onTriggerStay(Collider2D& other) override;

 protected:
  virtual void HitEvent();
  virtual void Dead();
  virtual void OnRespawn() {}

 private:
  Sequence MeleeAttack(float delay);
  Sequence RangeAttack();
  void chase();
  void removeAfterDeath();
};

}  // namespace fq
