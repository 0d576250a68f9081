#include "game/enemies/timed_removal.h"

#include "engine/core/world.h"
#include "engine/render/particle_emitter.h"
#include "game/core/spawn_system_helper.h"

namespace fq {

FQ_REGISTER(TimedRemoval) { b.field("lifeTime", &TimedRemoval::lifeTime); }

void TimedRemoval::onEnable() {
  remaining_ = lifeTime < 0 ? 0 : lifeTime;
  // Only a reused copy needs its burst played again: a new one's emitter has just started it.
  if (!pooled_) return;
  if (ParticleEmitter* e = gameObject().getComponent<ParticleEmitter>()) {
    e->stop(true);
    if (e->playOnAwake) e->play();
  }
}

void TimedRemoval::start() {
  pooled_ = SpawnSystemHelper::IsPooled(gameObject());
  if (!pooled_) world().destroy(&gameObject(), lifeTime < 0 ? 0 : lifeTime);
}

void TimedRemoval::update() {
  if (!pooled_) return;
  remaining_ -= time().deltaTime;
  if (remaining_ <= 0) SpawnSystemHelper::Release(gameObject());
}

}  // namespace fq
