#pragma once
// FxAutoRemove: a spawned effect (hit sparks, explosions) removes itself after `lifetime` seconds,
// so effects never pile up in a level. A copy from the pool's free lists is released instead (put
// away for the next effect of its kind), and each time it is switched on its particle emitter
// starts over.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace fq {

class FxAutoRemove : public Component {
  FQ_COMPONENT(FxAutoRemove, Component)
 public:
  float lifetime = 1;
  void onEnable() override;
  void start() override;
  void update() override;

 private:
  float remaining_ = 0;
  bool pooled_ = false;
};

// Spawns an effect template at a point (nothing when the name is empty or unknown). Effects that
// remove themselves come from the pool's free lists when the scene has a pool.
class World;
struct TemplateRef;
GameObject* SpawnEffect(World& world, const TemplateRef& fx, Vec3 at, float rotation = 0);

}  // namespace fq
