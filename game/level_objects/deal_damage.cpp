/*
 * Deals damage in three ways: a single box query at start, a timed zone for the hero, and plain
 * contact. Each looks up ICanTakeDamage on the object it found and skips those without it. The
 * zone's enter, stay and exit calls share allowMakeDamage, which a hit lowers and either a timer
 * or leaving raises again.
 */
#include "game/level_objects/deal_damage.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "game/level_objects/kit_common.h"
#include "game/player/player.h"
#include "game/projectiles/projectile.h"

namespace fq {

FQ_REGISTER(DealDamage) {
  b.field("attackZone", &DealDamage::attackZone);
  b.field("CollisionMask", &DealDamage::CollisionMask);
  b.field("dealDamage", &DealDamage::dealDamage);
  b.field("pushObject", &DealDamage::pushObject);
  b.field("multiDamage", &DealDamage::multiDamage);
}

FQ_REGISTER(DealDamageZone) {
  b.field("damageGoOn", &DealDamageZone::damageGoOn);
  b.field("dealDamage", &DealDamageZone::dealDamage);
  b.field("damageRate", &DealDamageZone::damageRate);
  b.method("AllowDamage", &DealDamageZone::AllowDamage);
}

FQ_REGISTER(GiveDamage) {
  b.field("Damage", &GiveDamage::Damage);
  b.field("damageOnce", &GiveDamage::damageOnce);
}

void DealDamage::start() {
  const PhysicsWorld* pw = PhysicsWorld::of(world());
  if (!pw) return;
  std::array<OverlapHit, 32> hits;
  const int n = pw->overlapBoxAll(transform().position2(), attackZone, 0, CollisionMask, hits);
  for (int i = 0; i < n; ++i) {
    GameObject* o = hits[static_cast<size_t>(i)].object;
    if (!o) continue;
    log::info("{}", o->name());
    ICanTakeDamage* target = o->getComponent<ICanTakeDamage>();
    if (!target) continue;
    if (const Projectile* shot = o->getComponent<Projectile>(); shot && shot->Owner() == &gameObject()) continue;
    const Vec3 p = o->transform().position();
    // The hero is named as the instigator, not this blast, so targets see the damage as the
    // hero's.
    target->TakeDamage(dealDamage, pushObject, kit::heroObject(), Vec3{p.x, p.y, 0});
    // Reached only after a real hit, so skipped objects do not use up the single target.
    if (!multiDamage) break;
  }
}

void DealDamageZone::hurt(Collider2D& other) {
  if (dealDamage == 0 || !allowMakeDamage) return;
  GameObject& o = other.gameObject();
  if (&o != kit::heroObject()) return;
  ICanTakeDamage* target = o.getComponent<ICanTakeDamage>();
  if (!target) return;
  // Lowering the flag makes the following stay calls return early. With damageRate 2, a hit at 0 s
  // allows the next from 2 s on; without damageGoOn nothing raises it until the hero leaves.
  allowMakeDamage = false;
  target->TakeDamage(dealDamage, Vec2{}, &gameObject(), o.transform().position());
  if (damageGoOn) invoke(&DealDamageZone::AllowDamage, damageRate);
}

void DealDamageZone::onTriggerExit(Collider2D& other) {
  if (dealDamage == 0 || &other.gameObject() != kit::heroObject()) return;
  // A pending timer must not survive the exit. Hit at 0 s, out at 1 s and back at 1.5 s, the hero
  // would otherwise be hurt again at 2 s, only half a second after the re-entry hit.
  cancelInvoke(&DealDamageZone::AllowDamage);
  allowMakeDamage = true;
}

void GiveDamage::hurt(Collider2D& other) {
  GameObject& o = other.gameObject();
  if (getComponent<CanBeJumpOn>()) {
    const Player* p = kit::hero();
    const Controller2D* c = p ? p->controller.get() : nullptr;
    // Being higher is not enough to be spared: the hero's controller must also report this object
    // as its closest hit.
    if (c && transform().position().y < p->transform().position().y && c->closestHit().object == &gameObject()) return;
  }
  ICanTakeDamage* target = o.getComponent<ICanTakeDamage>();
  if (!target) return;
  target->TakeDamage(static_cast<float>(Damage), Vec2{5, 5}, &gameObject(), o.transform().position());
}

}  // namespace fq
