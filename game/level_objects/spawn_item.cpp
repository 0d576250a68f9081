/*
 * Gives an item its jump and fall. start() finds the Controller2D and picks the upward speed, then
 * lateUpdate() adds gravity and moves through that controller.
 */
#include "game/level_objects/spawn_item.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/player/controller2d.h"

namespace fq {

FQ_REGISTER(SpawnItem) {
  b.field("timeToLive", &SpawnItem::timeToLive);
  b.field("gravity", &SpawnItem::gravity);
  b.field("minForce", &SpawnItem::minForce);
  b.field("maxForce", &SpawnItem::maxForce);
  b.field("velocity", &SpawnItem::velocity);
  b.field("isPlaying", &SpawnItem::isPlaying);
  b.field("velocityXSmoothing", &SpawnItem::velocityXSmoothing);
}

void SpawnItem::start() {
  controller = getComponent<Controller2D>();
  if (!controller) log::warning("SpawnItem {}: no Controller2D on the object, it will not move", name());
  if (timeToLive != 0) world().destroy(&gameObject(), timeToLive);
  // Replaces any y set in the level data; x is kept for the first move.
  velocity.y = world().random().range(minForce, maxForce);
}

void SpawnItem::lateUpdate() {
  Controller2D* c = controller.get();
  if (!c) return;
  const float dt = time().deltaTime;
  velocity.y -= gravity * dt;
  c->Move(velocity * dt, false);
  // Sideways speed lasts for one move only.
  velocity.x = 0;
  // Without this, gravity would keep building up speed while the item rests on the ground.
  if (c->collisions.above || c->collisions.below) velocity.y = 0;
}

}  // namespace fq
