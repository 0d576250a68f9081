/*
 * Turns damage dealt to the object into a bump of its Block, whatever the amount, once the
 * instigator proves to be the hero's or a grenade.
 */
#include "game/level_objects/block_struck.h"

#include "engine/core/game_object.h"
#include "game/level_objects/block.h"
#include "game/player/grenade.h"
#include "game/player/player.h"
#include "game/projectiles/projectile.h"

namespace fq {

FQ_REGISTER(BlockStruck) {}

void BlockStruck::start() { block_ = getComponent<Block>(); }

void BlockStruck::TakeDamage(float /*damage*/, Vec2 /*force*/, GameObject* instigator, Vec3 /*hitPoint*/) {
  if (!block_) block_ = getComponent<Block>();
  Block* block = block_.get();
  if (!block || !instigator) return;
  // A bullet is traced back to its shooter, so the Player test is made on who fired it.
  const GameObject* shooter = Projectile::ShooterOf(instigator);
  const bool byHero = shooter && shooter->getComponent<Player>();
  if (!byHero && !instigator->getComponent<Grenade>()) return;
  block->BoxHit();
}

}  // namespace fq
