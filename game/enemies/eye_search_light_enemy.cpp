#include "game/enemies/eye_search_light_enemy.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "game/enemies/enemy_support.h"
#include "game/flow/sound_manager.h"
#include "game/persistence/global_value.h"

namespace fq {

FQ_REGISTER(EyeSearchLightEnemy) {
  b.field("eyeType", &EyeSearchLightEnemy::eyeType);
  b.field("rotateSpeed", &EyeSearchLightEnemy::rotateSpeed);
  b.field("changeDirectionDelay", &EyeSearchLightEnemy::changeDirectionDelay);
  b.field("maxAngle", &EyeSearchLightEnemy::maxAngle);
  b.field("closeEyeDelay", &EyeSearchLightEnemy::closeEyeDelay);
  b.field("rotateOrder", &EyeSearchLightEnemy::rotateOrder);
  b.field("eyeAnim", &EyeSearchLightEnemy::eyeAnim);
  b.field("searchLightObj", &EyeSearchLightEnemy::searchLightObj);
  b.field("isRotateRight", &EyeSearchLightEnemy::isRotateRight);
  b.field("audio3DScr", &EyeSearchLightEnemy::audio3DScr);
  b.field("soundLight", &EyeSearchLightEnemy::soundLight);
  b.field("HurtEffect", &EyeSearchLightEnemy::HurtEffect);
  b.field("DestroyEffect", &EyeSearchLightEnemy::DestroyEffect);
  b.field("health", &EyeSearchLightEnemy::health);
  b.field("hurtSound", &EyeSearchLightEnemy::hurtSound);
  b.field("deadSound", &EyeSearchLightEnemy::deadSound);
}

void EyeSearchLightEnemy::awake() {
  if (!eyeAnim) eyeAnim = getComponent<Animator>();
  currentHealth = health;
  originalPos = transform().position();
  angle = transform().localRotation();
}

void EyeSearchLightEnemy::start() {
  if (AudioSource* a = audio3DScr.get()) {
    a->setClip(soundLight);
    a->setLoop(true);
    a->setVolume(0);
    a->play();
  }
  if (eyeType == Type::AlwayOpen)
    startSequence(ConstantSweep());
  else if (eyeType == Type::OpenAndClose)
    startSequence(BlinkingSweep());
}

void EyeSearchLightEnemy::lightVolume(bool on) {
  if (AudioSource* a = audio3DScr.get()) a->setVolume(on && GlobalValue::isSound ? 1.0f : 0.0f);
}

void EyeSearchLightEnemy::setOpen(bool open) {
  closed_ = !open;
  if (Animator* a = eyeAnim.get()) a->setBool("close", !open);
  if (GameObject* beam = searchLightObj.get()) beam->setActive(open);
  lightVolume(open);
}

bool EyeSearchLightEnemy::stepTowards(float target) {
  if (!isStop) {
    const float step = rotateSpeed * time().deltaTime;
    angle = angle < target ? std::min(angle + step, target) : std::max(angle - step, target);
  }
  applyAngle();
  return angle == target;
}

Sequence EyeSearchLightEnemy::ConstantSweep() {
  for (;;) {
    if (!isStop) {
      lightVolume(true);
      angle += (isRotateRight ? rotateSpeed : -rotateSpeed) * time().deltaTime;
      angle = std::clamp(angle, -maxAngle, maxAngle);
      applyAngle();
      if ((isRotateRight && angle >= maxAngle) || (!isRotateRight && angle <= -maxAngle)) {
        isRotateRight = !isRotateRight;
        lightVolume(false);
        co_await seconds(changeDirectionDelay);
      }
    }
    co_await nextFrame();
  }
}

bool EyeSearchLightEnemy::nextRight() {
  // An empty order alternates sides, so a sentry set up without one still sweeps both ways.
  if (rotateOrder.empty()) return !isRotateRight;
  return rotateOrder[size_t(currentOrder)] == ROTATEORDER::RIGHT;
}

Sequence EyeSearchLightEnemy::BlinkingSweep() {
  setOpen(false);
  co_await seconds(changeDirectionDelay);
  angle = 0;
  currentOrder = 0;
  isRotateRight = rotateOrder.empty() ? isRotateRight : rotateOrder[0] == ROTATEORDER::RIGHT;
  for (;;) {
    const float end = isRotateRight ? maxAngle : -maxAngle;
    for (;;) {
      setOpen(true);
      if (stepTowards(end)) break;
      co_await nextFrame();
    }
    co_await seconds(changeDirectionDelay);
    while (!stepTowards(0)) co_await nextFrame();
    if (!rotateOrder.empty()) currentOrder = (currentOrder + 1) % int(rotateOrder.size());
    isRotateRight = nextRight();
    setOpen(false);
    co_await seconds(closeEyeDelay);
  }
}

void EyeSearchLightEnemy::update() {
  if (eyeType != Type::CloseWhenMiddle || isDead) return;
  const Vec3 d = transform().position() - originalPos;
  const bool atStart = d.x * d.x + d.y * d.y < 1e-10f;
  if (atStart != closed_ || !eyeAnim) setOpen(!atStart);
}

void EyeSearchLightEnemy::TakeDamage(float damage, Vec2, GameObject*, Vec3 hitPoint) {
  if (isDead) return;
  currentHealth -= damage;
  if (currentHealth <= 0) {
    isDead = true;
    SoundManager::PlaySfx(deadSound);
    if (BoxCollider2D* box = getComponent<BoxCollider2D>()) box->setEnabled(false);
    enemies::SpawnFx(world(), DestroyEffect, transform().position(), transform().rotation());
    world().destroy(&gameObject());
    return;
  }
  SoundManager::PlaySfx(hurtSound);
  enemies::SpawnFx(world(), HurtEffect, hitPoint, transform().rotation());
}

void EyeSearchLightEnemy::IOnStopMovingOn() {
  log::info("IOnStopMovingOn");
  isStop = true;
}

}  // namespace fq
