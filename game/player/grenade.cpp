// Grenade: the explosion (once), its area damage and the burst when something shoots it.
#include "game/player/grenade.h"

#include <algorithm>
#include <array>

#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "game/core/level_camera.h"
#include "game/core/spawn_effect.h"
#include "game/core/spawn_system_helper.h"
#include "game/flow/sound_manager.h"

namespace fq {

FQ_REGISTER(Grenade) {
  b.field("soundDestroy", &Grenade::soundDestroy);
  b.field("DestroyFX", &Grenade::DestroyFX);
  b.field("collisionLayer", &Grenade::collisionLayer);
  b.field("makeDamage", &Grenade::makeDamage);
  b.field("radius", &Grenade::radius);
  b.field("shakeCamera", &Grenade::shakeCamera);
  b.method("DoExplosion", &Grenade::DoExplosion);
}

void Grenade::onTriggerEnter(Collider2D& other) {
  if (exploded_) return;
  // Only the touched object's layer counts here, so a plain wall on collisionLayer sets the
  // grenade off even though it cannot take damage.
  if (!collisionLayer.contains(other.gameObject().layer())) return;
  DoExplosion(kDefaultDamage);
}

// Records the targets with their hit points, then deals the damage in a second pass. Without a
// physics world nobody is hurt, but the burst still happens.
void Grenade::DoExplosion(float _forceDamage) {
  // Several trigger enters in one step, a shot and a nearby blast can all ask: one explosion.
  if (exploded_) return;
  // Set before any damage is dealt: a target that explodes in turn may hit this grenade, and the
  // guards then return at once.
  exploded_ = true;
  // The match is exact: 9999 becomes makeDamage, while 50 is used as given.
  const float damage = _forceDamage == kDefaultDamage ? makeDamage : _forceDamage;
  if (PhysicsWorld* physics = PhysicsWorld::of(world())) {
    const Vec2 centre = transform().position2();
    std::array<OverlapHit, 64> found{};
    const int n = physics->overlapCircleAll(centre, radius, collisionLayer, found);
    // Collected first: a target hurt here may remove or move other colliders.
    std::array<Handle<GameObject>, 64> targets{};
    std::array<Vec3, 64> points{};
    int count = 0;
    for (int i = 0; i < n; ++i) {
      GameObject* object = found[i].object;
      if (!object || object == &gameObject() || !object->getComponent<ICanTakeDamage>()) continue;
      const auto end = targets.begin() + count;
      if (std::find_if(targets.begin(), end, [object](const Handle<GameObject>& h) { return h.get() == object; }) !=
          end)
        continue;
      Vec2 hit = object->transform().position2();
      if (const Collider2D* c = found[i].collider) {
        const Rect r = c->bounds();
        // Clamping the centre to the box gives its nearest point: centre (0, 0) and a box spanning
        // x 2..4, y -1..1 give (2, 0).
        hit = Vec2{std::clamp(centre.x, r.x, r.x + r.w), std::clamp(centre.y, r.y, r.y + r.h)};
      }
      targets[count] = Handle<GameObject>(object);
      points[count] = Vec3{hit.x, hit.y, 0};
      ++count;
    }
    for (int i = 0; i < count; ++i) {
      GameObject* object = targets[i].get();
      // Damage to an earlier target may have destroyed this one; its handle then reads null.
      if (!object) continue;
      if (ICanTakeDamage* target = object->getComponent<ICanTakeDamage>())
        target->TakeDamage(damage, Vec2{}, &gameObject(), points[i]);
    }
  }
  burst();
}

// Any hit bursts the grenade, whatever its damage, even 0.
void Grenade::TakeDamage(float, Vec2, GameObject*, Vec3) {
  if (exploded_) return;
  exploded_ = true;
  burst();
}

void Grenade::onEnable() { exploded_ = false; }

void Grenade::burst() {
  SpawnEffect(world(), DestroyFX, transform().position());
  SoundManager::PlaySfx(soundDestroy);
  if (shakeCamera)
    if (LevelCamera* cam = LevelCamera::current.get()) cam->Shake();
  // A copy from the pool goes back to it; any other grenade is removed.
  SpawnSystemHelper::Release(gameObject());
}

}  // namespace fq
