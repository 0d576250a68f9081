/*
 * Launches copies of a template from its own position at a fixed interval and hands each one the
 * destination and speed. update passes through gates for game state, template, destination and
 * time before it spawns anything. start has to stamp the clock first, because the interval is
 * measured from that stamp.
 */
#include "game/projectiles/pathed_projectile_spawner.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/projectiles/fx_auto_remove.h"
#include "game/projectiles/pathed_projectile.h"

namespace fq {

FQ_REGISTER(PathedProjectileSpawner) {
  b.field("Destination", &PathedProjectileSpawner::Destination);
  b.field("Projectile", &PathedProjectileSpawner::Projectile);
  b.field("SpawnEffect", &PathedProjectileSpawner::SpawnEffect);
  b.field("spawnSound", &PathedProjectileSpawner::spawnSound);
  b.field("spawnSoundVolume", &PathedProjectileSpawner::spawnSoundVolume);
  b.field("speed", &PathedProjectileSpawner::speed);
  b.field("fireRate", &PathedProjectileSpawner::fireRate);
}

void PathedProjectileSpawner::start() { nextFireRate = time().time; }

void PathedProjectileSpawner::update() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm || gm->State != GameState::Playing || Projectile.empty()) return;
  // A shot with nowhere to go would hang at the spawner for ever, one more every fireRate.
  if (!Destination) {
    if (!warned_) log::error("PathedProjectileSpawner \"{}\": no Destination; it fires nothing", gameObject().name());
    warned_ = true;
    return;
  }
  const double now = time().time;
  // nextFireRate holds the time of the last launch, not the next: stamped at 10 s with fireRate 2,
  // the next shot waits until 12 s.
  if (now < nextFireRate + fireRate) return;
  // Stamped before the spawn, so a failed instantiate also waits a full interval.
  nextFireRate = now;
  SpawnParams at;
  at.position = transform().position();
  at.rotation = 0;
  GameObject* shot = world().instantiate(Projectile.name, at);
  if (!shot) return;
  if (PathedProjectile* p = shot->getComponent<PathedProjectile>())
    p->Initalize(Destination.get(), speed);
  else
    log::error("PathedProjectileSpawner: template \"{}\" has no PathedProjectile", Projectile.name);
  // The qualifier is needed because the member SpawnEffect hides the free function here.
  fq::SpawnEffect(world(), SpawnEffect, transform().position());
  SoundManager::PlaySfx(spawnSound, spawnSoundVolume);
}

}  // namespace fq
