#pragma once
// ItemPresentIcon: a marker naming the picture of what a block or treasure holds, for level
// designers. Nothing in the game reads it.
#include "engine/core/component.h"
#include "engine/render/sprite_field.h"

namespace fq {

class ItemPresentIcon final : public Component {
  FQ_COMPONENT(ItemPresentIcon, Component)
 public:
  SpriteDesc icon;
};

}  // namespace fq
