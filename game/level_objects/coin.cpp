/*
 * Pays out points and coins through the game manager on the first touch, then hides the object
 * instead of destroying it, so that the respawn call can bring it back. Without a manager the coin
 * is still used up, but pays nothing.
 */
#include "game/level_objects/coin.h"

#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/level_objects/pickup_common.h"

namespace fq {

FQ_REGISTER(Coin) {
  b.field("coinToAdd", &Coin::coinToAdd);
  b.field("pointToAdd", &Coin::pointToAdd);
  b.field("Effect", &Coin::Effect);
  b.field("isRespawnCheckPoint", &Coin::isRespawnCheckPoint);
  b.field("sound", &Coin::sound);
  b.field("soundVolume", &Coin::soundVolume);
}

void Coin::OnTrigger() {
  if (isWorked) return;
  isWorked = true;
  SoundManager::PlaySfx(sound, soundVolume);
  if (GameManager* gm = GameManager::Instance.get()) {
    gm->AddPoint(pointToAdd, transform());
    gm->AddCoin(coinToAdd, transform());
  }
  pickup::spawnEffect(*this, Effect, true);
  gameObject().setActive(false);
}

void Coin::OnPlayerRespawnInThisCheckPoint(CheckPoint*, Player*) {
  // When the option is off, the coin stays inactive with isWorked still set.
  if (!isRespawnCheckPoint) return;
  gameObject().setActive(true);
  isWorked = false;
}

}  // namespace fq
