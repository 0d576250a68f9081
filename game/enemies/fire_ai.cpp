#include "game/enemies/fire_ai.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "game/flow/game_manager.h"
#include "game/persistence/global_value.h"
#include "game/player/player.h"
#include "game/player/shield.h"
#include "game/projectiles/projectile.h"

namespace fq {

FQ_REGISTER(FireBallAI) { b.field("isKillByProjectile", &FireBallAI::isKillByProjectile); }

FQ_REGISTER(FireEvil) {
  b.field("speed", &FireEvil::speed);
  b.field("canBeKill", &FireEvil::canBeKill);
  b.field("endPoint", &FireEvil::endPoint);
  b.field("sound", &FireEvil::sound);
}

FQ_REGISTER(FlameFire) {
  b.field("fireRate", &FlameFire::fireRate);
  b.field("damageToPlayer", &FlameFire::damageToPlayer);
  b.method("Fire", &FlameFire::Fire);
  b.method("Stopped", &FlameFire::Stopped);
}

// ---- FireBallAI ----

void FireBallAI::update() {
  const float y = transform().position().y;
  transform().setLocalScale(y > oldY ? Vec3{1, 1, 1} : Vec3{1, -1, 1});
  oldY = y;
}

void FireBallAI::TakeDamage(float, Vec2, GameObject* instigator, Vec3) {
  if (isKillByProjectile && instigator && instigator->getComponent<Projectile>()) gameObject().setActive(false);
}

void FireBallAI::OnPlayerRespawnInThisCheckPoint(CheckPoint*, Player*) {
  oldY = transform().position().y;
  gameObject().setActive(true);
}

// ---- FireEvil ----

namespace {
// The shield follows the hero as its own object, so "shielded" means a live, shown shield. Going
// through the hero's TakeDamage instead would spend a shield hit on every frame in the fire.
bool HeroShielded() {
  const Shield* s = Shield::Instance.get();
  return s && s->gameObject().activeInHierarchy();
}
}  // namespace

void FireEvil::awake() {
  originalPos = transform().position();
  if (const GameObject* e = endPoint.get()) endPos = e->transform().position();
  _direction = transform().localScale().x > 0 ? -1.0f : 1.0f;
  AudioSource& a = gameObject().addComponent<AudioSource>();
  a.playOnAwake = false;
  a.setClip(sound);
  a.setLoop(true);
  audio_ = &a;
  created_ = true;
}

void FireEvil::start() {
  if (GameManager* gm = GameManager::Instance.get()) gm->AddListener(this);
  restartSound();
}

void FireEvil::restartSound() {
  if (AudioSource* a = audio_.get()) {
    a->setVolume(GlobalValue::isSound ? 0.85f : 0.0f);
    a->play();
  }
}

void FireEvil::onEnable() {
  if (!created_) return;
  // Each activation is a fresh sweep, even one that came without a respawn.
  isMovingBack = false;
  speed = std::fabs(speed);
  restartSound();
}

void FireEvil::update() {
  if (isStop) return;
  const Vec2 axis = transform().right() * (_direction * (speed >= 0 ? 1.0f : -1.0f));
  Vec3 p = transform().position();
  p += Vec3{axis.x, axis.y, 0} * (std::fabs(speed) * time().deltaTime);
  transform().setPosition(p);
  if (!isMovingBack) {
    if (AudioSource* a = audio_.get()) a->setVolume(GlobalValue::isSound ? 0.85f : 0.0f);
    if (!endPoint) return;
    const Vec3 d = endPos - p;
    if (d.x * axis.x + d.y * axis.y < kTurnWindow) {
      transform().setPosition(endPos);
      speed = -speed;
      if (AudioSource* a = audio_.get()) a->stop();
      isMovingBack = true;
    }
    return;
  }
  const Vec3 d = originalPos - p;
  if (d.x * axis.x + d.y * axis.y < kTurnWindow) {
    transform().setPosition(originalPos);
    gameObject().setActive(false);
  }
}

void FireEvil::onTriggerStay(Collider2D& other) {
  Player* hero = other.gameObject().getComponent<Player>();
  if (!hero) return;
  if (hero->GodMode || HeroShielded()) {
    const float away = hero->transform().position().x > transform().position().x ? 1.0f : -1.0f;
    hero->transform().translate(Vec2{away * std::fabs(speed) * time().deltaTime, 0});
    return;
  }
  hero->TakeDamage(kKillDamage, Vec2{}, &gameObject(), hero->transform().position());
}

void FireEvil::TakeDamage(float, Vec2, GameObject*, Vec3) {
  if (canBeKill) gameObject().setActive(false);
}

void FireEvil::IOnRespawn() {
  log::info("RRR");
  if (!gameObject().alive()) return;
  transform().setPosition(originalPos);
  gameObject().setActive(false);
  isMovingBack = false;
  speed = std::fabs(speed);
  restartSound();
}

// ---- FlameFire ----

void FlameFire::onEnable() {
  stopAllSequences();
  anim = getComponent<Animator>();
  if (Animator* a = anim.get()) a->setEnabled(true);
  // Begun from the next update: a sequence started inside a reactivation in the frame of the
  // deactivation does not survive it.
  cycleDue_ = true;
}

void FlameFire::update() {
  if (!cycleDue_) return;
  cycleDue_ = false;
  startSequence(Cycle());
}

Sequence FlameFire::Cycle() {
  for (;;) {
    co_await seconds(fireRate);
    Fire();
  }
}

void FlameFire::Fire() {
  if (Animator* a = anim.get()) a->setTrigger("fire");
  isFiring = true;
}

void FlameFire::Stopped() { isFiring = false; }

void FlameFire::onTriggerStay(Collider2D& other) {
  if (!isFiring) return;
  Player* hero = other.gameObject().getComponent<Player>();
  if (!hero) return;
  hero->TakeDamage(damageToPlayer, Vec2{5, 5}, &gameObject(), other.transform().position());
  isFiring = false;
}

void FlameFire::onDisable() {
  cycleDue_ = false;
  if (Animator* a = anim.get()) a->setEnabled(false);
  stopAllSequences();
}

}  // namespace fq
