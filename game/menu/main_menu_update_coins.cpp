/*
 * Polls the saved coins each update and rewrites the label when the number has changed.
 */
#include "game/menu/main_menu_update_coins.h"

#include <string>

#include "engine/ui/ui_widgets.h"
#include "game/persistence/global_value.h"

namespace fq {

FQ_REGISTER(MainMenuUpdateCoins) { b.field("coins", &MainMenuUpdateCoins::coins); }

void MainMenuUpdateCoins::update() {
  UiText* t = coins.get();
  if (!t) return;
  const int now = GlobalValue::SavedCoins();
  // Without haveShown_, a first count of 0 would match the initial shown_ and never be written.
  if (haveShown_ && now == shown_) return;
  shown_ = now;
  haveShown_ = true;
  t->setText(std::to_string(now));
}

}  // namespace fq
