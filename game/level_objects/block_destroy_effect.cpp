/*
 * Launches a debris piece once in start, then counts its lifetime down in update and fades it
 * until it is invisible enough to destroy.
 */
#include "game/level_objects/block_destroy_effect.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/render/sprite_renderer.h"

namespace fq {

FQ_REGISTER(BlockDestroyEffect) {
  b.field("forceMin", &BlockDestroyEffect::forceMin);
  b.field("forceMax", &BlockDestroyEffect::forceMax);
  b.field("timeToLive", &BlockDestroyEffect::timeToLive);
  b.field("alpha", &BlockDestroyEffect::alpha);
  b.field("delayToCollision", &BlockDestroyEffect::delayToCollision);
}

void BlockDestroyEffect::start() {
  rig = getComponent<Rigidbody2D>();
  rend = gameObject().getComponentInChildren<SpriteRenderer>();
  // The starting tint is kept so that the fade changes only the alpha.
  if (SpriteRenderer* r = rend.get()) color = r->color;
  Random& rnd = world().random();
  if (Rigidbody2D* b = rig.get()) {
    b->setVelocity(Vec2{rnd.range(forceMin.x, forceMax.x), rnd.range(forceMin.y, forceMax.y)});
    b->addTorque(static_cast<float>(rnd.range(100, 1000)));
  }
}

void BlockDestroyEffect::update() {
  const float dt = time().deltaTime;
  timeToLive -= dt;
  delayToCollision -= dt;
  if (timeToLive > 0) return;
  // Each update removes 5% of what is left: 1, 0.95, 0.9025 and so on. From 1 it drops below 0.05
  // on the 59th update, so the fade's length follows the frame rate.
  alpha += (0 - alpha) * 0.05f;
  if (SpriteRenderer* r = rend.get()) r->color = Color{color.r, color.g, color.b, alpha};
  if (alpha < 0.05f && !gameObject().destroying()) world().destroy(&gameObject());
}

}  // namespace fq
