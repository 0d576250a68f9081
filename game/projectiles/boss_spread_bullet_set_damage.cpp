/*
 * On awake, writes its own damage over the DamageToPlayer of each part found below it, so parts
 * added later keep their own value.
 */
#include "game/projectiles/boss_spread_bullet_set_damage.h"

#include <vector>

#include "engine/core/game_object.h"
#include "game/projectiles/give_damage_to_player.h"

namespace fq {

FQ_REGISTER(BossSpreadBulletSetDamage) { b.field("damage", &BossSpreadBulletSetDamage::damage); }

void BossSpreadBulletSetDamage::awake() {
  std::vector<GiveDamageToPlayer*> parts;
  gameObject().getComponentsInChildren(parts, true);
  for (GiveDamageToPlayer* g : parts) g->DamageToPlayer = damage;
}

}  // namespace fq
