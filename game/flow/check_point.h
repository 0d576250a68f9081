#pragma once
// CheckPoint: a trigger post the hero touches to move its respawn point here. Each checkpoint is
// taken once per level run (its box collider is switched off), so its sound plays once; a later
// checkpoint replaces an earlier one. Touched, it shows its lit picture when it has one.
#include "engine/core/component.h"
#include "engine/render/sprite_field.h"
#include "game/core/game_types.h"

namespace fq {

class CheckPoint final : public Component, public ITriggerPlayer {
  FQ_COMPONENT(CheckPoint, Component)
 public:
  SpriteDesc litImage;  // the picture once touched (our addition; empty keeps the picture)

  void OnTrigger() override;
};

}  // namespace fq
