#pragma once
// GiveBullet: a box of normal bullets, collected through the hero's trigger call. The bullets go
// into the persisted count; the box deactivates and can come back on respawn.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "game/core/game_types.h"

namespace fq {

class GiveBullet final : public Component, public IPlayerRespawnListener, public ITriggerPlayer {
  FQ_COMPONENT(GiveBullet, Component)
 public:
  int bulletToAdd = 1;
  TemplateRef Effect;
  bool isRespawnCheckPoint = true;
  AudioClipRef sound;
  float soundVolume = 0.5f;
  bool isWorked = false;  // run-time: already collected

  void OnTrigger() override;
  void OnPlayerRespawnInThisCheckPoint(CheckPoint* checkpoint, Player* player) override;
};

}  // namespace fq
