/*
 * Runs the whole pick-up on the first collider that heroOf() accepts and sets taken_ before
 * anything else, so sound, effect, key flag and queued destruction happen once.
 */
#include "game/level_objects/key_item.h"

#include "engine/core/world.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/level_objects/pickup_common.h"

namespace fq {

FQ_REGISTER(KeyItem) {
  b.field("Effect", &KeyItem::Effect);
  b.field("sound", &KeyItem::sound);
  b.field("soundVolume", &KeyItem::soundVolume);
}

void KeyItem::onTriggerEnter(Collider2D& other) {
  if (taken_ || !pickup::heroOf(other)) return;
  taken_ = true;
  SoundManager::PlaySfx(sound, soundVolume);
  pickup::spawnEffect(*this, Effect, true);
  if (GameManager* gm = GameManager::Instance.get()) gm->isHasKey = true;
  world().destroy(&gameObject());
}

}  // namespace fq
