#pragma once
// ShopManager: the shop's tabs. One panel (a canvas group) is visible and usable at a time; the
// first is shown when the shop starts.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fq {

class UiCanvasGroup;

class ShopManager final : public Component {
  FQ_COMPONENT(ShopManager, Component)
 public:
  std::vector<Handle<UiCanvasGroup>> canvasGroups;

  // Shows `canv` if it is one of the panels (hiding the others); always clicks.
  void SwichPanel(UiCanvasGroup* canv);
  // The tab buttons' form: the panel by its index in canvasGroups.
  void SwichPanelAt(int index);
  void ActivePanel(UiCanvasGroup* canv);
  void DisableCanvas();
  // The visible panel's index, or -1.
  int activeIndex() const;

  void start() override;
};

}  // namespace fq
