/*
 * Merges one set of control references into another, field by field: whatever the target already
 * has wins, and the source only plugs the gaps. Calling it a second time with another source can
 * therefore never displace an earlier value.
 */
#include "game/input/control_refs.h"

#include "engine/ui/ui_widgets.h"

namespace fq {

namespace {

template <class T>
void fill(Handle<T>& to, const Handle<T>& from) {
  if (!to.get()) to = from;
}

// The path alone decides, and the description is then replaced whole.
void fill(SpriteDesc& to, const SpriteDesc& from) {
  if (to.path.empty()) to = from;
}

}  // namespace

void ControlRefs::fillUnset(ControlRefs& to) const {
  fill(to.bulletText, bulletText);
  fill(to.bombText, bombText);
  fill(to.butMelee, butMelee);
  fill(to.butThrow, butThrow);
  fill(to.butShooting, butShooting);
  fill(to.butDogge, butDogge);
  fill(to.butJetpack, butJetpack);
  fill(to.butRunOrSlide, butRunOrSlide);
  fill(to.pushAndPullUI, pushAndPullUI);
  fill(to.ActionButtons, ActionButtons);
  fill(to.jumpButtonsCG, jumpButtonsCG);
  fill(to.directionCG, directionCG);
  fill(to.btnDialogueNext, btnDialogueNext);
  fill(to.iconRun, iconRun);
  fill(to.iconSlide, iconSlide);
  fill(to.DirectionControl, DirectionControl);
  fill(to.doggeTimerImg, doggeTimerImg);
  fill(to.jetpackImg, jetpackImg);
  fill(to.runImg, runImg);
}

}  // namespace fq
