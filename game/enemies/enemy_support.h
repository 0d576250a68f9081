#pragma once
// Small pieces the enemy classes share: spawning effects and shots, the block test, turning
// colliders off and on, and the hero's hiding test.
#include "engine/core/math.h"
#include "engine/core/templates.h"

namespace fq {
class GameObject;
class World;
}  // namespace fq

namespace fq::enemies {

// Spawns `what` at `position` with the z rotation `rotation`; nothing when unset or unknown.
GameObject* SpawnAt(World& world, const TemplateRef& what, Vec3 position, float rotation);
// An effect (hit spark, death puff): like SpawnAt, but an effect that ends by itself is reused from
// the pool's free lists when the scene has a pool.
GameObject* SpawnFx(World& world, const TemplateRef& what, Vec3 position, float rotation);
// The enemy shot: a copy of `projectile` at `muzzle`, no rotation, initialised with the owner, the
// direction, no initial velocity, no explosion and the projectile's own damage.
GameObject* FireShot(GameObject& owner, const TemplateRef& projectile, Vec3 muzzle, Vec2 direction);
// True when the instigator is a block bumped by the hero (it kills outright).
bool IsBumpedBlock(const GameObject* instigator);
// Every box and circle collider of the object itself.
void SetCollidersEnabled(GameObject& object, bool enabled);
// The hero hides: its object is on the "HidingZone" layer.
bool IsHidden(const GameObject& hero);

}  // namespace fq::enemies
