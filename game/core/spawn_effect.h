#pragma once
// Spawning an optional effect template where a component stands: pick-ups, the shield and other
// small objects share it.
#include "engine/core/templates.h"

namespace fq {

class Component;

namespace pickup {

// Spawns `effect` (if set) at the component's position, with its rotation or none.
void spawnEffect(const Component& at, const TemplateRef& effect, bool keepRotation);

}  // namespace pickup
}  // namespace fq
