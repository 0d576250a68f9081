/*
 * Sets isChasing on the linked enemy when the hero enters the trigger.
 */
#include "game/enemies/bird_detect_player_helper.h"

#include "engine/physics/colliders.h"
#include "game/enemies/enemy_grounded.h"
#include "game/enemies/enemy_support.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(BirdDetectPlayerHelper) { b.field("bird", &BirdDetectPlayerHelper::bird); }

void BirdDetectPlayerHelper::onTriggerEnter(Collider2D& other) {
  const Player* hero = other.gameObject().getComponent<Player>();
  // The conditions are tested at entry only, so a hero hidden at that moment must leave and enter
  // again to set off this zone.
  if (!hero || enemies::IsHidden(hero->gameObject())) return;
  EnemyGrounded* e = bird.get();
  if (e && !e->isDead && e->isAllowChasingPlayer) e->isChasing = true;
}

}  // namespace fq
