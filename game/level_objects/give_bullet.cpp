#include "game/level_objects/give_bullet.h"

#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/level_objects/pickup_common.h"
#include "game/persistence/global_value.h"

namespace fq {

FQ_REGISTER(GiveBullet) {
  b.field("bulletToAdd", &GiveBullet::bulletToAdd);
  b.field("Effect", &GiveBullet::Effect);
  b.field("isRespawnCheckPoint", &GiveBullet::isRespawnCheckPoint);
  b.field("sound", &GiveBullet::sound);
  b.field("soundVolume", &GiveBullet::soundVolume);
}

void GiveBullet::OnTrigger() {
  if (isWorked) return;
  isWorked = true;
  SoundManager::PlaySfx(sound, soundVolume);
  const int before = GlobalValue::normalBullet();
  if (GameManager* gm = GameManager::Instance.get()) gm->AddNormalBullet(bulletToAdd, transform());
  // The game manager's AddNormalBullet is meant to add to the persisted count; until it does, the
  // box adds them itself, so a collected box is never lost (and never counted twice once it does).
  if (GlobalValue::normalBullet() == before) GlobalValue::normalBullet(before + bulletToAdd);
  pickup::spawnEffect(*this, Effect, true);
  gameObject().setActive(false);
}

void GiveBullet::OnPlayerRespawnInThisCheckPoint(CheckPoint*, Player*) {
  if (!isRespawnCheckPoint) return;
  gameObject().setActive(true);
  isWorked = false;
}

}  // namespace fq
