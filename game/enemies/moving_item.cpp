/*
 * Moves an item in two steps: update picks the direction from the collision flags of the last
 * move, then lateUpdate smooths the speed and moves the controller. isPlaying links them; when it
 * is false the walk stops but gravity goes on.
 */
#include "game/enemies/moving_item.h"

#include "engine/core/world.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/player/controller2d.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(MovingItem) {
  b.field("gravity", &MovingItem::gravity);
  b.field("moveSpeed", &MovingItem::moveSpeed);
  b.field("canBeFallDown", &MovingItem::canBeFallDown);
  b.field("soundCollected", &MovingItem::soundCollected);
}

void MovingItem::awake() { controller = getComponent<Controller2D>(); }

void MovingItem::update() {
  const GameManager* gm = GameManager::Instance.get();
  const Player* hero = gm ? gm->Player.get() : nullptr;
  isPlaying = hero && hero->isPlaying;
  if (!isPlaying) {
    velocity.x = 0;
    return;
  }
  const Controller2D* c = controller.get();
  if (!c) return;
  const auto& col = c->collisions;
  const bool right = _direction.x > 0;
  // Only a wall on the walking side counts, so the one just left behind cannot turn it back. The
  // ledge test needs ground below, or a falling item would keep turning.
  if ((right && col.right) || (!right && col.left) || (!canBeFallDown && col.below && !c->isGrounedAhead(right))) {
    _direction = Vec2{-_direction.x, -_direction.y};
    const Vec3 s = transform().localScale();
    transform().setLocalScale(Vec3{-s.x, s.y, s.z});
  }
}

void MovingItem::lateUpdate() {
  Controller2D* c = controller.get();
  const float dt = time().deltaTime;
  const float target = isPlaying ? _direction.x * moveSpeed : 0;
  velocity.x = smoothDamp(velocity.x, target, velocityXSmoothing, c && c->collisions.below ? 0.1f : 0.2f, dt);
  velocity.y -= gravity * dt;
  if (!c) return;
  c->Move(velocity * dt, false);
  // Without this, fall speed would build up while standing and be released at the next ledge.
  if (c->collisions.above || c->collisions.below) velocity.y = 0;
}

void MovingItem::onDestroy() {
  // Objects are also destroyed at shutdown, when the sound manager may already be gone.
  if (SoundManager::Instance) SoundManager::PlaySfx(soundCollected);
}

}  // namespace fq
