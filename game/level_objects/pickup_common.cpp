/*
 * Lets pick-ups treat a missing effect or a non-hero collider as an ordinary case: the first
 * spawns nothing, the second gives null.
 */
#include "game/level_objects/pickup_common.h"

#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "game/player/player.h"

namespace fq::pickup {

void spawnEffect(const Component& at, const TemplateRef& effect, bool keepRotation) {
  if (effect.empty()) return;
  SpawnParams sp;
  sp.position = at.transform().position();
  sp.rotation = keepRotation ? at.transform().rotation() : 0.0f;
  at.world().instantiate(effect.name, sp);
}

Player* heroOf(const Collider2D& other) { return other.gameObject().getComponent<Player>(); }

}  // namespace fq::pickup
