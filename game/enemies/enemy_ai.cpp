/*
 * Splits a walker's frame in two: update picks the direction and fires, then lateUpdate turns that
 * direction into a smoothed velocity, adds gravity and moves through Controller2D, whose collision
 * flags tell the next update when to turn. Neither step does anything unless the game state is
 * Playing. A hit runs through TakeDamage, HitEvent and PushBack, and on to Dead when it is fatal.
 * isPlaying is the switch they share: while a push or death has it cleared, steering and shooting
 * stop but gravity and movement go on, so a thrown body still flies and falls.
 */
#include "game/enemies/enemy_ai.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "game/enemies/enemy_support.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/player/controller2d.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(EnemyAI) {
  b.field("gravity", &EnemyAI::gravity);
  b.field("spawnItemWhenDead", &EnemyAI::spawnItemWhenDead);
  b.field("healthType", &EnemyAI::healthType);
  b.field("maxHitToKill", &EnemyAI::maxHitToKill);
  b.field("health", &EnemyAI::health);
  b.field("pointToGivePlayer", &EnemyAI::pointToGivePlayer);
  b.field("HurtEffect", &EnemyAI::HurtEffect);
  b.field("moveSpeed", &EnemyAI::moveSpeed);
  b.field("ignoreCheckGroundAhead", &EnemyAI::ignoreCheckGroundAhead);
  b.field("DestroyEffect", &EnemyAI::DestroyEffect);
  b.field("usePatrol", &EnemyAI::usePatrol);
  b.field("patrolLimitLeft", &EnemyAI::patrolLimitLeft);
  b.field("patrolLimitRight", &EnemyAI::patrolLimitRight);
  b.field("hurtSound", &EnemyAI::hurtSound);
  b.field("hurtSoundVolume", &EnemyAI::hurtSoundVolume);
  b.field("deadSound", &EnemyAI::deadSound);
  b.field("deadSoundVolume", &EnemyAI::deadSoundVolume);
  b.field("isUseProjectile", &EnemyAI::isUseProjectile);
  b.field("shootableLayer", &EnemyAI::shootableLayer);
  b.field("PointSpawn", &EnemyAI::PointSpawn);
  b.field("projectile", &EnemyAI::projectile);
  b.field("fireRate", &EnemyAI::fireRate);
  b.field("detectDistance", &EnemyAI::detectDistance);
  b.method("FireProjectile", &EnemyAI::FireProjectile);
}

void EnemyAI::awake() {
  controller = getComponent<Controller2D>();
  animator_ = getComponent<Animator>();
}

void EnemyAI::start() { onCreate(); }

void EnemyAI::onCreate() {
  controller = getComponent<Controller2D>();
  _direction = Vec2{-1, 0};
  _startPosition = transform().position2();
  const Vec3 s = transform().localScale();
  _startScale = Vec2{s.x, s.y};
  // The first shot has to wait a full fireRate after creation, even with the hero already in
  // sight.
  _fireIn = fireRate;
  currentHealth = health;
  currentHitLeft = maxHitToKill;
  isPlaying = true;
  isSocking = false;
  const float x = transform().position().x;
  // The tunable limits are distances and these are world positions. Starting at x = 10 with the
  // defaults 2 and 3, the walk spans 8 to 13, and the span stays put while the enemy moves.
  _patrolLimitLeft = x - patrolLimitLeft;
  _patrolLimitRight = x + patrolLimitRight;
}

void EnemyAI::Flip() {
  // Negating keeps x at exactly 1 or -1, which the equality test in isFacingRight depends on.
  _direction = Vec2{-_direction.x, -_direction.y};
  const Vec3 s = transform().localScale();
  transform().setLocalScale(Vec3{-s.x, s.y, s.z});
}

Vec3 EnemyAI::spawnPoint() const {
  if (const GameObject* p = PointSpawn.get()) return p->transform().position();
  return transform().position();
}

void EnemyAI::update() { onUpdate(); }

void EnemyAI::onUpdate() {
  const GameManager* gm = GameManager::Instance.get();
  if (!gm || gm->State != GameState::Playing) return;
  if (!isPlaying || isSocking) return;
  // Runs on below zero while nobody is in sight, so an enemy that has waited long enough fires the
  // moment its ray finds the hero.
  _fireIn -= time().deltaTime;

  if (const Controller2D* c = controller.get()) {
    const auto& col = c->collisions;
    const float x = transform().position().x;
    // Each cause is tied to the current heading, so a turn is not undone on the next frame: at x =
    // 13.1 with limits 8 and 13 a right-facing enemy turns, and once it faces left only x <= 8
    // counts. The ledge test also needs ground below, or an enemy in mid-air would keep flipping.
    const bool turn =
        (_direction.x > 0 && col.right) || (_direction.x < 0 && col.left) ||
        (!ignoreCheckGroundAhead && !c->isGrounedAhead(isFacingRight()) && col.below) ||
        (usePatrol && ((isFacingRight() && x > _patrolLimitRight) || (!isFacingRight() && x <= _patrolLimitLeft)));
    if (turn) {
      velocity.x = 0;
      Flip();
    }
  }

  if (isUseProjectile) {
    const PhysicsWorld* pw = PhysicsWorld::of(world());
    if (!pw) return;
    const RayHit hit = pw->space().raycast(spawnPoint().xy(), _direction, detectDistance, shootableLayer);
    if (hit && hit.object && hit.object->getComponent<Player>()) FireProjectile();
  }
}

// The rate limit sits here and not in onUpdate, so a call through the registered method name obeys
// it too.
void EnemyAI::FireProjectile() {
  if (_fireIn > 0) return;
  _fireIn = fireRate;
  enemies::FireShot(gameObject(), projectile, spawnPoint(), _direction);
}

void EnemyAI::lateUpdate() { onLateUpdate(); }

void EnemyAI::onLateUpdate() {
  const GameManager* gm = GameManager::Instance.get();
  if (!gm || gm->State != GameState::Playing) return;
  Controller2D* c = controller.get();
  const float dt = time().deltaTime;
  if (isPlaying && !isSocking) {
    // The longer time in the air makes speed changes softer there than on the ground.
    const float smoothing = c && c->collisions.below ? 0.1f : 0.2f;
    velocity.x = smoothDamp(velocity.x, _direction.x * moveSpeed, velocityXSmoothing, smoothing, dt);
  }
  // Stays outside the isPlaying test above, because a pushed or dead enemy must still fall.
  velocity.y -= gravity * dt;
  // Comes after gravity, so a stopped enemy hangs where it is and builds up no fall speed.
  if (isStop) velocity = Vec3{};
  if (Animator* a = animator_.get()) a->setFloat("speed", std::fabs(velocity.x));
  if (!c) return;
  c->Move(velocity * dt, false);
  // Without this, gravity would pile up while the enemy stands: one second at 35 would store a
  // fall speed of 35 and release it at the first ledge.
  if (c->collisions.above || c->collisions.below) velocity.y = 0;
}

void EnemyAI::TakeDamage(float damage, Vec2 force, GameObject* instigator, Vec3 hitPoint) {
  if (isDead || !allowDamage) return;
  // Kept in a field because PushBack reads it later, by way of HitEvent.
  pushForce = force;
  enemies::SpawnFx(world(), HurtEffect, hitPoint, 0);
  // HitToKill ignores the damage amount: with maxHitToKill 3 the third accepted hit kills, however
  // weak. HealthAmount subtracts the amount and kills at 0 or below.
  if (healthType == HealthType::HitToKill) {
    currentHitLeft -= 1;
    if (currentHitLeft <= 0) isDead = true;
  } else {
    currentHealth -= damage;
    if (currentHealth <= 0) isDead = true;
  }
  // Must be settled before HitEvent, which picks the animation and the path to Dead from isDead.
  if (enemies::IsBumpedBlock(instigator)) isDead = true;
  HitEvent();
  // A delayed call, not a sequence: it must survive the enemy being deactivated inside the guard.
  allowDamage = false;
  cancelInvoke(&EnemyAI::endHitGuard);
  invoke(&EnemyAI::endHitGuard, kHitGuard);
}

void EnemyAI::HitEvent() {
  SoundManager::PlaySfx(hurtSound, hurtSoundVolume);
  if (Animator* a = animator_.get()) a->setTrigger(isDead ? "die" : "hurt");
  // The guard lasts 0.3 s and a push 0.35 s, so a second hit can land while the first push still
  // waits. Left running, the old sequence would zero the new velocity about 0.05 s into the second
  // push.
  stopAllSequences();
  if (gameObject().activeInHierarchy())
    startSequence(PushBack(kPushBackTime));
  else if (isDead)
    Dead();
}

Sequence EnemyAI::PushBack(float delay) {
  isPlaying = false;
  // Only the side the hero faces counts: a shrunk or grown hero pushes as hard as a normal one.
  float facing = 1;
  if (const GameManager* gm = GameManager::Instance.get())
    if (const Player* p = gm->Player.get()) facing = p->transform().localScale().x < 0 ? -1.0f : 1.0f;
  // Written once; onLateUpdate then carries and bends it. A pushForce of (5, 8) from a hero with a
  // negative x scale becomes (-5, 8). It is set before the death check so that a killing blow
  // throws the body too.
  velocity = Vec3{facing * pushForce.x, pushForce.y, 0};
  if (isDead) {
    Dead();
    co_return;
  }
  co_await seconds(delay);
  velocity = Vec3{};
  isPlaying = true;
}

void EnemyAI::Dead() {
  isPlaying = false;
  stopAllSequences();
  SoundManager::PlaySfx(deadSound, deadSoundVolume);
  if (pointToGivePlayer != 0)
    if (GameManager* gm = GameManager::Instance.get()) gm->AddPoint(pointToGivePlayer, transform());
  enemies::SpawnFx(world(), DestroyEffect, transform().position(), transform().rotation());
  // The drop point is PointSpawn, or the enemy itself when a drop-only enemy has none.
  const float rot = PointSpawn ? PointSpawn->transform().rotation() : transform().rotation();
  enemies::SpawnAt(world(), spawnItemWhenDead, spawnPoint(), rot);
  enemies::SetCollidersEnabled(gameObject(), false);
}

void EnemyAI::OnPlayerRespawnInThisCheckPoint(CheckPoint*, Player*) {
  currentHealth = health;
  currentHitLeft = maxHitToKill;
  transform().setPosition(Vec3{_startPosition.x, _startPosition.y, 0});
  // z scale 1: a zero z scale would flatten the object for anything that reads its full scale.
  transform().setLocalScale(Vec3{_startScale.x, _startScale.y, 1});
  // Has to be reset together with the scale, or the sprite could face away from its walk.
  _direction = Vec2{-1, 0};
  isPlaying = true;
  isSocking = false;
  velocity = Vec3{};
  isDead = false;
  // A reset inside the hit guard must not leave the enemy immune, nor with a half-run shot timer.
  cancelInvoke(&EnemyAI::endHitGuard);
  allowDamage = true;
  _fireIn = fireRate;
  gameObject().setActive(true);
  enemies::SetCollidersEnabled(gameObject(), true);
  OnRespawn();
}

}  // namespace fq
