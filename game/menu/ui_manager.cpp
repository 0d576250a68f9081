/*
 * Drives a hover panel by switching its whole object on and off from the pointer events; an empty
 * handle makes each call do nothing.
 */
#include "game/menu/ui_manager.h"

#include "engine/core/game_object.h"

namespace fq {

FQ_REGISTER(UIManager) { b.field("uiPanel", &UIManager::uiPanel); }

static void show(const Handle<GameObject>& h, bool on) {
  if (GameObject* o = h.get()) o->setActive(on);
}

void UIManager::start() { show(uiPanel, false); }
void UIManager::onPointerEnter(const PointerEvent&) { show(uiPanel, true); }
void UIManager::onPointerExit(const PointerEvent&) { show(uiPanel, false); }

}  // namespace fq
