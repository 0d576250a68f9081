/*
 * Turns incoming damage into a single break: TakeDamage lowers health and, at zero or below, plays
 * the break sound, runs DoExplosion when makeDamageToOther is set and then calls Destroy. The
 * explosion calls TakeDamage on its neighbours directly, so one breaking object can set off others
 * within the same call.
 */
#include "game/level_objects/destroyable.h"

#include <algorithm>
#include <array>

#include "engine/core/world.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "game/flow/sound_manager.h"
#include "game/level_objects/pickup_common.h"

namespace fq {

FQ_REGISTER(Destroyable) {
  b.field("health", &Destroyable::health);
  b.field("soundHit", &Destroyable::soundHit);
  b.field("soundDestroy", &Destroyable::soundDestroy);
  b.field("DestroyFX", &Destroyable::DestroyFX);
  b.field("makeDamageToOther", &Destroyable::makeDamageToOther);
  b.field("collisionLayer", &Destroyable::collisionLayer);
  b.field("makeDamage", &Destroyable::makeDamage);
  b.field("radius", &Destroyable::radius);
  b.field("multiDamage", &Destroyable::multiDamage);
  b.method("Destroy", &Destroyable::Destroy);
  b.method("DoExplosion", &Destroyable::DoExplosion);
}

void Destroyable::TakeDamage(float damage, Vec2, GameObject*, Vec3) {
  if (explosioned) return;
  health -= damage;
  if (health <= 0) {
    // Set before DoExplosion, because a neighbour that explodes in turn may damage this object
    // again while the call is still running; the check at the top then ends the loop.
    explosioned = true;
    SoundManager::PlaySfx(soundDestroy);
    if (makeDamageToOther) DoExplosion();
    Destroy();
  } else {
    SoundManager::PlaySfx(soundHit);
  }
}

void Destroyable::DoExplosion() {
  const PhysicsWorld* pw = PhysicsWorld::of(world());
  if (!pw) return;
  constexpr size_t kMax = 32;
  std::array<OverlapHit, kMax> hits;
  std::array<const GameObject*, kMax> done{};
  size_t doneCount = 0;
  const Vec3 at = transform().position();
  const int n = pw->overlapCircleAll(at.xy(), radius, collisionLayer, hits);
  for (int i = 0; i < n; ++i) {
    GameObject* o = hits[static_cast<size_t>(i)].object;
    if (!o || o == &gameObject()) continue;
    // An object with several colliders in the circle is one target.
    if (std::find(done.begin(), done.begin() + static_cast<long>(doneCount), o) !=
        done.begin() + static_cast<long>(doneCount))
      continue;
    ICanTakeDamage* target = o->getComponent<ICanTakeDamage>();
    if (!target) continue;
    // Recorded once the object proves damageable, so scenery in the circle takes no slot.
    done[doneCount++] = o;
    target->TakeDamage(makeDamage, Vec2{}, &gameObject(), Vec3{at.x, at.y, 0});
    if (!multiDamage) break;
  }
}

void Destroyable::Destroy() {
  // The effect is spawned from this component, so it comes before the object is destroyed.
  pickup::spawnEffect(*this, DestroyFX, false);
  world().destroy(&gameObject());
}

}  // namespace fq
