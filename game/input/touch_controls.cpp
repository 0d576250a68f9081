/*
 * Hands a set of on-screen controls to the input router by filling the router references that are
 * still empty. start() finds the router through its static Instance and passes it to wire(), which
 * sends each reference through fill. A reference the router already has wins, so wiring again does
 * not replace it.
 */
#include "game/input/touch_controls.h"

#include "engine/ui/ui_widgets.h"
#include "game/input/controller_input.h"

namespace fq {

FQ_REGISTER(TouchControls) {
  b.field("bulletText", &TouchControls::bulletText);
  b.field("bombText", &TouchControls::bombText);
  b.field("butMelee", &TouchControls::butMelee);
  b.field("butThrow", &TouchControls::butThrow);
  b.field("butShooting", &TouchControls::butShooting);
  b.field("butDogge", &TouchControls::butDogge);
  b.field("butJetpack", &TouchControls::butJetpack);
  b.field("butRunOrSlide", &TouchControls::butRunOrSlide);
  b.field("pushAndPullUI", &TouchControls::pushAndPullUI);
  b.field("ActionButtons", &TouchControls::ActionButtons);
  b.field("jumpButtonsCG", &TouchControls::jumpButtonsCG);
  b.field("directionCG", &TouchControls::directionCG);
  b.field("btnDialogueNext", &TouchControls::btnDialogueNext);
  b.field("iconRun", &TouchControls::iconRun);
  b.field("iconSlide", &TouchControls::iconSlide);
  b.field("DirectionControl", &TouchControls::DirectionControl);
  b.field("doggeTimerImg", &TouchControls::doggeTimerImg);
  b.field("jetpackImg", &TouchControls::jetpackImg);
  b.field("runImg", &TouchControls::runImg);
}

namespace {

template <class T>
void fill(Handle<T>& to, const Handle<T>& from) {
  // The test is what the handle resolves to, not whether it was ever assigned, so a handle that
  // yields null is filled as well.
  if (!to.get()) to = from;
}

// A sprite descriptor has no handle to resolve, so its path decides. The descriptor is copied
// whole, and a router icon that already has a path keeps all its own settings.
void fill(SpriteDesc& to, const SpriteDesc& from) {
  if (to.path.empty()) to = from;
}

}  // namespace

// A new control needs a line here as well as a registered field; with the field alone its value
// would load but not reach the router.
void TouchControls::wire(ControllerInput& r) const {
  fill(r.bulletText, bulletText);
  fill(r.bombText, bombText);
  fill(r.butMelee, butMelee);
  fill(r.butThrow, butThrow);
  fill(r.butShooting, butShooting);
  fill(r.butDogge, butDogge);
  fill(r.butJetpack, butJetpack);
  fill(r.butRunOrSlide, butRunOrSlide);
  fill(r.pushAndPullUI, pushAndPullUI);
  fill(r.ActionButtons, ActionButtons);
  fill(r.jumpButtonsCG, jumpButtonsCG);
  fill(r.directionCG, directionCG);
  fill(r.btnDialogueNext, btnDialogueNext);
  fill(r.iconRun, iconRun);
  fill(r.iconSlide, iconSlide);
  fill(r.DirectionControl, DirectionControl);
  fill(r.doggeTimerImg, doggeTimerImg);
  fill(r.jetpackImg, jetpackImg);
  fill(r.runImg, runImg);
}

// Instance must already be set when this runs. Without a router nothing is wired, and no later
// attempt is made from here.
void TouchControls::start() {
  if (ControllerInput* r = ControllerInput::Instance.get()) wire(*r);
}

}  // namespace fq
