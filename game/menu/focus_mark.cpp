/*
 * Compares the UI system's selection with this object's own selectable late in the frame and
 * touches the rectangle and ring only when the answer changes. Both sizes are worked out from the
 * offsets saved in start, so repeated focus changes never add up.
 */
#include "game/menu/focus_mark.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widgets.h"

namespace fq {

FQ_REGISTER(FocusMark) {
  b.order(900);  // after every panel has moved the selection this frame
  b.field("scale", &FocusMark::scale);
  b.field("ring", &FocusMark::ring);
}

void FocusMark::start() {
  rect_ = getComponent<UiRect>();
  selectable_ = getComponent<UiSelectable>();
  if (UiRect* r = rect_.get()) {
    baseMin_ = r->offsetMin;
    baseMax_ = r->offsetMax;
  }
  if (!ring)
    if (Transform* t = transform().find("FocusRing")) ring = &t->gameObject();
  started_ = true;
  if (GameObject* g = ring.get()) g->setActive(false);
}

void FocusMark::apply(bool on) {
  focused_ = on;
  if (UiRect* r = rect_.get()) {
    // Grown about the rectangle's centre, whatever its anchors.
    const Vec2 centre = (baseMin_ + baseMax_) * 0.5f;
    const float k = on ? scale : 1.0f;
    // With offsets of -50 and 50 and a scale of 1.2, the centre is 0 and the offsets become -60
    // and 60.
    r->offsetMin = centre + (baseMin_ - centre) * k;
    r->offsetMax = centre + (baseMax_ - centre) * k;
  }
  if (GameObject* g = ring.get()) g->setActive(on);
}

void FocusMark::lateUpdate() {
  const UiSystem* ui = uiSystemOf(world());
  const UiSelectable* s = selectable_.get();
  const bool on = ui && s && ui->selected() == s && s->isInteractable();
  if (on != focused_) apply(on);
}

void FocusMark::onDisable() {
  // Before start has run the saved offsets are not filled in, and applying them would overwrite
  // the authored rectangle.
  if (started_ && focused_) apply(false);
}

}  // namespace fq
