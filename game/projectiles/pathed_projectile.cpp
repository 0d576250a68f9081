/*
 * Moves a shot towards its destination each frame and ends it in one of two ways: on arrival in
 * update, or through TakeDamage when it is shot down. Both paths set gone_ before they spawn the
 * effect and release the object, so one flight cannot end twice. Initalize clears gone_, so a copy
 * that is used again has to go through it before it can fly.
 */
#include "game/projectiles/pathed_projectile.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/core/spawn_system_helper.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/player/player.h"
#include "game/projectiles/fx_auto_remove.h"
#include "game/projectiles/projectile.h"

namespace fq {

FQ_REGISTER(PathedProjectile) {
  b.field("_destination", &PathedProjectile::_destination);
  b.field("_speed", &PathedProjectile::_speed);
  b.field("canBeKill", &PathedProjectile::canBeKill);
  b.field("DestroyEffect", &PathedProjectile::DestroyEffect);
  b.field("pointToGivePlayer", &PathedProjectile::pointToGivePlayer);
  b.field("soundDestroy", &PathedProjectile::soundDestroy);
  b.field("soundDestroyVolume", &PathedProjectile::soundDestroyVolume);
}

void PathedProjectile::Initalize(GameObject* destination, float speed) {
  _destination = destination;
  _speed = speed;
  gone_ = false;
}

void PathedProjectile::update() {
  GameObject* dest = _destination.get();
  if (gone_ || !dest) return;
  // Read anew each frame, so the shot follows a destination that moves.
  const Vec2 target = dest->transform().position2();
  transform().setPosition(moveTowards(transform().position2(), target, _speed * time().deltaTime));
  // Arrival is a distance below 0.1, not equality. At speed 3 and a frame of 0.02 seconds a step
  // is 0.06. The effect appears at the destination itself, not at the shot's last position.
  if (distance(transform().position2(), target) < 0.1f) {
    gone_ = true;
    SpawnEffect(world(), DestroyEffect, dest->transform().position());
    SpawnSystemHelper::Release(gameObject());
  }
}

void PathedProjectile::TakeDamage(float, Vec2, GameObject* instigator, Vec3) {
  // The gone_ test also keeps a second hit from paying the points again.
  if (!canBeKill || gone_) return;
  gone_ = true;
  SpawnEffect(world(), DestroyEffect, transform().position());
  SpawnSystemHelper::Release(gameObject());
  SoundManager::PlaySfx(soundDestroy, soundDestroyVolume);
  // Points need an instigator that is a Projectile whose owner carries Player. A hit whose
  // instigator is the hero's own object destroys the shot but pays nothing.
  if (pointToGivePlayer == 0 || !instigator || !instigator->getComponent<Projectile>()) return;
  GameObject* shooter = Projectile::ShooterOf(instigator);
  if (shooter && shooter->getComponent<Player>())
    if (GameManager* gm = GameManager::Instance.get()) gm->AddPoint(pointToGivePlayer, transform());
}

}  // namespace fq
