#include "game/enemies/fish_ai.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "game/enemies/enemy_support.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"

namespace fq {

FQ_REGISTER(MonsterFish) {
  b.field("Attackdirection", &MonsterFish::Attackdirection);
  b.field("AttackForce", &MonsterFish::AttackForce);
  b.field("delayAttack", &MonsterFish::delayAttack);
  b.field("soundAttack", &MonsterFish::soundAttack);
  b.field("soundDead", &MonsterFish::soundDead);
  b.field("deadFx", &MonsterFish::deadFx);
  b.field("scoreRewarded", &MonsterFish::scoreRewarded);
  b.method("Attack", &MonsterFish::Attack);
}

FQ_REGISTER(FishAI) {
  b.field("DestroyEffect", &FishAI::DestroyEffect);
  b.field("deadSound", &FishAI::deadSound);
  b.field("deadSoundVolume", &FishAI::deadSoundVolume);
}

float MonsterFish::LungeRotation(Vec2 d) {
  const float len = d.length();
  if (len <= 0) return 0;
  const float c = std::clamp(-d.x / len, -1.0f, 1.0f);  // cosine against (-1, 0)
  return -std::acos(c) * 180.0f / 3.14159265f;
}

void MonsterFish::awake() {
  rig = getComponent<Rigidbody2D>();
  oldPosition = transform().position();
  rotation = LungeRotation(Attackdirection);
}

void MonsterFish::Attack() {
  if (isDead || !gameObject().activeInHierarchy()) return;
  transform().rotate(rotation);
  startSequence(Lunge());
}

Sequence MonsterFish::Lunge() {
  co_await seconds(delayAttack);
  SoundManager::PlaySfx(soundAttack);
  if (Rigidbody2D* b = rig.get()) {
    b->setKinematic(false);
    b->addRelativeForce(Vec2{-AttackForce, 0});
  }
}

void MonsterFish::TakeDamage(float, Vec2, GameObject*, Vec3) {
  if (isDead) return;
  isDead = true;
  SoundManager::PlaySfx(soundDead);
  if (GameManager* gm = GameManager::Instance.get()) gm->AddPoint(scoreRewarded, transform());
  enemies::SpawnFx(world(), deadFx, transform().position(), 0);
  stopAllSequences();
  if (Rigidbody2D* b = rig.get()) {
    b->setVelocity(Vec2{});
    b->setKinematic(true);
  }
  enemies::SetCollidersEnabled(gameObject(), false);
}

void MonsterFish::OnPlayerRespawnInThisCheckPoint(CheckPoint*, Player*) {
  isDead = false;
  stopAllSequences();
  transform().setPosition(oldPosition);
  transform().setRotation(0);
  gameObject().setActive(true);
  if (Rigidbody2D* b = rig.get()) {
    b->setVelocity(Vec2{});
    b->setKinematic(true);
  }
  enemies::SetCollidersEnabled(gameObject(), true);
}

void FishAI::TakeDamage(float, Vec2, GameObject*, Vec3) {
  if (!gameObject().activeSelf()) return;
  enemies::SpawnFx(world(), DestroyEffect, transform().position(), transform().rotation());
  SoundManager::PlaySfx(deadSound, deadSoundVolume);
  gameObject().setActive(false);
}

void FishAI::OnPlayerRespawnInThisCheckPoint(CheckPoint*, Player*) {
  transform().setPosition(_oldPosition);
  gameObject().setActive(true);
}

}  // namespace fq
