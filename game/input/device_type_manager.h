#pragma once
// DeviceTypeManager: picks keyboard mode or touch mode for the device type and arranges the
// on-screen buttons for it (shown or hidden, positions and scales of a few buttons).
//
// What it promises:
// - A level that sets `deviceType` to Desktop, Mobile, Tablet or TV gets exactly that layout, for
//   the whole level.
// - Auto (the default) follows the player: the touch layout (Mobile) when the input is in touch
//   mode as the level starts, the keyboard layout (Desktop) otherwise. On the keyboard layout the
//   first finger on the screen switches to the touch layout; if that switch happened during the
//   level, a keyboard key switches back, so a laptop's keyboard still plays after a touch.
// - `TouchUI`, when set, is everything that only touch play uses: shown with the touch layout and
//   hidden with the keyboard layout. Left unset, the keyboard layout keeps the non-touch buttons
//   visible as indicators.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fq {

class UiCanvasGroup;
class Input;

class DeviceTypeManager final : public Component {
  FQ_COMPONENT(DeviceTypeManager, Component)
 public:
  // Auto is not a device: it asks the manager to choose (see above). It stays out of the device
  // numbering so that a level's explicit 0..3 keep their meaning.
  enum class DeviceTypeEnum { Auto = -1, Desktop = 0, Mobile = 1, Tablet = 2, TV = 3 };

  Handle<GameObject> ArrowsUI;
  Handle<GameObject> JetpackUI;
  Handle<GameObject> ThrowUI;
  Handle<GameObject> MeleeAttackUI;
  Handle<GameObject> RangeAttackUI;
  Handle<GameObject> RunOrSlideUI;
  Handle<GameObject> JumpUI;
  Handle<GameObject> DoggeUI;
  Handle<GameObject> PushandPullUI;
  Handle<UiCanvasGroup> ActioncanvasGroup;
  Handle<UiCanvasGroup> ButtcanvasGroup;
  Handle<GameObject> InfoUI;
  Handle<GameObject> TouchUI;
  DeviceTypeEnum deviceType = DeviceTypeEnum::Auto;

  void start() override;
  void update() override;
  // Arranges everything for `type` (also used when the type changes at run time). Auto and
  // unknown values are refused with a warning and change nothing.
  void Apply(DeviceTypeEnum type);
  // True while the manager chooses the type itself (the level left it on Auto).
  bool choosesItself() const { return auto_; }

 private:
  const Input* input() const;

  bool auto_ = false;
  bool switchedByTouch_ = false;
};

}  // namespace fq
