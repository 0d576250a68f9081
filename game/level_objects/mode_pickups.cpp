#include "game/level_objects/mode_pickups.h"

#include "engine/core/game_object.h"
#include "game/flow/sound_manager.h"
#include "game/level_objects/pickup_common.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(JetpackItem) {
  b.field("Effect", &JetpackItem::Effect);
  b.field("sound", &JetpackItem::sound);
  b.field("soundVolume", &JetpackItem::soundVolume);
}

FQ_REGISTER(MagnetItem) {
  b.field("magnetTimer", &MagnetItem::magnetTimer);
  b.field("Effect", &MagnetItem::Effect);
  b.field("sound", &MagnetItem::sound);
  b.field("soundVolume", &MagnetItem::soundVolume);
}

void JetpackItem::onTriggerEnter(Collider2D& other) {
  if (!gameObject().activeSelf()) return;
  Player* hero = pickup::heroOf(other);
  if (!hero) return;
  SoundManager::PlaySfx(sound, soundVolume);
  hero->GiveJetpack();
  pickup::spawnEffect(*this, Effect, false);
  gameObject().setActive(false);
}

void MagnetItem::onTriggerEnter(Collider2D& other) {
  if (!gameObject().activeSelf()) return;
  Player* hero = pickup::heroOf(other);
  if (!hero) return;
  SoundManager::PlaySfx(sound, soundVolume);
  hero->ActiveMagnet(magnetTimer);
  pickup::spawnEffect(*this, Effect, false);
  gameObject().setActive(false);
}

}  // namespace fq
