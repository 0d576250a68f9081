#pragma once
// Coin: collected through the hero's trigger call. Gives its points first, then its coins (two
// floating texts), plays its sound, leaves its sparkle and deactivates. A coin collected before
// the hero's respawn comes back when `isRespawnCheckPoint` is set.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "game/core/game_types.h"

namespace fq {

class Coin final : public Component, public IPlayerRespawnListener, public ITriggerPlayer {
  FQ_COMPONENT(Coin, Component)
 public:
  int coinToAdd = 1;
  int pointToAdd = 25;
  TemplateRef Effect;
  bool isRespawnCheckPoint = true;
  AudioClipRef sound;
  float soundVolume = 0.5f;
  bool isWorked = false;  // run-time: already collected

  void OnTrigger() override;
  void OnPlayerRespawnInThisCheckPoint(CheckPoint* checkpoint, Player* player) override;
};

}  // namespace fq
