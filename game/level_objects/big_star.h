#pragma once
// BigStar: one of the level's three big stars, collected through the hero's trigger call. It sets
// the run's flag for its ID (the level finish turns the flags into saved scrolls).
//
// The flags are cleared when a level starts (GlobalValue::ResetBigStars from the level's start),
// never when a star is created: a star spawned mid-level must not wipe the ones already taken.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "engine/render/sprite_field.h"
#include "game/core/game_types.h"

namespace fq {

class BigStar final : public Component, public ITriggerPlayer {
  FQ_COMPONENT(BigStar, Component)
 public:
  int ID = 1;         // 1 to 3
  SpriteDesc uiIcon;  // kept for level data, not read
  AudioClipRef sound;
  TemplateRef collectFX;
  bool isWork = false;  // run-time: collected

  void OnTrigger() override;
  void Collect();
};

}  // namespace fq
