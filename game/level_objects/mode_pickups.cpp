/*
 * Handles pick-ups that change the hero's mode, and the bar that shows the hero's health. The
 * pick-ups share one pattern: ignore the contact if already taken or not the hero's, grant the
 * effect, play the sound, then deactivate the object. The bar follows the manager's current hero
 * and rescales its fill object when the ratio changes.
 */
#include "game/level_objects/mode_pickups.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/input/black_screen_ui.h"
#include "game/level_objects/pickup_common.h"
#include "game/persistence/global_value.h"
#include "game/player/player.h"
#include "game/player/shield.h"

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

FQ_REGISTER(GodItemProp) {
  b.field("useImmediately", &GodItemProp::useImmediately);
  b.field("numberAddIfNoUseImmediately", &GodItemProp::numberAddIfNoUseImmediately);
  b.field("type", &GodItemProp::godType);
  b.field("damage", &GodItemProp::damage);
  b.field("timeUse", &GodItemProp::timeUse);
  b.field("sound", &GodItemProp::sound);
}

FQ_REGISTER(HealthBar) {
  b.field("forceGroundSprite", &HealthBar::forceGroundSprite);
  b.field("player", &HealthBar::player);
}

void GodItemProp::onTriggerEnter(Collider2D& other) {
  // Deactivation marks the item as taken, so a further contact delivered after it cannot grant the
  // effect twice.
  if (!gameObject().activeSelf()) return;
  Player* hero = pickup::heroOf(other);
  if (!hero) return;
  if (useImmediately) {
    const GameManager* gm = GameManager::Instance.get();
    const bool shieldUp = (gm && gm->isUsingShield) || Shield::Instance.get();
    // Refused while the hero is using actions with god mode or a shield already up. The item stays
    // active, so a later contact can still take it.
    if (hero->isUsingActions() && (hero->GodMode || shieldUp)) return;
    hero->InitGodmode(godType, timeUse, damage);
    if (BlackScreenUI* b = BlackScreenUI::instance.get()) b->Flash(Color{1, 1, 1, 1});
  } else {
    // Adds to the stored count: with 2 in store and the default of 3, the new count is 5.
    GlobalValue::storeGod(GlobalValue::storeGod() + numberAddIfNoUseImmediately);
  }
  SoundManager::PlaySfx(sound, 0.5f);
  gameObject().setActive(false);
}

void HealthBar::start() {
  // A hero set in level data is kept here, but update() replaces it once the manager holds a
  // different one.
  if (!player)
    if (const GameManager* gm = GameManager::Instance.get()) player = gm->Player;
}

void HealthBar::update() {
  const GameManager* gm = GameManager::Instance.get();
  // The level's hero, after a respawn too.
  if (gm && gm->Player && gm->Player.get() != player.get()) player = gm->Player;
  const Player* p = player.get();
  GameObject* fill = forceGroundSprite.get();
  // A maxHealth of zero or less is skipped because it is the divisor below.
  if (!p || !fill || p->maxHealth <= 0) return;
  // Health 30 of 120 gives 0.25, a quarter of the full width. The clamp keeps the bar from turning
  // negative or growing past full size.
  const float f = std::clamp(static_cast<float>(p->Health()) / static_cast<float>(p->maxHealth), 0.0f, 1.0f);
  const Vec3 s = fill->transform().localScale();
  // The transform is written only on a change, so a steady health value costs no update.
  if (s.x != f || s.y != 1) fill->transform().setLocalScale(Vec3{f, 1, 1});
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
