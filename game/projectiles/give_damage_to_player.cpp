/*
 * Handles one contact as a chain of early returns: each test drops a case in which the hero is
 * spared, and what passes is stamped in nextDamage, pushed and then hurt. The object can leave in
 * two ways, by a delayed Remove after it hurt the hero or by an immediate one when something hits
 * it. Both end in the pool helper's Release. ContactPush keeps no state, so GiveDamageToPlayerX
 * uses it too.
 */
#include "game/projectiles/give_damage_to_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/layers.h"
#include "game/core/spawn_system_helper.h"
#include "game/player/player.h"
#include "game/projectiles/fx_auto_remove.h"

namespace fq {

FQ_REGISTER(GiveDamageToPlayer) {
  b.field("isDestroyWhenHitPlayer", &GiveDamageToPlayer::isDestroyWhenHitPlayer);
  b.field("DestroyFx", &GiveDamageToPlayer::DestroyFx);
  b.field("DamageToPlayer", &GiveDamageToPlayer::DamageToPlayer);
  b.field("rateDamage", &GiveDamageToPlayer::rateDamage);
  b.field("canBeHitByOther", &GiveDamageToPlayer::canBeHitByOther);
}

// The hero's own speed sets the strength, held to 10..15 along x and 5..maxY along y. Equal x
// counts as standing to the right. With velocity (3, -20), maxY 9 and the hero on the left, the
// push is (-10, 9).
Vec2 GiveDamageToPlayer::ContactPush(Vec2 heroPos, Vec2 heroVelocity, Vec2 from, float maxY) {
  const float x = std::clamp(std::fabs(heroVelocity.x), 10.0f, 15.0f) * (heroPos.x >= from.x ? 1.0f : -1.0f);
  const float y = -sign(heroVelocity.y) * std::clamp(std::fabs(heroVelocity.y), 5.0f, maxY);
  return {x, y};
}

void GiveDamageToPlayer::onTriggerEnter(Collider2D& other) {
  if (!gameObject().alive() || gameObject().destroying()) return;
  Player* hero = other.gameObject().getComponent<Player>();
  if (!hero || !hero->isPlaying || hero->GodMode) return;
  GameObject& heroObj = hero->gameObject();
  if (heroObj.layer() == LayerMask::nameToLayer("HidingZone")) return;
  const Vec2 heroPos = heroObj.transform().position2();
  const Vec2 ownPos = transform().position2();
  // Tested before the timer is stamped, so a hero coming from above does not use up the damage
  // interval.
  if (getComponent<CanBeJumpOn>() && heroPos.y > ownPos.y) return;
  const double now = time().time;
  // nextDamage holds the time of the last accepted contact, not of the next one. With rateDamage
  // 0.2 and a contact at 5.0, others are dropped until 5.2. The start value of -1e9 lets the first
  // one through.
  if (now < nextDamage + rateDamage) return;
  nextDamage = now;
  if (DamageToPlayer == 0) return;
  // TakeDamage below is given a zero force, so this call carries the push.
  hero->SetForce(ContactPush(heroPos, hero->velocity.xy(), ownPos, 9));
  hero->TakeDamage(float(DamageToPlayer), Vec2{}, &gameObject(), heroObj.transform().position());
  if (isDestroyWhenHitPlayer) {
    SpawnEffect(world(), DestroyFx, transform().position());
    // The object stays for another 0.1 seconds. A further hit in that time must not queue a second
    // removal.
    if (!isInvoking(&GiveDamageToPlayer::Remove)) invoke(&GiveDamageToPlayer::Remove, 0.1);
  }
}

void GiveDamageToPlayer::Remove() { SpawnSystemHelper::Release(gameObject()); }

// The amount is ignored: a single hit removes the object, even one of zero damage, and DestroyFx
// is not spawned.
void GiveDamageToPlayer::TakeDamage(float, Vec2, GameObject*, Vec3) {
  if (canBeHitByOther) Remove();
}

}  // namespace fq
