#pragma once
// PathedProjectileSpawner: launches a PathedProjectile towards Destination every fireRate seconds
// while the level is Playing. Without a Destination it fires nothing and says so once.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace fq {

class PathedProjectileSpawner : public Component {
  FQ_COMPONENT(PathedProjectileSpawner, Component)
 public:
  Handle<GameObject> Destination;
  TemplateRef Projectile;  // a template carrying PathedProjectile
  TemplateRef SpawnEffect;
  AudioClipRef spawnSound;
  float spawnSoundVolume = 0.5f;
  float speed = 3;
  float fireRate = 2;
  double nextFireRate = 0;  // runtime

  void start() override;
  void update() override;

 private:
  bool warned_ = false;
};

}  // namespace fq
