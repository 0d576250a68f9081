/*
 * Runs a single leap per fish: the detector calls Attack, which turns the fish and starts a
 * delayed sequence that frees the body and pushes it. Touching a "Player" collider during the
 * leap, or damage at any time, ends in the same death routine. The stop-moving freeze shares
 * isStop, isAttack and heldVelocity_ with the sequence, so a leap that comes due while frozen is
 * launched when the freeze ends.
 */
#include "game/enemies/monster_fish_jump.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "game/enemies/enemy_support.h"
#include "game/flow/sound_manager.h"
#include "game/persistence/global_value.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(MonsterFishJump) {
  b.field("jumpForce", &MonsterFishJump::jumpForce);
  b.field("rotate", &MonsterFishJump::rotate);
  b.field("delayAttack", &MonsterFishJump::delayAttack);
  b.field("soundAttack", &MonsterFishJump::soundAttack);
  b.field("soundDead", &MonsterFishJump::soundDead);
  b.field("deadFx", &MonsterFishJump::deadFx);
  b.field("scoreRewarded", &MonsterFishJump::scoreRewarded);
  b.field("dropBonusItem", &MonsterFishJump::dropBonusItem);
  b.field("dropItem", &MonsterFishJump::dropItem);
  b.method("Attack", &MonsterFishJump::Attack);
}

FQ_REGISTER(MonsterFishDetect) { b.field("monster", &MonsterFishDetect::monster); }

void MonsterFishJump::awake() { body_ = getComponent<Rigidbody2D>(); }

void MonsterFishJump::Attack() {
  // attacked_ stays set after the first call, so a second one can neither turn the fish again nor
  // start another leap.
  if (attacked_ || isDead || !gameObject().activeInHierarchy()) return;
  attacked_ = true;
  transform().rotate(-rotate);
  startSequence(Leap());
  // The removal clock starts here and not at the leap: with delayAttack 0.35, about 4.65 of the 5
  // seconds are left for the flight.
  world().destroy(&gameObject(), kLifeAfterAttack);
}

Sequence MonsterFishJump::Leap() {
  co_await seconds(delayAttack);
  SoundManager::PlaySfx(soundAttack);
  // Set before the isStop test, because IOnStopMovingOff reads it to learn that a leap is owed.
  isAttack = true;
  if (isStop) co_return;  // the freeze's end lets it go
  if (Rigidbody2D* b = body_.get()) {
    b->setKinematic(false);
    b->addRelativeForce(Vec2{-jumpForce, 0});
  }
}

void MonsterFishJump::onTriggerEnter(Collider2D& other) {
  if (!isAttack || isDead || other.gameObject().tag() != "Player") return;
  GameObject& hit = other.gameObject();
  Die();
  // The product is the speed a unit mass gains from this force in one fixed step: with a 0.02 s
  // step, 300 * 0.02 = 6 upward.
  if (Player* hero = hit.getComponentInParent<Player>()) {
    // The hero moves itself, it has no body to push: the bounce is its own velocity.
    hero->velocity = Vec3{0, kBounceForce * time().fixedDeltaTime, 0};
  } else if (Rigidbody2D* b = hit.getComponent<Rigidbody2D>()) {
    // The old velocity is cleared first, so the bounce does not depend on how fast the body was
    // falling.
    b->setVelocity(Vec2{});
    b->addForce(Vec2{0, kBounceForce});
  }
}

void MonsterFishJump::TakeDamage(float, Vec2, GameObject*, Vec3) { Die(); }

void MonsterFishJump::Die() {
  if (isDead) return;
  isDead = true;
  SoundManager::PlaySfx(soundDead);
  GlobalValue::SavedPoints(GlobalValue::SavedPoints() + scoreRewarded);
  const Vec3 p = transform().position();
  enemies::SpawnFx(world(), deadFx, p, 0);
  if (dropBonusItem) enemies::SpawnAt(world(), dropItem, p + Vec3{0, 0.5f, 0}, 0);
  enemies::SetCollidersEnabled(gameObject(), false);
  gameObject().setActive(false);  // hidden; its timed removal still comes
}

void MonsterFishJump::IOnStopMovingOn() {
  log::info("IOnStopMovingOn");
  isStop = true;
  if (Rigidbody2D* b = body_.get()) {
    // Zero doubles as the mark for "not leaping yet", which IOnStopMovingOff tests to choose
    // between restoring the velocity and giving the first push.
    heldVelocity_ = b->isKinematic() ? Vec2{} : b->velocity();
    b->setVelocity(Vec2{});
    b->setKinematic(true);
  }
}

void MonsterFishJump::IOnStopMovingOff() {
  isStop = false;
  // A fish still waiting stays kinematic; if its delay is running, Leap frees the body itself once
  // the delay ends.
  if (!isAttack) return;
  if (Rigidbody2D* b = body_.get()) {
    const bool leapStarted = heldVelocity_ != Vec2{};
    b->setKinematic(false);
    if (leapStarted)
      b->setVelocity(heldVelocity_);
    else
      b->addRelativeForce(Vec2{-jumpForce, 0});  // the leap came due during the freeze
  }
}

void MonsterFishDetect::onTriggerEnter(Collider2D& other) {
  const Player* hero = other.gameObject().getComponent<Player>();
  // A hidden hero leaves the detector in place, so it can still fire on a later entry.
  if (!hero || enemies::IsHidden(hero->gameObject())) return;
  if (MonsterFishJump* m = monster.get()) m->Attack();
  world().destroy(&gameObject());
}

}  // namespace fq
