/*
 * Adds the amount to the saved lives or grenades at the hero's first contact and deactivates the
 * object. It doesn't listen for respawns, so nothing here makes it collectable again.
 */
#include "game/level_objects/item_collection.h"

#include "game/flow/sound_manager.h"
#include "game/level_objects/pickup_common.h"
#include "game/persistence/global_value.h"

namespace fq {

FQ_REGISTER(ItemCollection) {
  b.field("item", &ItemCollection::item);
  b.field("amount", &ItemCollection::amount);
  b.field("Effect", &ItemCollection::Effect);
  b.field("sound", &ItemCollection::sound);
}

void ItemCollection::onTriggerEnter(Collider2D& other) {
  if (isCollected || !pickup::heroOf(other)) return;
  isCollected = true;
  SoundManager::PlaySfx(sound, 1.0f);
  // Each count is read, increased and stored: 3 with amount 2 becomes 5.
  switch (item) {
    case ItemType::Live:
      GlobalValue::SavedLives(GlobalValue::SavedLives() + amount);
      break;
    case ItemType::Bomb:
      GlobalValue::grenade(GlobalValue::grenade() + amount);
      break;
  }
  pickup::spawnEffect(*this, Effect, true);
  gameObject().setActive(false);
}

}  // namespace fq
