// The shop's tabs show which panel is open apart from the keyboard focus: moving the focus over
// the tabs does not move the mark, choosing a tab does.
#include <gtest/gtest.h>

#include <string>

#include "common/temp_folder.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widgets.h"
#include "game/menu/focus_mark.h"
#include "game/menu/shop_manager.h"
#include "shop/support/shop_run.h"

namespace fq {
namespace {

const std::string kBoard = "ShopPopup/Board/";

TEST(ShopTabs, TheOpenTabIsMarkedWhateverHasTheFocus) {
  test::TempFolder data;
  test::ShopRun run(data.path());
  run.openShopFromMenu();
  UiSystem* ui = run.world().subsystem<UiSystem>();
  ASSERT_NE(ui, nullptr);
  auto marked = [&] {
    std::string out;
    for (const char* tab : {"ItemsTab", "CharactersTab", "CoinsTab"}) {
      GameObject* mark = run.find(kBoard + tab + "/Current");
      if (mark && mark->activeInHierarchy()) out += tab;
    }
    return out;
  };
  EXPECT_EQ(marked(), "ItemsTab");
  ui->select(run.get<UiSelectable>(kBoard + "ItemsTab"));
  run.tap(Key::Right);
  EXPECT_EQ(ui->selected(), run.get<UiSelectable>(kBoard + "CharactersTab"));
  EXPECT_EQ(marked(), "ItemsTab") << "the focus alone does not change the open tab";
  EXPECT_TRUE(run.get<FocusMark>(kBoard + "CharactersTab")->focused());
  run.tap(Key::Return);
  EXPECT_EQ(marked(), "CharactersTab");
  run.tap(Key::Right);
  run.tap(Key::Return);
  EXPECT_EQ(marked(), "CoinsTab");
}

}  // namespace
}  // namespace fq
