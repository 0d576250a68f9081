/*
 * Tests the contact's own object for a Player; any other object gives null.
 */
#include "game/level_objects/pickup_common.h"

#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "game/player/player.h"

namespace fq::pickup {

Player* heroOf(const Collider2D& other) { return other.gameObject().getComponent<Player>(); }

}  // namespace fq::pickup
