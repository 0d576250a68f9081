#pragma once
// Small helpers the pick-ups share: spawning an optional effect template (game/core/spawn_effect.h)
// and telling whether an entering collider belongs to the hero.
#include <optional>

#include "engine/core/templates.h"
#include "game/core/spawn_effect.h"

namespace fq {

class Collider2D;
class Component;
class Player;

namespace pickup {

// The hero the entering collider belongs to, or null.
Player* heroOf(const Collider2D& other);

}  // namespace pickup
}  // namespace fq
