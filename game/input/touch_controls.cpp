/*
 * Passes the level's on-screen control references to the input router at start, provided the
 * router already exists.
 */
#include "game/input/touch_controls.h"

#include "engine/ui/ui_widgets.h"
#include "game/input/controller_input.h"

namespace fq {

FQ_REGISTER(TouchControls) { controlRefFields(b); }

void TouchControls::wire(ControllerInput& r) const { fillUnset(r); }

void TouchControls::start() {
  if (ControllerInput* r = ControllerInput::Instance.get()) wire(*r);
}

}  // namespace fq
