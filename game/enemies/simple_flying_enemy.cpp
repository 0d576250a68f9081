/*
 * Patrols a box around the start point: x runs at constant speed between two limits, while y eases
 * towards the top or bottom and turns when close. awake fixes the limits and update moves between
 * them until a hit removes the enemy. The freeze stops movement and animation, while contact is
 * still handled.
 */
#include "game/enemies/simple_flying_enemy.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/enemies/enemy_support.h"
#include "game/flow/sound_manager.h"

namespace fq {

FQ_REGISTER(SimpleFlyingEnemy) {
  b.field("minX", &SimpleFlyingEnemy::minX);
  b.field("maxX", &SimpleFlyingEnemy::maxX);
  b.field("minY", &SimpleFlyingEnemy::minY);
  b.field("maxY", &SimpleFlyingEnemy::maxY);
  b.field("speedY", &SimpleFlyingEnemy::speedY);
  b.field("speedX", &SimpleFlyingEnemy::speedX);
  b.field("isMovingRight", &SimpleFlyingEnemy::isMovingRight);
  b.field("isMovingTop", &SimpleFlyingEnemy::isMovingTop);
  b.field("deadFX", &SimpleFlyingEnemy::deadFX);
  b.field("dropBonusItem", &SimpleFlyingEnemy::dropBonusItem);
  b.field("dropItem", &SimpleFlyingEnemy::dropItem);
  b.field("soundDead", &SimpleFlyingEnemy::soundDead);
  b.field("makeDamage", &SimpleFlyingEnemy::makeDamage);
  b.field("rateDamage", &SimpleFlyingEnemy::rateDamage);
}

void SimpleFlyingEnemy::awake() {
  animator_ = getComponent<Animator>();
  const Vec3 p = transform().position();
  // The four settings are distances from the start, not coordinates: starting at x 10 with minX 2
  // and maxX 3, it flies between 8 and 13.
  targetR = p.x + maxX;
  targetL = p.x - minX;
  targetT = p.y + maxY;
  targetB = p.y - minY;
  log::info("{}/{}/{}/{}", targetR, targetL, targetT, targetB);
}

void SimpleFlyingEnemy::update() {
  if (isStop || isDead) return;
  const float dt = time().deltaTime;
  Vec3 p = transform().position();
  p.x += (isMovingRight ? speedX : -speedX) * dt;
  // Each limit is tested only while heading towards it, so an overshoot turns the enemy once and
  // not on every frame until it is back inside.
  if (isMovingRight && p.x >= targetR)
    isMovingRight = false;
  else if (!isMovingRight && p.x <= targetL)
    isMovingRight = true;
  const Vec3 s = transform().localScale();
  // The sign is set from the direction instead of being toggled, so it cannot drift out of step; a
  // positive x scale goes with moving left.
  transform().setLocalScale(Vec3{isMovingRight ? -std::fabs(s.x) : std::fabs(s.x), s.y, s.z});
  const float target = isMovingTop ? targetT : targetB;
  // Covers a share of the remaining gap: speedY 2 at 0.02 s closes 4% of it. The clamp stops a
  // long frame from overshooting: 2 * 0.6 = 1.2 becomes 1 and lands on the target.
  p.y += (target - p.y) * std::clamp(speedY * dt, 0.0f, 1.0f);
  // Easing gets closer in ever smaller steps and may never arrive, so the turn is decided by
  // distance.
  if (std::fabs(target - p.y) < kTurnDistance) isMovingTop = !isMovingTop;
  p.z = 0;
  transform().setPosition(p);
}

void SimpleFlyingEnemy::TakeDamage(float, Vec2, GameObject*, Vec3) {
  if (isDead) return;
  isDead = true;
  const Vec3 p = transform().position();
  enemies::SpawnFx(world(), deadFX, p, 0);
  if (dropBonusItem) enemies::SpawnAt(world(), dropItem, p + Vec3{0, 0.5f, 0}, 0);
  SoundManager::PlaySfx(soundDead);
  // Turned off now because the object itself stays until its removal is carried out, and should
  // not be touched meanwhile.
  enemies::SetCollidersEnabled(gameObject(), false);
  world().destroy(&gameObject());
}

void SimpleFlyingEnemy::IOnStopMovingOn() {
  log::info("IOnStopMovingOn");
  if (Animator* a = animator_.get()) a->setEnabled(false);
  isStop = true;
}

void SimpleFlyingEnemy::IOnStopMovingOff() {
  if (Animator* a = animator_.get()) a->setEnabled(true);
  isStop = false;
}

void SimpleFlyingEnemy::ContactStay(Collider2D& other) {
  if (isDead) return;
  ContactDamageToPlayer(gameObject(), other, makeDamage, rateDamage, nextDamage, true);
}

}  // namespace fq
