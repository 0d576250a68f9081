#pragma once
// GiveHealth: a heart that heals the hero when one of its colliders enters the trigger, with a red
// "+N" above it. Taken once however many of the hero's colliders enter; back on respawn when
// `isRespawnCheckPoint` is set.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "game/core/game_types.h"

namespace fq {

class GiveHealth final : public Component, public IPlayerRespawnListener {
  FQ_COMPONENT(GiveHealth, Component)
 public:
  int healthToGive = 0;
  TemplateRef Effect;
  bool isRespawnCheckPoint = true;
  AudioClipRef soundEffect;
  float soundEffectVolume = 0.5f;
  bool isCollected = false;  // run-time: a hero with several colliders takes it once

  void OnPlayerRespawnInThisCheckPoint(CheckPoint* checkpoint, Player* player) override;
  void onTriggerEnter(Collider2D& other) override;
};

}  // namespace fq
