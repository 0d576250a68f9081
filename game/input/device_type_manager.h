#pragma once
// DeviceTypeManager: picks keyboard mode or touch mode for the device type and arranges the
// on-screen buttons for it (shown or hidden, positions and scales of a few buttons).
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fq {

class UiCanvasGroup;

class DeviceTypeManager final : public Component {
  FQ_COMPONENT(DeviceTypeManager, Component)
 public:
  enum class DeviceTypeEnum { Desktop = 0, Mobile = 1, Tablet = 2, TV = 3 };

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
  DeviceTypeEnum deviceType = DeviceTypeEnum::Desktop;

  void start() override;
  // Arranges everything for `type` (also used when the type changes at run time).
  void Apply(DeviceTypeEnum type);
};

}  // namespace fq
