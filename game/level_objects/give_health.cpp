/*
 * Waits for a collider that belongs to the hero, heals through the hero itself and uses the game
 * manager only for the floating text, so healing works without a manager.
 */
#include "game/level_objects/give_health.h"

#include <fmt/format.h>

#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/level_objects/pickup_common.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(GiveHealth) {
  b.field("healthToGive", &GiveHealth::healthToGive);
  b.field("Effect", &GiveHealth::Effect);
  b.field("isRespawnCheckPoint", &GiveHealth::isRespawnCheckPoint);
  b.field("soundEffect", &GiveHealth::soundEffect);
  b.field("soundEffectVolume", &GiveHealth::soundEffectVolume);
}

void GiveHealth::onTriggerEnter(Collider2D& other) {
  if (isCollected) return;
  Player* hero = pickup::heroOf(other);
  // Other colliders leave before the flag is set, so they can't use up the heart.
  if (!hero) return;
  isCollected = true;
  hero->GiveHealth(healthToGive, &gameObject());
  // The text shows the configured amount, such as "+2" for healthToGive 2, not a measured change
  // in health.
  if (GameManager* gm = GameManager::Instance.get())
    gm->ShowFloatingText(fmt::format("+{}", healthToGive), transform().position(), Color{1, 0, 0, 1});
  pickup::spawnEffect(*this, Effect, false);
  SoundManager::PlaySfx(soundEffect, soundEffectVolume);
  gameObject().setActive(false);
}

void GiveHealth::OnPlayerRespawnInThisCheckPoint(CheckPoint*, Player*) {
  if (!isRespawnCheckPoint) return;
  gameObject().setActive(true);
  isCollected = false;
}

}  // namespace fq
