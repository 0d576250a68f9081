#pragma once
// Small helpers the pick-ups share: spawning an optional effect template and telling whether an
// entering collider belongs to the hero.
#include <optional>

#include "engine/core/templates.h"

namespace fq {

class Collider2D;
class Component;
class Player;

namespace pickup {

// Spawns `effect` (if set) at the component's position, with its rotation or none.
void spawnEffect(const Component& at, const TemplateRef& effect, bool keepRotation);
// The hero the entering collider belongs to, or null.
Player* heroOf(const Collider2D& other);

}  // namespace pickup
}  // namespace fq
