#pragma once
// ShopManager: the shop's tabs. One panel (a canvas group) is visible and usable at a time; the
// first is shown when the shop starts.
//
// The tab of the visible panel shows its own mark (`tabMarks`, one per panel, in the same order),
// apart from the focus ring: a player moving the focus over the tabs still sees which one is open.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fq {

class GameObject;
class UiCanvasGroup;

class ShopManager final : public Component {
  FQ_COMPONENT(ShopManager, Component)
 public:
  std::vector<Handle<UiCanvasGroup>> canvasGroups;
  std::vector<Handle<GameObject>> tabMarks;  // our own: shown only on the visible panel's tab

  // Shows `canv` if it is one of the panels (hiding the others); always clicks.
  void SwichPanel(UiCanvasGroup* canv);
  // The tab buttons' form: the panel by its index in canvasGroups.
  void SwichPanelAt(int index);
  void ActivePanel(UiCanvasGroup* canv);
  void DisableCanvas();
  // The visible panel's index, or -1.
  int activeIndex() const;

  void start() override;

 private:
  void markTabs();
};

}  // namespace fq
