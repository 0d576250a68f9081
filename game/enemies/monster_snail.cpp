/*
 * Builds a shell stage on EnemyAI's hit count: the hit that leaves one starts a timed sequence,
 * which restores the full count if it runs to its end. Death cancels that sequence, and respawn
 * clears the pose it may have left behind.
 */
#include "game/enemies/monster_snail.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/enemies/enemy_support.h"
#include "game/flow/sound_manager.h"
#include "game/player/controller2d.h"

namespace fq {

FQ_REGISTER(MonsterSnail) {
  b.field("anim", &MonsterSnail::anim);
  b.field("timeBackToAlive", &MonsterSnail::timeBackToAlive);
  b.field("dropBonusItem", &MonsterSnail::dropBonusItem);
  b.field("dropItem", &MonsterSnail::dropItem);
  b.field("makeDamage", &MonsterSnail::makeDamage);
  b.field("rateDamage", &MonsterSnail::rateDamage);
  b.field("destroyDelay", &MonsterSnail::destroyDelay);
}

void MonsterSnail::onCreate() {
  EnemyAI::onCreate();
  // Set after the base creation so that it wins over the configured type; the shell logic depends
  // on currentHitLeft.
  healthType = HealthType::HitToKill;
  if (!anim) anim = getComponent<Animator>();
}

void MonsterSnail::HitEvent() {
  EnemyAI::HitEvent();
  if (isDead || currentHitLeft != 1) return;
  if (Animator* a = anim.get()) a->setBool("hit", true);
  isPlaying = false;
  SoundManager::PlaySfx(hurtSound, hurtSoundVolume);
  enemies::SpawnFx(world(), HurtEffect, transform().position(), transform().rotation());
  if (gameObject().activeInHierarchy()) startSequence(Shell());
}

Sequence MonsterSnail::Shell() {
  isSocking = true;
  // The last second is kept for the shake: 3 gives 2 s still and 1 s shaking. Values below 1 wait
  // 0 here but still shake for a full second.
  co_await seconds(timeBackToAlive - 1 > 0 ? timeBackToAlive - 1 : 0);
  if (Animator* a = anim.get()) a->setTrigger("shake");
  co_await seconds(1);
  if (Animator* a = anim.get()) a->setBool("hit", false);
  isSocking = false;
  // With the full count back, the snail must be worn down to one hit again before it withdraws or
  // can be killed.
  currentHitLeft = maxHitToKill;
}

void MonsterSnail::Dead() {
  // Comes first, because a Shell still waiting would otherwise refill the hits and clear the "hit"
  // pose of a dead snail during destroyDelay.
  stopAllSequences();
  EnemyAI::Dead();
  velocity = Vec3{0, 5, 0};
  if (Controller2D* c = controller.get()) c->HandlePhysic = false;
  if (dropBonusItem) enemies::SpawnAt(world(), dropItem, transform().position() + Vec3{0, 0.5f, 0}, 0);
  world().destroy(&gameObject(), destroyDelay);
}

void MonsterSnail::OnRespawn() {
  // A Shell stopped by death never reached its own reset of this flag.
  if (Animator* a = anim.get()) a->setBool("hit", false);
  if (Controller2D* c = controller.get()) c->HandlePhysic = true;
}

void MonsterSnail::IOnStopMovingOn() {
  log::info("IOnStopMovingOn");
  if (Animator* a = anim.get()) a->setEnabled(false);
  isStop = true;
}

void MonsterSnail::IOnStopMovingOff() {
  if (Animator* a = anim.get()) a->setEnabled(true);
  isStop = false;
}

void MonsterSnail::ContactStay(Collider2D& other) {
  if (isDead) return;
  ContactDamageToPlayer(gameObject(), other, makeDamage, rateDamage, nextDamage, true);
}

}  // namespace fq
