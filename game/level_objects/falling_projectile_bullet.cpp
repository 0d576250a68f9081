/*
 * Hangs a row of projectiles and later drops them together. FallingProjectileBullet::start spawns
 * the row and schedules Action, which hands each surviving projectile its direction, speed and
 * owner. On the projectile, allowMoving is the switch for everything: until its own Action sets
 * it, movement, contacts and damage are ignored, and explode clears it again.
 */
#include "game/level_objects/falling_projectile_bullet.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "game/flow/sound_manager.h"
#include "game/level_objects/kit_common.h"

namespace fq {

FQ_REGISTER(FallingProjectileBullet) {
  b.field("bullet", &FallingProjectileBullet::bullet);
  b.field("speed", &FallingProjectileBullet::speed);
  b.field("delay", &FallingProjectileBullet::delay);
  b.field("space", &FallingProjectileBullet::space);
  b.field("numberBullet", &FallingProjectileBullet::numberBullet);
  b.method("Action", &FallingProjectileBullet::Action);
  b.method("RemoveAllBullets", &FallingProjectileBullet::RemoveAllBullets);
}

FQ_REGISTER(FallingProjectileBulletBullet) {
  b.field("targetLayer", &FallingProjectileBulletBullet::targetLayer);
  b.field("speed", &FallingProjectileBulletBullet::speed);
  b.field("ExplosionFX", &FallingProjectileBulletBullet::ExplosionFX);
  b.field("soundExplosion", &FallingProjectileBulletBullet::soundExplosion);
  b.field("damageToGive", &FallingProjectileBulletBullet::damageToGive);
  b.field("timeDestroy", &FallingProjectileBulletBullet::timeDestroy);
}

void FallingProjectileBullet::start() {
  // Shifts this object left by half the row's width so the row is centred on the original spot.
  // Four projectiles 1.5 apart move it by 2.25, giving x offsets of -2.25, -0.75, 0.75 and 2.25.
  transform().translate(Vec2{-space * static_cast<float>(numberBullet - 1) * 0.5f, 0});
  const Vec3 at = transform().position();
  bullets.clear();
  for (int i = 0; i < numberBullet; ++i) {
    GameObject* b = kit::spawn(world(), bullet, at + Vec3{space * static_cast<float>(i), 0, 0}, 0);
    // A failed spawn leaves an empty handle, which the loops below skip.
    bullets.emplace_back(b ? b->getComponent<FallingProjectileBulletBullet>() : nullptr);
  }
  invoke(&FallingProjectileBullet::Action, delay);
}

void FallingProjectileBullet::Action() {
  for (auto& h : bullets)
    if (FallingProjectileBulletBullet* b = h.get()) b->Action(Vec2{0, -1}, speed, &gameObject());
}

// Removes the projectiles without their explosion effect. Since the list is emptied, an Action
// still pending finds nothing to drop.
void FallingProjectileBullet::RemoveAllBullets() {
  for (auto& h : bullets)
    if (FallingProjectileBulletBullet* b = h.get()) world().destroy(&b->gameObject());
  bullets.clear();
}

void FallingProjectileBulletBullet::Action(Vec2 _direction, float _speed, GameObject* _owner) {
  Owner = _owner;
  speed = _speed;
  direction = _direction;
  allowMoving = true;
  // Straight down, (0, -1), gives -90 degrees, which turns the object's right axis downwards;
  // update moves along that axis and does not read direction.
  transform().setRotation(std::atan2(direction.y, direction.x) * kRad2Deg);
}

void FallingProjectileBulletBullet::update() {
  if (!allowMoving) return;
  transform().translate(transform().right() * (speed * time().deltaTime));
}

void FallingProjectileBulletBullet::onTriggerEnter(Collider2D& other) {
  if (!allowMoving) return;
  GameObject& o = other.gameObject();
  if (!targetLayer.contains(o.layer())) return;
  // Projectiles of one row share an Owner, and that is how they recognise each other and pass
  // through.
  if (const auto* sibling = o.getComponent<FallingProjectileBulletBullet>(); sibling && sibling->Owner == Owner) return;
  SoundManager::PlaySfx(soundExplosion, 0.3f);
  // The hurt effect belongs where the projectile struck, and the push comes from the row.
  if (ICanTakeDamage* target = o.getComponent<ICanTakeDamage>()) {
    // If the row is gone by now, the projectile names itself, so the target still gets an
    // instigator.
    GameObject* instigator = Owner ? Owner.get() : &gameObject();
    target->TakeDamage(static_cast<float>(damageToGive), Vec2{}, instigator, transform().position());
  }
  explode();
}

void FallingProjectileBulletBullet::TakeDamage(float, Vec2, GameObject*, Vec3) {
  // The amount of damage does not matter: one hit is enough once it falls.
  if (allowMoving) explode();
}

void FallingProjectileBulletBullet::explode() {
  kit::spawn(world(), ExplosionFX, transform().position() + Vec3{0, -0.5f, 0}, 0);
  // Cleared so that further contacts or hits arriving before the object is gone do not explode it
  // twice.
  allowMoving = false;
  world().destroy(&gameObject());
}

}  // namespace fq
