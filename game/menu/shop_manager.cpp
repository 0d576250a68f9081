/*
 * Switches shop panels by changing canvas group flags while their objects stay active. The open
 * tab is not stored: activeIndex reads it back from the groups, so markTabs must run after the
 * panels have changed.
 */
#include "game/menu/shop_manager.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_widgets.h"
#include "game/flow/sound_manager.h"

namespace fq {

FQ_REGISTER(ShopManager) {
  b.field("canvasGroups", &ShopManager::canvasGroups);
  b.field("tabMarks", &ShopManager::tabMarks);
  b.method("SwichPanel", &ShopManager::SwichPanelAt);
  b.method("DisableCanvas", &ShopManager::DisableCanvas);
}

namespace {
// All three change together; alpha alone would leave an invisible panel still taking input.
void showGroup(UiCanvasGroup& g, bool on) {
  g.alpha = on ? 1.0f : 0.0f;
  g.interactable = on;
  g.blocksRaycasts = on;
}
}  // namespace

void ShopManager::start() {
  DisableCanvas();
  // showGroup does not activate objects, so panels saved inactive are switched on here, already
  // hidden.
  for (auto& h : canvasGroups)
    if (UiCanvasGroup* g = h.get()) g->gameObject().setActive(true);
  if (!canvasGroups.empty()) ActivePanel(canvasGroups.front().get());
  markTabs();
}

void ShopManager::markTabs() {
  const int active = activeIndex();
  for (size_t i = 0; i < tabMarks.size(); ++i)
    if (GameObject* m = tabMarks[i].get()) m->setActive(static_cast<int>(i) == active);
}

void ShopManager::DisableCanvas() {
  for (auto& h : canvasGroups)
    if (UiCanvasGroup* g = h.get()) showGroup(*g, false);
}

void ShopManager::ActivePanel(UiCanvasGroup* canv) {
  if (canv) showGroup(*canv, true);
}

void ShopManager::SwichPanel(UiCanvasGroup* canv) {
  bool known = false;
  // Null or a foreign group keeps the current panel; hiding first would leave the shop blank.
  for (auto& h : canvasGroups) known = known || (canv && h.get() == canv);
  if (known) {
    DisableCanvas();
    ActivePanel(canv);
    markTabs();
  }
  SoundManager::Click();
}

void ShopManager::SwichPanelAt(int index) {
  // With three panels, index 3 or -1 becomes null, which only clicks.
  UiCanvasGroup* g =
      index >= 0 && static_cast<size_t>(index) < canvasGroups.size() ? canvasGroups[index].get() : nullptr;
  SwichPanel(g);
}

int ShopManager::activeIndex() const {
  for (size_t i = 0; i < canvasGroups.size(); ++i)
    if (const UiCanvasGroup* g = canvasGroups[i].get(); g && g->interactable && g->alpha > 0)
      return static_cast<int>(i);
  return -1;
}

}  // namespace fq
