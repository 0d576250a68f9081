#pragma once
// LookAtPlayer: mirrors a sprite so that it looks at the hero (isFacingRight: how it is drawn).
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace fq {

class SpriteRenderer;

class LookAtPlayer : public Component {
  FQ_COMPONENT(LookAtPlayer, Component)
 public:
  Handle<SpriteRenderer> Image;  // its own when unset
  bool isFacingRight = true;

  void awake() override;
  void update() override;
};

}  // namespace fq
