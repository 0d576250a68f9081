/*
 * Drives a straight shot with a limited life: each frame counts timeToLive down, moves the shot
 * and runs the base class's hit test, whose hooks deal damage or stop at a wall. Expiry, hits and
 * being shot down all lead to End, which does its work once per life. ResetLife undoes what a
 * flight used up, so that a pooled copy can fly again. The shot signs up with the GameManager in
 * awake and signs off in onDestroy, so it stays a listener while it is put away.
 */
#include "game/projectiles/simple_projectile.h"

#include "engine/core/game_object.h"
#include "engine/core/trigger_hearing.h"
#include "engine/core/world.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/player/player.h"
#include "game/projectiles/fx_auto_remove.h"

namespace fq {

FQ_REGISTER(SimpleProjectile) {
  b.field("Damage", &SimpleProjectile::Damage);
  b.field("DestroyEffect", &SimpleProjectile::DestroyEffect);
  b.field("pointToGivePlayer", &SimpleProjectile::pointToGivePlayer);
  b.field("timeToLive", &SimpleProjectile::timeToLive);
  b.field("soundHitEnemy", &SimpleProjectile::soundHitEnemy);
  b.field("soundHitEnemyVolume", &SimpleProjectile::soundHitEnemyVolume);
  b.field("soundHitNothing", &SimpleProjectile::soundHitNothing);
  b.field("soundHitNothingVolume", &SimpleProjectile::soundHitNothingVolume);
  b.field("ExplosionObj", &SimpleProjectile::ExplosionObj);
  b.field("destroyParent", &SimpleProjectile::destroyParent);
  b.field("isStop", &SimpleProjectile::isStop);
}

namespace {
// Shots fly half as fast again while the hero runs; without a manager or a hero the factor is 1.
float heroRunFactor() {
  GameManager* gm = GameManager::Instance.get();
  Player* hero = gm ? gm->Player.get() : nullptr;
  return hero && hero->isRunning ? 1.5f : 1.0f;
}
}  // namespace

void SimpleProjectile::awake() {
  Projectile::awake();
  // Must happen before update starts to count timeToLive down, or the saved value would be too
  // short.
  captureAuthored();
  // Shots are born after the level collected its listeners, so each one signs up itself.
  if (GameManager* gm = GameManager::Instance.get()) {
    gm->AddListener(this);
    listening_ = true;
  }
}

void SimpleProjectile::start() {
  // Unset means that the shot removes just itself. A parent set here is released in its place by
  // End.
  if (!destroyParent) destroyParent = &gameObject();
}

void SimpleProjectile::onDestroy() {
  if (!listening_) return;
  if (GameManager* gm = GameManager::Instance.get()) gm->RemoveListener(this);
  listening_ = false;
}

void SimpleProjectile::captureAuthored() {
  // Kept from the first call on. ResetLife calls this as well, and a later capture would store a
  // time already partly used up.
  if (haveAuthored_) return;
  authoredTimeToLive_ = timeToLive;
  haveAuthored_ = true;
}

void SimpleProjectile::ResetLife() {
  Projectile::ResetLife();
  captureAuthored();
  // A copy with 3 seconds authored that ended with 0.4 left starts again at 3.
  timeToLive = authoredTimeToLive_;
  isStop = false;
}

void SimpleProjectile::update() {
  // isStop freezes the flight, the lifetime and the hit test together.
  if (ended_ || isStop) return;
  if (!destroyParent) destroyParent = &gameObject();
  timeToLive -= time().deltaTime;
  if (timeToLive <= 0) {
    // Running out of time is a full end, with the effect and the explosion, but without a hit
    // sound.
    End();
    return;
  }
  // Of InitialVelocity only x counts. Direction (1, 0), InitialVelocity (0.5, 2), Speed 10 and a
  // frame of 0.02 seconds move the shot by (0.3, 0), or (0.45, 0) while the hero runs.
  const Vec2 flight{Direction.x + InitialVelocity.x, Direction.y};
  transform().translate(flight * (Speed * time().deltaTime * heroRunFactor()));
  // This update replaces the one of the base class, so the test has to be called here, after the
  // move.
  CheckHits();
}

void SimpleProjectile::OnCollideTakeDamage(const RayHit& hit, ICanTakeDamage& target) {
  // The shot stands where it entered the target, so a push away from it goes the way the shot came.
  transform().setPosition(hit.point);
  // The shot itself is the instigator, so the target can find the shooter through ShooterOf.
  // CheckHits may call this hook for several targets in one frame: each is hurt, but End acts on
  // the first call.
  target.TakeDamage(damageToDeal(), Vec2{}, &gameObject(), Vec3{hit.point.x, hit.point.y, 0});
  SoundManager::PlaySfx(soundHitEnemy, soundHitEnemyVolume);
  End();
}

void SimpleProjectile::OnCollideOther(const RayHit& hit) {
  transform().setPosition(hit.point);
  SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
  End();
}

void SimpleProjectile::TakeDamage(float /*damage*/, Vec2 /*force*/, GameObject* instigator, Vec3 /*hitPoint*/) {
  if (ended_) return;
  // Pays points if the hit came from a Projectile owned by the hero. The ended_ test above keeps a
  // second hit from paying again.
  if (pointToGivePlayer != 0 && instigator && instigator->getComponent<Projectile>()) {
    GameObject* shooter = Projectile::ShooterOf(instigator);
    if (shooter && shooter->getComponent<Player>())
      if (GameManager* gm = GameManager::Instance.get()) gm->AddPoint(pointToGivePlayer, transform());
  }
  SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
  End();
}

void SimpleProjectile::End() {
  if (!BeginEnd()) return;
  // Saved once so that the effect and the explosion appear at the same place.
  const Vec3 at = transform().position();
  SpawnEffect(world(), DestroyEffect, at);
  if (Explosion) {
    if (GameObject* boom = SpawnEffect(world(), ExplosionObj, at)) {
      // The grenade belongs to the hero's combat; reached by its registered method name.
      for (auto& c : boom->components())
        if (c->callMethod("DoExplosion", MethodArg{0.0f})) break;
    }
  }
  // Comes last, because the steps above still use this object's world and position.
  Release(destroyParent ? destroyParent.get() : &gameObject());
}

// No trigger hooks: pairs made only for these would report to nobody.
[[maybe_unused]] static const bool fq_hears_SimpleProjectile =
    declareTriggerHearing(SimpleProjectile::staticType(), {});

}  // namespace fq
