#include "game/enemies/enemy_support.h"

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/layers.h"
#include "game/core/spawn_system_helper.h"
#include "game/projectiles/fx_auto_remove.h"
#include "game/projectiles/projectile.h"

namespace fq::enemies {

GameObject* SpawnAt(World& world, const TemplateRef& what, Vec3 position, float rotation) {
  if (what.empty()) return nullptr;
  SpawnParams sp;
  sp.position = position;
  sp.rotation = rotation;
  std::string err;
  GameObject* o = world.instantiate(what.name, sp, &err);
  if (!o) log::warning("Enemy: cannot spawn {}: {}", what.name, err);
  return o;
}

GameObject* SpawnFx(World& world, const TemplateRef& what, Vec3 position, float rotation) {
  if (what.empty()) return nullptr;
  GameObject* o = SpawnEffect(world, what, position, rotation);
  if (!o) log::warning("Enemy: cannot spawn {}", what.name);
  return o;
}

GameObject* FireShot(GameObject& owner, const TemplateRef& projectile, Vec3 muzzle, Vec2 direction) {
  // Through the pool when the scene has one: a crowd of riflemen reuses its spent shots.
  GameObject* shot = projectile.empty() ? nullptr : SpawnSystemHelper::Spawn(owner.world(), projectile, muzzle, 0);
  if (!shot) {
    if (!projectile.empty()) log::warning("Enemy: cannot spawn {}", projectile.name);
    return nullptr;
  }
  // Runs for reused shots as well as new ones, so a shot from the pool is given this owner and
  // direction in place of its last flight's. An object without a Projectile is still returned.
  if (Projectile* p = shot->getComponent<Projectile>()) p->Initialize(&owner, direction, Vec2{}, false, false, 0.0f);
  return shot;
}

bool IsBumpedBlock(const GameObject* instigator) {
  if (!instigator) return false;
  // Looked up by name: blocks belong to the level objects, which the enemies do not depend on.
  const ComponentType* block = ComponentRegistry::get().find("Block");
  // A null type means no Block component is registered, and then nothing counts as one.
  return block && instigator->getComponent(*block) != nullptr;
}

void SetCollidersEnabled(GameObject& object, bool enabled) {
  std::vector<BoxCollider2D*> boxes;
  object.getComponents<BoxCollider2D>(boxes);
  for (BoxCollider2D* b : boxes) b->setEnabled(enabled);
  std::vector<CircleCollider2D*> circles;
  object.getComponents<CircleCollider2D>(circles);
  for (CircleCollider2D* c : circles) c->setEnabled(enabled);
}

bool IsHidden(const GameObject& hero) { return hero.layer() == LayerMask::nameToLayer("HidingZone"); }

}  // namespace fq::enemies
