/*
 * Awards points for the first hero collider that enters, then deactivates the object until a
 * respawn restores it.
 */
#include "game/level_objects/item_add_point.h"

#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/level_objects/pickup_common.h"

namespace fq {

FQ_REGISTER(ItemAddPoint) {
  b.field("pointToAdd", &ItemAddPoint::pointToAdd);
  b.field("PointEffect", &ItemAddPoint::PointEffect);
  b.field("soundEffect", &ItemAddPoint::soundEffect);
  b.field("soundEffectVolume", &ItemAddPoint::soundEffectVolume);
}

void ItemAddPoint::onTriggerEnter(Collider2D& other) {
  // The flag is tested first and set only for the hero, so other colliders don't spend the gem.
  if (isCollected || !pickup::heroOf(other)) return;
  isCollected = true;
  if (GameManager* gm = GameManager::Instance.get()) gm->AddPoint(pointToAdd, transform());
  pickup::spawnEffect(*this, PointEffect, false);
  SoundManager::PlaySfx(soundEffect, soundEffectVolume);
  gameObject().setActive(false);
}

// Unconditional: the gem can be collected, and its points earned, again after each such respawn.
void ItemAddPoint::OnPlayerRespawnInThisCheckPoint(CheckPoint*, Player*) {
  gameObject().setActive(true);
  isCollected = false;
}

}  // namespace fq
