/*
 * Both the waits and the taps advance the game through `runner_`, so the condition, the key state
 * and the panel trace are read between whole frames.
 */
#include "content/support/menu_driver.h"

#include "engine/core/game_object.h"
#include "engine/platform/data_folder.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widgets.h"

namespace fq::contenttest {

DataFolder::DataFolder() { setDataFolderOverride(folder.path()); }
// The body runs before the member `folder` is destroyed, so the override is replaced first.
DataFolder::~DataFolder() { setDataFolderOverride(""); }

void MenuDriver::frames(int n) {
  for (int i = 0; i < n; ++i) runner_.stepFrame();
}

bool MenuDriver::inScene(const std::string& name) {
  return waitFor([&] { return runner_.world().activeScene().name == name; });
}

void MenuDriver::tap(Key k) {
  in_.setKey(k, true);
  frames(2);
  in_.setKey(k, false);
  frames(2);
}

std::string MenuDriver::selectedName() {
  UiSystem* ui = uiSystemOf(runner_.world());
  UiSelectable* s = ui ? ui->selected() : nullptr;
  return s ? s->gameObject().name() : "";
}

bool MenuDriver::panelShown(const char* name) {
  // A trace without a panel list counts as not shown.
  Json p = runner_.world().traceFrame()["panels"];
  if (!p.is_array()) return false;
  for (const auto& v : p)
    if (v == name) return true;
  return false;
}

}  // namespace fq::contenttest
