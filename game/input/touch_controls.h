#pragma once
// TouchControls: the root of the on-screen controls of a level. It holds the references the input
// router needs to keep the buttons in step with the hero (button groups, the run/slide icons, the
// fill images), so that a level places the controls as one object and the router, which lives on
// another object, still finds them.
//
// What it promises: the router's own references win; only the ones a level left unset are taken
// from here, once the router and these controls both exist (whichever starts last hands them).
#include "engine/core/component.h"
#include "game/input/control_refs.h"

namespace fq {

class ControllerInput;

class TouchControls final : public Component, public ControlRefs {
  FQ_COMPONENT(TouchControls, Component)
 public:
  // Fills the router's unset references from these.
  void wire(ControllerInput& router) const;

  void start() override;
};

}  // namespace fq
