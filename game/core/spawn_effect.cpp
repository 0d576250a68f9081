#include "game/core/spawn_effect.h"

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "game/core/spawn_system_helper.h"

namespace fq {

GameObject* SpawnEffect(World& world, const TemplateRef& fx, Vec3 at, float rotation) {
  if (fx.empty()) return nullptr;
  if (GameObject* reused = SpawnSystemHelper::TakeFree(world, fx, at, rotation)) return reused;
  SpawnParams p;
  p.position = at;
  p.rotation = rotation;
  GameObject* o = world.instantiate(fx.name, p);
  // Only effects that end by themselves can be put away and reused; others keep their own end.
  // Both kinds of timed removal live above this folder: they are known by their registered names.
  auto has = [o](const char* type) {
    const ComponentType* t = ComponentRegistry::get().find(type);
    return t && o->getComponent(*t);
  };
  if (o && (has("FxAutoRemove") || has("TimedRemoval"))) SpawnSystemHelper::Adopt(*o, fx);
  return o;
}

namespace pickup {

void spawnEffect(const Component& at, const TemplateRef& effect, bool keepRotation) {
  if (effect.empty()) return;
  SpawnParams sp;
  sp.position = at.transform().position();
  sp.rotation = keepRotation ? at.transform().rotation() : 0.0f;
  at.world().instantiate(effect.name, sp);
}

}  // namespace pickup
}  // namespace fq
