#include "game/projectiles/fx_auto_remove.h"

#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/render/particle_emitter.h"
#include "game/core/spawn_system_helper.h"

namespace fq {

FQ_REGISTER(FxAutoRemove) { b.field("lifetime", &FxAutoRemove::lifetime); }

void FxAutoRemove::onEnable() {
  remaining_ = lifetime;
  // A reused copy was put away mid-burst or after it: the burst is played from its start again.
  // On the first activation this repeats what the emitter's awake just did.
  if (ParticleEmitter* e = gameObject().getComponent<ParticleEmitter>()) {
    e->stop(true);
    if (e->playOnAwake) e->play();
  }
}

void FxAutoRemove::start() {
  pooled_ = SpawnSystemHelper::IsPooled(gameObject());
  if (!pooled_) world().destroy(&gameObject(), lifetime);
}

void FxAutoRemove::update() {
  if (!pooled_) return;
  remaining_ -= time().deltaTime;
  if (remaining_ <= 0) SpawnSystemHelper::Release(gameObject());
}

}  // namespace fq
