#include "game/projectiles/fx_auto_remove.h"

#include "engine/core/world.h"

namespace fq {

FQ_REGISTER(FxAutoRemove) { b.field("lifetime", &FxAutoRemove::lifetime); }

void FxAutoRemove::start() { world().destroy(&gameObject(), lifetime); }

GameObject* SpawnEffect(World& world, const TemplateRef& fx, Vec3 at, float rotation) {
  if (fx.empty()) return nullptr;
  SpawnParams p;
  p.position = at;
  p.rotation = rotation;
  return world.instantiate(fx.name, p);
}

}  // namespace fq
