#pragma once
// CharacterActivation: shows the chosen character's object in a scene (the other one hidden).
// A missing or 0 "choosenCharacterID" is character 1; any other unknown id is warned about and
// changes nothing.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fq {

class GameObject;

class CharacterActivation final : public Component {
  FQ_COMPONENT(CharacterActivation, Component)
 public:
  Handle<GameObject> character1;
  Handle<GameObject> character2;

  void start() override;
};

}  // namespace fq
