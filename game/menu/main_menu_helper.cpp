/*
 * Keeps the referenced object hidden from start until ShowHelper is called; HideHelper hides it
 * again, and an empty handle makes both do nothing.
 */
#include "game/menu/main_menu_helper.h"

#include "engine/core/game_object.h"

namespace fq {

FQ_REGISTER(MainMenuHelper) {
  b.field("Helper", &MainMenuHelper::Helper);
  b.method("ShowHelper", &MainMenuHelper::ShowHelper);
  b.method("HideHelper", &MainMenuHelper::HideHelper);
}

void MainMenuHelper::start() { HideHelper(); }

void MainMenuHelper::ShowHelper() {
  if (GameObject* h = Helper.get()) h->setActive(true);
}

void MainMenuHelper::HideHelper() {
  if (GameObject* h = Helper.get()) h->setActive(false);
}

}  // namespace fq
