#pragma once
// ScrollItem: one of the level's three scrolls. When the level starts, a scroll saved in an
// earlier play-through lights its HUD star and removes itself; collected now it sets the run's
// big-star flag (saved at the finish), lights the HUD star, gives coins and is destroyed.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "game/core/game_types.h"

namespace fq {

class ScrollItem final : public Component, public IListener, public ITriggerPlayer {
  FQ_COMPONENT(ScrollItem, Component)
 public:
  int ID = 1;  // 1 to 3
  AudioClipRef sound;
  TemplateRef effect;
  int giveCoin = 100;
  bool isCollected = false;  // run-time

  void IPlay() override { CheckCollected(); }
  void OnTrigger() override;
  void CheckCollected();
};

}  // namespace fq
