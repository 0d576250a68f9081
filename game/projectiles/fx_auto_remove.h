#pragma once
// FxAutoRemove: a spawned effect (hit sparks, explosions) removes itself after `lifetime` seconds,
// so effects never pile up in a level. A copy from the pool's free lists is released instead (put
// away for the next effect of its kind), and each time it is switched on its particle emitter
// starts over.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/core/spawn_effect.h"  // SpawnEffect, which puts these back in the pool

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

}  // namespace fq
