#pragma once
// Spawning an optional effect template where a component stands: pick-ups, the shield and other
// small objects share it.
#include "engine/core/math.h"
#include "engine/core/templates.h"

namespace fq {

class Component;
class GameObject;
class World;

// Spawns an effect template at a point (nothing when the name is empty or unknown). Effects that
// remove themselves (FxAutoRemove, TimedRemoval) come from the pool's free lists when the scene
// has a pool.
GameObject* SpawnEffect(World& world, const TemplateRef& fx, Vec3 at, float rotation = 0);

namespace pickup {

// Spawns `effect` (if set) at the component's position, with its rotation or none.
void spawnEffect(const Component& at, const TemplateRef& effect, bool keepRotation);

}  // namespace pickup
}  // namespace fq
