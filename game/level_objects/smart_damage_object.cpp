/*
 * Deals damage to the hero on contact and takes damage through the same ICanTakeDamage interface.
 * The two directions are independent: canBeHit stops incoming hits but not the harm done on touch.
 * Health runs down in currentHealth until the object breaks.
 */
#include "game/level_objects/smart_damage_object.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "game/flow/sound_manager.h"
#include "game/level_objects/kit_common.h"

namespace fq {

FQ_REGISTER(SmartDamageObject) {
  b.field("damageType", &SmartDamageObject::damageType);
  b.field("damage", &SmartDamageObject::damage);
  b.field("canBeHit", &SmartDamageObject::canBeHit);
  b.field("HurtEffect", &SmartDamageObject::HurtEffect);
  b.field("DestroyEffect", &SmartDamageObject::DestroyEffect);
  b.field("health", &SmartDamageObject::health);
  b.field("hurtSound", &SmartDamageObject::hurtSound);
  b.field("deadSound", &SmartDamageObject::deadSound);
}

void SmartDamageObject::onTriggerEnter(Collider2D& other) {
  GameObject& o = other.gameObject();
  if (&o != kit::heroObject()) return;
  ICanTakeDamage* target = o.getComponent<ICanTakeDamage>();
  if (!target) return;
  // KILL ignores the damage field and passes the lethal amount instead.
  const float dealt = damageType == DamageType::KILL ? kLethalDamage : damage;
  target->TakeDamage(dealt, Vec2{}, &gameObject(), transform().position());
}

void SmartDamageObject::TakeDamage(float dealt, Vec2, GameObject*, Vec3) {
  if (!enabled() || isDead || !canBeHit) return;
  // NaN would never bring the health down to 0 and would poison it for later hits.
  if (!(dealt > 0)) return;
  // With health 50, a hit of 30 leaves 20 and plays the hurt effect; a second leaves -10 and
  // breaks the object.
  currentHealth -= dealt;
  const float rot = transform().rotation();
  if (currentHealth <= 0) {
    // Set before the destroy call so that another hit arriving before the object is gone cannot
    // break it twice.
    isDead = true;
    SoundManager::PlaySfx(deadSound);
    kit::spawn(world(), DestroyEffect, transform().position(), rot);
    world().destroy(&gameObject());
  } else {
    SoundManager::PlaySfx(hurtSound);
    kit::spawn(world(), HurtEffect, transform().position(), rot);
  }
}

}  // namespace fq
