/*
 * Gives its bullets through the game manager on the first touch, then goes inactive rather than
 * being destroyed, which lets the respawn call restore it. isWorked blocks repeated touches in
 * between.
 */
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
  if (GameManager* gm = GameManager::Instance.get()) gm->AddNormalBullet(bulletToAdd, transform());
  pickup::spawnEffect(*this, Effect, true);
  gameObject().setActive(false);
}

void GiveBullet::OnPlayerRespawnInThisCheckPoint(CheckPoint*, Player*) {
  // A box with the option off stays inactive and marked as collected, so it gives its bullets only
  // once.
  if (!isRespawnCheckPoint) return;
  gameObject().setActive(true);
  isWorked = false;
}

}  // namespace fq
