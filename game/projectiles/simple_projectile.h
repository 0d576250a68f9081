#pragma once
// SimpleProjectile: the straight-flying shot of enemies, bosses and the hero's gun. It flies along
// Direction (plus the initial velocity's x), 1.5 times faster while the hero runs, ends after
// timeToLive seconds or at its first hit, and can be shot down. It listens to the level for the
// stop-moving freeze (frozen shots hang in the air) and leaves the listener list when destroyed.
#include "engine/audio/audio_source.h"
#include "engine/core/templates.h"
#include "game/projectiles/projectile.h"

namespace fq {

class SimpleProjectile : public Projectile, public ICanTakeDamage, public IListener {
  FQ_COMPONENT(SimpleProjectile, Projectile)
 public:
  int Damage = 0;  // when NewDamage is 0
  TemplateRef DestroyEffect;
  int pointToGivePlayer = 0;
  float timeToLive = 3;
  AudioClipRef soundHitEnemy;
  float soundHitEnemyVolume = 0.5f;
  AudioClipRef soundHitNothing;
  float soundHitNothingVolume = 0.5f;
  TemplateRef ExplosionObj;          // spawned at the end when Explosion is set
  Handle<GameObject> destroyParent;  // what ends with the shot; unset: its own object
  bool isStop = false;

  // The damage a hit deals.
  float damageToDeal() const { return NewDamage != 0 ? NewDamage : float(Damage); }

  // Shot down.
  void TakeDamage(float damage, Vec2 force, GameObject* instigator, Vec3 hitPoint) override;
  // The end of the shot's flight: effect, explosion, removal (once).
  void End();

  void IOnStopMovingOn() override { isStop = true; }
  void IOnStopMovingOff() override { isStop = false; }

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 protected:
  void OnCollideTakeDamage(const RayHit& hit, ICanTakeDamage& target) override;
  void OnCollideOther(const RayHit& hit) override;
  void ResetLife() override;

 private:
  float authoredTimeToLive_ = 3;
  bool haveAuthored_ = false;  // the authored lifetime, read before the first use changes it
  void captureAuthored();
  bool listening_ = false;
};

}  // namespace fq
