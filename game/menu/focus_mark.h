#pragma once
// FocusMark: makes the button that has keyboard/gamepad focus stand out from across a room. A
// tint alone is lost on a TV; the focused button grows by `scale` about its centre and shows its
// `ring` (a child drawn around it), and both go back the moment focus moves on.
//
// It sits on the selectable's own object. The rectangle it grows is the one the button had when
// it started, so a button that is moved later should be moved through its parent.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace fq {

class GameObject;
class UiRect;
class UiSelectable;

class FocusMark final : public Component {
  FQ_COMPONENT(FocusMark, Component)
 public:
  float scale = 1.15f;      // size of the focused button against its normal size
  Handle<GameObject> ring;  // shown only while focused; unset: the child named "FocusRing", if any

  bool focused() const { return focused_; }

  void start() override;
  void lateUpdate() override;
  void onDisable() override;

 private:
  void apply(bool on);
  Handle<UiRect> rect_;
  Handle<UiSelectable> selectable_;
  Vec2 baseMin_, baseMax_;
  bool focused_ = false;
  bool started_ = false;
};

}  // namespace fq
