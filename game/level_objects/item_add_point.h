#pragma once
// ItemAddPoint: a gem worth points, taken when one of the hero's colliders enters its trigger.
// Taken once however many of the hero's colliders enter; back on respawn.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "game/core/game_types.h"

namespace fq {

class ItemAddPoint final : public Component, public IPlayerRespawnListener {
  FQ_COMPONENT(ItemAddPoint, Component)
 public:
  int pointToAdd = 0;
  TemplateRef PointEffect;
  AudioClipRef soundEffect;
  float soundEffectVolume = 0.5f;
  bool isCollected = false;  // run-time: a hero with several colliders takes it once

  void OnPlayerRespawnInThisCheckPoint(CheckPoint* checkpoint, Player* player) override;
  void onTriggerEnter(Collider2D& other) override;
};

}  // namespace fq
