#pragma once
// UIManager: an information panel shown while the pointer is over this element and hidden when
// it leaves (and at start).
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fq {

class GameObject;

class UIManager final : public Component {
  FQ_COMPONENT(UIManager, Component)
 public:
  Handle<GameObject> uiPanel;

  void start() override;
  void onPointerEnter(const PointerEvent&) override;
  void onPointerExit(const PointerEvent&) override;
};

}  // namespace fq
