// The main menu's quit, which asks first and sits away from the level select's back button; the
// focus mark every panel shows; and one Escape doing one thing with an advert over the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/app_events.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widgets.h"
#include "game/ads/ad_card.h"
#include "game/menu/focus_mark.h"
#include "game/menu/main_menu_home_scene.h"
#include "mainmenu/support/menu_run.h"

namespace fq {
namespace {

// Drives the real main menu with clicks and key taps, then reads back the visible panels, the
// selected object and the world's quit request. A test starts from a fresh fixture whose game has
// already run one frame on its own temporary folder. Objects are found by their path below the
// canvas, while the panel list comes from the scene singleton, so both describe the menu as the
// last step left it.
MainMenuHomeScene& menu() { return *MainMenuHomeScene::Instance.get(); }
std::vector<std::string> panels() { return menu().VisiblePanels(); }

class QuitAndFocus : public ::testing::Test {
 protected:
  // Declared before run, which takes its path: members are destroyed in reverse order, so the
  // folder outlives the game that keeps its files there.
  test::TempFolder data;
  test::MenuRun run{data.path()};
  void SetUp() override { run.step(); }
  GameObject* selectedObject() {
    UiSystem* ui = uiSystemOf(run.world());
    return ui && ui->selected() ? &ui->selected()->gameObject() : nullptr;
  }
};

TEST_F(QuitAndFocus, QuitAsksFirstAndNoOrEscapeKeepsTheGame) {
  struct Case {
    const char* name;
    bool useEscape;
  };
  // Both rounds share one world, so the second also proves that a declined question can be asked
  // again.
  for (const Case& c : {Case{"NO", false}, Case{"Escape", true}}) {
    SCOPED_TRACE(c.name);
    run.click("Home/ExitBut");
    EXPECT_FALSE(run.world().quitRequested());
    EXPECT_EQ(panels(), (std::vector<std::string>{"Home", "QuitConfirm"}));
    EXPECT_EQ(selectedObject(), run.find("QuitConfirm/Panel/NoBut")) << "no is the safe default";
    // The keys stay on the question: nothing behind it can be reached.
    run.tap(Key::Up);
    run.tap(Key::Left);
    EXPECT_EQ(selectedObject(), run.find("QuitConfirm/Panel/NoBut"));
    if (c.useEscape)
      run.tap(Key::Escape);
    else
      run.tap(Key::Return);
    EXPECT_EQ(panels(), std::vector<std::string>{"Home"});
    EXPECT_FALSE(run.world().quitRequested());
  }
  run.click("Home/ExitBut");
  // Yes lies to the right of No, so agreeing takes a deliberate move before Return.
  run.tap(Key::Right);
  EXPECT_EQ(selectedObject(), run.find("QuitConfirm/Panel/YesBut"));
  run.tap(Key::Return);
  EXPECT_TRUE(run.world().quitRequested());
}

TEST_F(QuitAndFocus, QuitIsNotWhereTheLevelSelectsBackButtonIs) {
  UiRect* quit = run.get<UiRect>("Home/ExitBut");
  run.click("Home/PlayBut");
  run.step();
  UiRect* back = run.get<UiRect>("Levels/BackBut");
  ASSERT_TRUE(quit && back);
  const Rect a = quit->screenRect(), b = back->screenRect();
  // The comparisons are strict, so rectangles that only touch do not overlap: with a spanning 0 to
  // 10 and b starting at 10, a.x + a.w > b.x is 10 > 10, which is false.
  const bool overlap = a.x < b.x + b.w && a.x + a.w > b.x && a.y < b.y + b.h && a.y + a.h > b.y;
  EXPECT_FALSE(overlap) << "a double Escape-then-click from the level select must not land on quit";
  // Backing out twice with Escape leaves the player on the home panel, never asked to quit.
  run.tap(Key::Escape);
  run.tap(Key::Escape);
  EXPECT_EQ(panels(), std::vector<std::string>{"Home"});
}

TEST_F(QuitAndFocus, TheFocusedButtonGrowsAndShowsItsRingAndLetsGoWhenFocusMoves) {
  GameObject* play = run.find("Home/PlayBut");
  ASSERT_EQ(selectedObject(), play);
  run.step();
  FocusMark* mark = play->getComponent<FocusMark>();
  ASSERT_NE(mark, nullptr);
  UiRect* r = play->getComponent<UiRect>();
  GameObject* ring = play->transform().find("FocusRing") ? &play->transform().find("FocusRing")->gameObject() : nullptr;
  ASSERT_NE(ring, nullptr);
  EXPECT_TRUE(mark->focused());
  EXPECT_TRUE(ring->activeSelf());
  // Width while focused, divided below by the width after focus has left. With a scale of 1.1, 110
  // must fall back to 100; a button that stayed large would give a ratio of 1.
  const float grown = r->sizeDelta().x;
  run.tap(Key::Down);
  EXPECT_NE(selectedObject(), play);
  EXPECT_FALSE(mark->focused());
  EXPECT_FALSE(ring->activeSelf());
  EXPECT_NEAR(grown / r->sizeDelta().x, mark->scale, 1e-3f);
  // The new focus shows it instead.
  FocusMark* now = selectedObject()->getComponent<FocusMark>();
  ASSERT_NE(now, nullptr);
  EXPECT_TRUE(now->focused());
}

TEST_F(QuitAndFocus, EscapeWithAnAdvertOverTheLevelSelectClosesOnlyTheAdvert) {
  run.click("Home/PlayBut");
  ASSERT_EQ(panels(), std::vector<std::string>{"Levels"});
  run.world().createObject("AdCard").addComponent<AdCard>();
  run.step();
  ASSERT_TRUE(AdvertOnScreen(run.world()));
  run.tap(Key::Escape);
  EXPECT_FALSE(AdvertOnScreen(run.world()));
  EXPECT_EQ(panels(), std::vector<std::string>{"Levels"});
  // A second press shows that the level select receives Escape again once the advert is gone.
  run.tap(Key::Escape);
  EXPECT_EQ(panels(), std::vector<std::string>{"Home"});
}

}  // namespace
}  // namespace fq
