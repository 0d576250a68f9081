#pragma once
// FxAutoRemove: a spawned effect (hit sparks, explosions) removes itself after `lifetime` seconds,
// so effects never pile up in a level.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace fq {

class FxAutoRemove : public Component {
  FQ_COMPONENT(FxAutoRemove, Component)
 public:
  float lifetime = 1;
  void start() override;
};

// Spawns an effect template at a point (nothing when the name is empty or unknown).
class World;
struct TemplateRef;
GameObject* SpawnEffect(World& world, const TemplateRef& fx, Vec3 at, float rotation = 0);

}  // namespace fq
