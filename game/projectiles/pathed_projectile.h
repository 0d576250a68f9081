#pragma once
// PathedProjectile: a shot that flies straight to a destination and vanishes there; it can be shot
// down (when canBeKill), giving points when the hero's shot does it.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "game/core/game_types.h"

namespace fq {

class PathedProjectile : public Component, public ICanTakeDamage {
  FQ_COMPONENT(PathedProjectile, Component)
 public:
  Handle<GameObject> _destination;
  float _speed = 0;
  bool canBeKill = true;
  TemplateRef DestroyEffect;
  int pointToGivePlayer = 0;
  AudioClipRef soundDestroy;
  float soundDestroyVolume = 0.5f;

  void Initalize(GameObject* destination, float speed);
  void TakeDamage(float damage, Vec2 force, GameObject* instigator, Vec3 hitPoint) override;

  void update() override;

 private:
  bool gone_ = false;
};

}  // namespace fq
