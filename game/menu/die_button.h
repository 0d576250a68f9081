#pragma once
// DieButton: developer buttons for trying the flow by hand (kill the hero, more bullets, grenades,
// lives). Not placed in shipped levels.
#include "engine/core/component.h"

namespace fq {

class DieButton final : public Component {
  FQ_COMPONENT(DieButton, Component)
 public:
  void OnKillButtonPressed();
  void Bullets();
  void Grenades();
  void Lives();
};

}  // namespace fq
