/*
 * Turns a trigger contact into a death or lethal damage. The contact only starts a sequence, which
 * waits for the frame's end and then picks one outcome from the flags: killAnything is looked at
 * first, then the hero's rules, then killEnemies. The hero dies through LevelManager or takes
 * damage; other objects are deactivated or damaged.
 */
#include "game/level_objects/kill_player_on_touch.h"

#include "engine/core/game_object.h"
#include "engine/physics/colliders.h"
#include "engine/physics/layers.h"
#include "game/flow/level_manager.h"
#include "game/level_objects/kit_common.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(KillPlayerOnTouch) {
  b.field("killEnemies", &KillPlayerOnTouch::killEnemies);
  b.field("killAnything", &KillPlayerOnTouch::killAnything);
  b.field("ignoreShield", &KillPlayerOnTouch::ignoreShield);
  b.field("thisIsKillZone", &KillPlayerOnTouch::thisIsKillZone);
}

namespace {
void killHero() {
  if (LevelManager* lm = LevelManager::Instance.get()) lm->KillPlayer();
}
}  // namespace

void KillPlayerOnTouch::onTriggerEnter(Collider2D& other) {
  if (!kit::playing()) return;
  // The object travels as a handle because it may be destroyed before the frame ends; Judge then
  // gets null and stops.
  startSequence(Judge(Handle<GameObject>(&other.gameObject()), kit::heroOf(other) != nullptr));
}

Sequence KillPlayerOnTouch::Judge(Handle<GameObject> other, bool isPlayer) {
  co_await endOfFrame();
  GameObject* o = other.get();
  if (!o || !kit::playing()) co_return;
  Player* hero = isPlayer ? o->getComponent<Player>() : nullptr;
  if (killAnything) {
    // Deactivating the hero would leave the level with nobody to respawn.
    if (hero)
      killHero();
    else
      o->setActive(false);
    co_return;
  }
  // This branch returns whatever the outcome, so killEnemies has no say over the hero.
  if (hero) {
    if (thisIsKillZone) {
      killHero();
    } else if (o->layer() != LayerMask::nameToLayer("HidingZone")) {
      if (ignoreShield)
        killHero();
      else if (hero->isPlaying)
        hero->TakeDamage(kLethalDamage, Vec2{}, &gameObject(), o->transform().position());
    }
    co_return;
  }
  if (!killEnemies) co_return;
  if (ICanTakeDamage* target = o->getComponent<ICanTakeDamage>())
    target->TakeDamage(kLethalDamage, Vec2{}, &gameObject(), o->transform().position());
}

}  // namespace fq
