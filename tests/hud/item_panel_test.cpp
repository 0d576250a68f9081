// The shipped HUD's item panel, elevator buttons and white flash, and the game's own pointer:
// stored items show as buttons that really take a click, spend one item each and flash the screen
// white; the elevator buttons offer a ride only at a resting lift; the pointer picture sits on the
// mouse at any window size.
#include <gtest/gtest.h>

#include "engine/physics/layers.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widgets.h"
#include "game/input/black_screen_ui.h"
#include "game/input/item_action_ui.h"
#include "game/persistence/global_value.h"
#include "game/player/player.h"
#include "game/player/shield.h"
#include "hud/support/hud_level.h"

namespace fq::hudtest {
namespace {

// Works the shipped HUD mostly through simulated mouse clicks, then reads the result from the
// object tree by path, from the stored counts and from the hero. The stop here plays the part of a
// lift: it counts the rides asked of it, and the test decides whether it is ready. Flashes,
// cool-downs and the idle pointer depend on game time, so the order and length of the waits
// matter. The cursor tests need no HUD and build a small canvas of their own.
struct FakeStop final : Component, IElevatorTrigger {
  FQ_COMPONENT(FakeStop, Component)
 public:
  bool ready = true;
  int ups = 0, downs = 0;
  void Up() override { ++ups; }
  void Down() override { ++downs; }
  bool ReadyToRide() const override { return ready; }
};
FQ_REGISTER(FakeStop) {}

// A button under a hidden parent counts as not shown, and so does a path that names nothing. A
// false result therefore proves something only where the same path has also been seen to give
// true.
bool shown(const HudLevel& h, const std::string& path) {
  const GameObject* o = h.child(path);
  return o && o->activeInHierarchy();
}

// A missing overlay gives -1, which no check can mistake for a clear one at 0.
float flashAlpha(const HudLevel& h) {
  const GameObject* o = h.child("WhiteFlash");
  const UiCanvasGroup* g = o ? o->getComponent<UiCanvasGroup>() : nullptr;
  return g ? g->alpha : -1;
}

// A press and release of the left mouse button over the middle of the object, through the UI's
// own pointer routing (so a canvas group above that swallowed clicks would fail it).
void clickWithMouse(HudLevel& h, const std::string& path) {
  const GameObject* o = h.child(path);
  // This ends only the helper; the calling test carries on after the failure.
  ASSERT_NE(o, nullptr) << path;
  h.frames(1);  // laid out at the head of a frame: a button shown this frame has no place yet
  const Rect r = o->getComponent<UiRect>()->screenRect();
  Input& in = h.lv.input.input;
  in.setMousePosition({r.x + r.w / 2, r.y + r.h / 2});
  // Press and release each get a frame of their own, so the UI sees the button go down and then
  // come up.
  in.setKey(Key::Mouse1, true);
  h.frames(1);
  in.setKey(Key::Mouse1, false);
  h.frames(1);
}

struct ItemPanel : ::testing::Test {
  HudLevel h;
  void SetUp() override {
    std::string err;
    // The shield is spawned from this template, which the fixture has to load itself. A failure
    // here also keeps the test body from running.
    ASSERT_TRUE(h.lv.world.templates().loadFile(std::string(FQ_CONTENT_DIR) + "/templates/Shield.json", err)) << err;
    // Connects the UI to the same input that clickWithMouse writes to, so it has to come before
    // the first click.
    h.ui.setInput(&h.lv.input.input);
    h.lv.input.input.setWindowSize(1280, 720);
    // Stored counts are global, so they are cleared before play starts and the panel begins empty
    // whatever ran earlier.
    GlobalValue::storeGod(0);
    GlobalValue::storeShield(0);
    h.startPlay();
  }
};

TEST_F(ItemPanel, StoredItemsShowAsButtonsThatSpendOneEachAndFlashWhite) {
  EXPECT_FALSE(shown(h, "ItemPanel/Buttons/God"));
  EXPECT_FALSE(shown(h, "ItemPanel/Buttons/Shield"));
  EXPECT_FLOAT_EQ(flashAlpha(h), 0);

  GlobalValue::storeGod(1);
  GlobalValue::storeShield(2);
  h.frames(1);
  ASSERT_TRUE(shown(h, "ItemPanel/Buttons/God"));
  ASSERT_TRUE(shown(h, "ItemPanel/Buttons/Shield"));
  EXPECT_EQ(h.text("ItemPanel/Buttons/God/Count/Text")->text, "1");
  EXPECT_EQ(h.text("ItemPanel/Buttons/Shield/Count/Text")->text, "2");

  clickWithMouse(h, "ItemPanel/Buttons/God");
  EXPECT_TRUE(h.hero()->GodMode);
  EXPECT_EQ(GlobalValue::storeGod(), 0);
  EXPECT_FALSE(shown(h, "ItemPanel/Buttons/God")) << "no items left";
  // The flash is read twice: still above 0.3 about 0.2 s after the click, and back to 0 by about
  // 0.6 s.
  h.lv.seconds(0.2);
  EXPECT_GT(flashAlpha(h), 0.3f) << "the white flash shows";
  h.lv.seconds(0.4);
  EXPECT_FLOAT_EQ(flashAlpha(h), 0) << "and is gone again";
  // A flash cut short by a panel hiding the HUD does not stay white.
  h.lv.world.findObjectOfType<BlackScreenUI>()->Flash(Color{1, 1, 1, 1});
  h.frames(6);
  ASSERT_GT(flashAlpha(h), 0);
  // Hidden and shown again with no frame between, so the flash has to be cleared even by the
  // shortest possible hide.
  h.gui->setActive(false);
  h.gui->setActive(true);
  h.frames(2);
  EXPECT_FLOAT_EQ(flashAlpha(h), 0);

  // The button is hidden at this point, so the click lands where it would be and the store stays
  // at 2.
  clickWithMouse(h, "ItemPanel/Buttons/Shield");
  EXPECT_EQ(GlobalValue::storeShield(), 2) << "no item buttons while god mode runs";
  // Long enough for god mode to run out, which the next line makes sure of before the shield is
  // tried again.
  h.lv.seconds(10);
  ASSERT_FALSE(h.hero()->GodMode);
  clickWithMouse(h, "ItemPanel/Buttons/Shield");
  EXPECT_NE(Shield::Instance.get(), nullptr);
  EXPECT_EQ(GlobalValue::storeShield(), 1);
  UiButton* shieldBut = h.child("ItemPanel/Buttons/Shield")->getComponent<UiButton>();
  EXPECT_FALSE(shieldBut->interactable) << "cooling down";
  // The fill climbs over a cool-down of about 3 s: near 0 just after the click, about 1.5 / 3 =
  // 0.5 at the second reading, and full once 1.5 + 1.6 = 3.1 s have passed.
  const float early = h.image("ItemPanel/Buttons/Shield/Fill")->fillAmount;
  h.lv.seconds(1.5);
  const float mid = h.image("ItemPanel/Buttons/Shield/Fill")->fillAmount;
  EXPECT_LT(early, 0.1f);
  EXPECT_NEAR(mid, 0.5f, 0.1f);
  h.lv.seconds(1.6);
  EXPECT_TRUE(shieldBut->interactable);
  EXPECT_FLOAT_EQ(h.image("ItemPanel/Buttons/Shield/Fill")->fillAmount, 1);
}

TEST_F(ItemPanel, InAHidingZoneThePanelIsHidden) {
  GlobalValue::storeGod(1);
  h.frames(1);
  ASSERT_TRUE(shown(h, "ItemPanel/Buttons/God"));
  // The item is still in store, so only the hero's layer can account for the button going away.
  h.hero()->gameObject().setLayer(LayerMask::nameToLayer("HidingZone"));
  h.frames(1);
  EXPECT_FALSE(shown(h, "ItemPanel/Buttons/God"));
}

TEST_F(ItemPanel, ElevatorButtonsOfferARideOnlyAtARestingLift) {
  ActionButtonElevatorUI* buttons = ActionButtonElevatorUI::Instance.get();
  ASSERT_NE(buttons, nullptr);
  EXPECT_FALSE(h.gm->isPlayerStandOnElevator());
  EXPECT_FALSE(shown(h, "ElevatorButtons/Up"));

  FakeStop& stop = h.lv.world.createObject("Stop").addComponent<FakeStop>();
  // Being at a stop and being offered a ride are separate: this call makes the hero count as
  // standing on the elevator, while ReadyToRide decides whether the buttons show.
  buttons->SetCurrentElevator(&stop);
  h.frames(1);
  EXPECT_TRUE(h.gm->isPlayerStandOnElevator());
  ASSERT_TRUE(shown(h, "ElevatorButtons/Up"));
  ASSERT_TRUE(shown(h, "ElevatorButtons/Down"));
  clickWithMouse(h, "ElevatorButtons/Up");
  // Goes to the button directly, so this line checks what the button is connected to and not the
  // pointer routing.
  h.child("ElevatorButtons/Down")->getComponent<UiButton>()->click();
  EXPECT_EQ(stop.ups, 1);
  EXPECT_EQ(stop.downs, 1);

  stop.ready = false;  // the lift is moving
  h.frames(1);
  EXPECT_FALSE(shown(h, "ElevatorButtons/Up"));
  EXPECT_TRUE(h.gm->isPlayerStandOnElevator()) << "still at the stop: up and down stay off the hero";

  stop.ready = true;
  buttons->RemoveCurrentElevator();
  h.frames(1);
  EXPECT_FALSE(shown(h, "ElevatorButtons/Down"));
  EXPECT_FALSE(h.gm->isPlayerStandOnElevator());

  buttons->SetCurrentElevator(&stop);
  // The stop is destroyed without RemoveCurrentElevator, so the buttons have to notice for
  // themselves that it has gone. The stop reference must not be used after this.
  h.lv.world.destroy(&stop.gameObject());
  h.frames(2);
  EXPECT_FALSE(shown(h, "ElevatorButtons/Up")) << "a stop that is gone offers nothing";
  EXPECT_FALSE(h.gm->isPlayerStandOnElevator());
}

TEST(GameCursor, ThePictureSitsOnTheMouseAndTheSystemPointerComesBackAfter) {
  const struct {
    Vec2 screen, mouse;
  } cases[] = {{{1280, 720}, {100, 50}}, {{1920, 1080}, {1500, 900}}, {{800, 600}, {0, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.screen.x) + "x" + ::testing::PrintToString(c.screen.y));
    fq::testing::Level lv;
    UiSystem& ui = lv.world.addSubsystem(std::make_unique<UiSystem>());
    ui.setScreenSize(c.screen);
    GameObject& root = lv.world.createObject("Cursor");
    root.addComponent<Canvas>().matchWidthOrHeight = 1;
    GameObject& area = lv.world.createObject("Area", &root);
    area.addComponent<UiRect>().stretch();
    GameObject& pic = lv.world.createObject("Pointer", &area);
    UiRect& r = pic.addComponent<UiRect>();
    // The pivot is the picture's top left corner and the offsets make it 40 by 40, so it is that
    // corner which has to meet the mouse.
    r.pivot = {0, 1};
    r.offsetMin = {0, -40};
    r.offsetMax = {40, 0};
    auto& cursor = root.addComponent<CustomCursor>();
    cursor.mCursorVisual = &pic;
    lv.input.input.setMousePosition(c.mouse);
    lv.frames(3);
    EXPECT_FALSE(lv.input.input.systemCursorVisible());
    // One pixel of slack allows for rounding when the canvas is scaled to the window.
    EXPECT_NEAR(r.screenRect().x, c.mouse.x, 1);
    EXPECT_NEAR(r.screenRect().y, c.mouse.y, 1);
    // No frame runs before the check, so switching the cursor off has to bring the system pointer
    // back at once.
    root.setActive(false);
    EXPECT_TRUE(lv.input.input.systemCursorVisible());
  }
}

TEST(GameCursor, WithAnIdleTimeThePictureShowsOnlyWhileTheMouseIsInUse) {
  fq::testing::Level lv;
  lv.world.addSubsystem(std::make_unique<UiSystem>()).setScreenSize({1280, 720});
  GameObject& root = lv.world.createObject("Cursor");
  root.addComponent<Canvas>();
  GameObject& area = lv.world.createObject("Area", &root);
  area.addComponent<UiRect>().stretch();
  GameObject& pic = lv.world.createObject("Pointer", &area);
  pic.addComponent<UiRect>();
  auto& cursor = root.addComponent<CustomCursor>();
  cursor.mCursorVisual = &pic;
  cursor.hideAfterIdle = 3;
  lv.frames(2);
  EXPECT_FALSE(pic.activeSelf()) << "not before the mouse moves";
  lv.input.input.setMousePosition({300, 200});
  lv.frames(1);
  EXPECT_TRUE(pic.activeSelf());
  lv.seconds(2.5);
  EXPECT_TRUE(pic.activeSelf());
  // 2.5 + 0.6 = 3.1 s without movement, just past the limit of 3, while the check before it fell
  // inside.
  lv.seconds(0.6);
  EXPECT_FALSE(pic.activeSelf()) << "gone after three still seconds";
  // A move of a single pixel is enough to count as use.
  lv.input.input.setMousePosition({301, 200});
  lv.frames(1);
  EXPECT_TRUE(pic.activeSelf()) << "back on the next move";
}

}  // namespace
}  // namespace fq::hudtest
