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

GameObject* SpawnEffect(World& world, const TemplateRef& fx, Vec3 at, float rotation) {
  if (fx.empty()) return nullptr;
  if (GameObject* reused = SpawnSystemHelper::TakeFree(world, fx, at, rotation)) return reused;
  SpawnParams p;
  p.position = at;
  p.rotation = rotation;
  GameObject* o = world.instantiate(fx.name, p);
  // Only effects that end by themselves can be put away and reused; others keep their own end.
  // The enemies' timed removal (hit sparks, death puffs, blasts) lives above this folder: it is
  // known by its registered name.
  const ComponentType* timed = ComponentRegistry::get().find("TimedRemoval");
  if (o && (o->getComponent<FxAutoRemove>() || (timed && o->getComponent(*timed)))) SpawnSystemHelper::Adopt(*o, fx);
  return o;
}

}  // namespace fq
