#pragma once
// GameFinishFlag: the finish post. Touched by the hero while the level is being played, it shows
// its reached picture and finishes the level; any later touch does nothing.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite_field.h"
#include "game/core/game_types.h"

namespace fq {

class SpriteRenderer;

class GameFinishFlag final : public Component, public ITriggerPlayer {
  FQ_COMPONENT(GameFinishFlag, Component)
 public:
  Handle<SpriteRenderer> spriteRenderer;  // found on the same object on first use if not set
  SpriteDesc checkedImage;                // shown once reached

  void OnTrigger() override;
};

}  // namespace fq
