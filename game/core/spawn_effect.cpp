#include "game/core/spawn_effect.h"

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace fq::pickup {

void spawnEffect(const Component& at, const TemplateRef& effect, bool keepRotation) {
  if (effect.empty()) return;
  SpawnParams sp;
  sp.position = at.transform().position();
  sp.rotation = keepRotation ? at.transform().rotation() : 0.0f;
  at.world().instantiate(effect.name, sp);
}

}  // namespace fq::pickup
