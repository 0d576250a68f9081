/*
 * Turns one named reason into requests on three world arbiters and asks them about it later; no
 * state is kept here.
 */
#include "game/core/pause_reasons.h"

#include "engine/core/world.h"

namespace fq::pause {

void Hold(World& world, std::string_view reason, unsigned parts, bool acrossScenes) {
  auto apply = [&](Arbiter& a, bool wanted) {
    if (wanted)
      a.request(reason, 0.0f, acrossScenes);
    else
      a.release(reason);
  };
  // Parts left out are released, so holding Time | Volume and then Time alone under one reason
  // gives the volume back.
  apply(world.timeScale(), (parts & Time) != 0);
  apply(world.masterVolume(), (parts & Volume) != 0);
  apply(world.soundPause(), (parts & Sound) != 0);
}

void Release(World& world, std::string_view reason) {
  world.timeScale().release(reason);
  world.masterVolume().release(reason);
  world.soundPause().release(reason);
}

bool Held(World& world, std::string_view reason) {
  return world.timeScale().has(reason) || world.masterVolume().has(reason) || world.soundPause().has(reason);
}

bool TimeHeld(World& world) { return world.timeScale().value() <= 0.0f; }

}  // namespace fq::pause
