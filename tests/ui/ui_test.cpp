// The UI: layout by anchors, pointer routing to buttons (clicks, holds, blocking, groups),
// navigation, sliders, input fields, and drawing.
#include <gtest/gtest.h>

#include "engine/backend/sdl_render.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_dump.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widgets.h"

namespace fq {
namespace {

// Runs a small world without a window: a test places elements on one canvas, feeds touches or keys
// into the input, calls frame() and looks at the counters, states or values that come out.
// Elements are placed in canvas units with the origin at the centre and y upwards.
class UiTest : public ::testing::Test {
 protected:
  // Members are initialised from top to bottom, and the references below are made from this world,
  // so it has to stay first.
  World world{1};
  RenderSystem& rs = world.addSubsystem(std::make_unique<RenderSystem>());
  UiSystem& ui = world.addSubsystem(std::make_unique<UiSystem>());
  Input input;
  GameObject& canvasObject = world.createObject("Canvas");
  Canvas& canvas = canvasObject.addComponent<Canvas>();

  void SetUp() override {
    // The UI takes its pointers and keys from this Input, so it has to be connected before a test
    // sends any.
    ui.setInput(&input);
    ui.attachToRenderer(rs);
    setScreen(1280, 720);
  }
  // Both sides get the same size: touches arrive as fractions of the window while rectangles are
  // laid out in its pixels, and the two must agree for a touch to hit its element.
  void setScreen(int w, int h) {
    ui.setScreenSize({float(w), float(h)});
    input.setWindowSize(w, h);
  }
  // Input comes before the world step. Tests send their events first and then call this, so the
  // step sees them in the same frame.
  void frame() {
    input.beginFrame();
    world.step();
  }

  // A rectangle by its centre and size in canvas units (anchored at the canvas centre).
  GameObject& element(const char* name, Vec2 center, Vec2 size, GameObject* parent = nullptr) {
    // Without a parent the element goes straight under the canvas, and a later one lies on top of
    // an earlier one. A centre of (400, -200) with size 200x100 gives offsets (300, -250) and
    // (500, -150).
    GameObject& o = world.createObject(name, parent ? parent : &canvasObject);
    auto& r = o.addComponent<UiRect>();
    r.offsetMin = center - size * 0.5f;
    r.offsetMax = center + size * 0.5f;
    o.addComponent<UiImage>();
    return o;
  }
  // The handlers made by button() keep a reference to this, so a test's Counts must live for as
  // long as the button can still fire.
  struct Counts {
    int clicks = 0, presses = 0, releases = 0;
  };
  // The fixed size of 200x100 means a button reaches 100 units sideways and 50 up and down from
  // its centre; the touch points in the tests rely on that.
  UiButton& button(const char* name, Vec2 center, Counts& counts, GameObject* parent = nullptr) {
    GameObject& o = element(name, center, {200, 100}, parent);
    auto& b = o.addComponent<UiButton>();
    b.onClick.subscribe(nullptr, [&counts] { ++counts.clicks; });
    b.onPress.subscribe(nullptr, [&counts] { ++counts.presses; });
    b.onRelease.subscribe(nullptr, [&counts] { ++counts.releases; });
    return b;
  }
  // Window pixels of a canvas point (canvas centre is the window centre at 1280x720).
  Vec2 normalized(Vec2 canvasPoint) const { return {(640 + canvasPoint.x) / 1280, (360 - canvasPoint.y) / 720}; }
  // Canvas y grows upwards and window y downwards, hence the subtraction in normalized(): (10, 5)
  // becomes pixel (650, 355), divided by 1280 and 720. The numbers are fixed, so this fits the
  // default screen size alone.
  void touch(int64_t id, TouchAction a, Vec2 canvasPoint) { input.touch(id, a, normalized(canvasPoint)); }
};

TEST_F(UiTest, PressAndReleaseOnAButtonClicksOnce) {
  Counts c;
  button("ok", {0, 0}, c);
  frame();
  touch(1, TouchAction::Down, {10, 5});
  frame();
  EXPECT_EQ(c.presses, 1);
  EXPECT_EQ(c.clicks, 0) << "no click until the release";
  touch(1, TouchAction::Up, {10, 5});
  // The two further frames show that one release does not click again later.
  frame();
  frame();
  frame();
  EXPECT_EQ(c.clicks, 1);
  EXPECT_EQ(c.releases, 1);
}

TEST_F(UiTest, ReleasingAwayFromTheButtonReleasesWithoutAClick) {
  Counts c;
  button("ok", {0, 0}, c);
  touch(1, TouchAction::Down, {0, 0});
  frame();
  // The button ends at x 100, so 400 is well outside it. The press still belongs to the button,
  // which is why it gets the release but no click.
  touch(1, TouchAction::Move, {400, 0});
  frame();
  touch(1, TouchAction::Up, {400, 0});
  frame();
  EXPECT_EQ(c.presses, 1);
  EXPECT_EQ(c.releases, 1);
  EXPECT_EQ(c.clicks, 0);
  // A press that starts elsewhere and ends on the button is not a click either.
  touch(2, TouchAction::Down, {400, 0});
  frame();
  // The second pointer was already down when it reached the button, so even a release right over
  // it counts as neither press nor click.
  touch(2, TouchAction::Move, {0, 0});
  frame();
  touch(2, TouchAction::Up, {0, 0});
  frame();
  EXPECT_EQ(c.clicks, 0);
  EXPECT_EQ(c.presses, 1);
}

// Each pointer holds its own button: lifting the first must leave the second held. This is what
// on-screen movement and jump controls need.
TEST_F(UiTest, HoldButtonsReportPressAndReleaseForSeveralPointersAtOnce) {
  Counts left, jump;
  UiButton& l = button("left", {-400, -200}, left);
  UiButton& j = button("jump", {400, -200}, jump);
  touch(1, TouchAction::Down, {-400, -200});
  touch(2, TouchAction::Down, {400, -200});
  frame();
  EXPECT_TRUE(l.isHeld());
  EXPECT_TRUE(j.isHeld());
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_TRUE(l.isHeld()) << "held while the finger stays";
  touch(1, TouchAction::Up, {-400, -200});
  frame();
  EXPECT_FALSE(l.isHeld());
  EXPECT_TRUE(j.isHeld());
  EXPECT_EQ(left.releases, 1);
  EXPECT_EQ(jump.releases, 0);
  // Focus loss cancels the other finger: released, no click.
  input.releaseAll();
  // The cancelled touch reaches the button in the next frame, not inside releaseAll().
  frame();
  EXPECT_FALSE(j.isHeld());
  EXPECT_EQ(jump.releases, 1);
  EXPECT_EQ(jump.clicks, 0);
  // Still one press each after all the held frames, so holding does not repeat the press.
  EXPECT_EQ(left.presses, 1);
  EXPECT_EQ(jump.presses, 1);
}

TEST_F(UiTest, MouseClicksLikeAFingerAndHighlightsWhatItIsOver) {
  Counts c;
  UiButton& b = button("ok", {0, 0}, c);
  // The mouse is given in window pixels, unlike the touches. The button covers x 540 to 740 and y
  // 310 to 410, so (100, 100) is off it and (640, 360) is its centre.
  input.setMousePosition({100, 100});
  frame();
  EXPECT_EQ(b.state(), SelectableState::Normal);
  input.setMousePosition({640, 360});
  frame();
  EXPECT_EQ(b.state(), SelectableState::Highlighted);
  input.setMousePosition({640, 360});
  input.setKey(Key::Mouse1, true);
  frame();
  input.setKey(Key::Mouse1, false);
  frame();
  EXPECT_EQ(c.clicks, 1);
  input.setMousePosition({100, 100});
  frame();
  EXPECT_EQ(b.state(), SelectableState::Normal);
}

TEST_F(UiTest, ClickCallsHandlersNamedInData) {
  Counts c;
  UiButton& b = button("ok", {0, 0}, c);
  GameObject& target = world.createObject("door");
  // A slider serves as the target because the call leaves a visible trace in its value. The
  // maximum is raised to 10 so that 7 lies within the range.
  auto& s = target.addComponent<UiSlider>();
  s.maxValue = 10;
  FieldContext ctx;
  // The resolver ignores the reference in the data and hands back the door object whatever the
  // number is.
  ctx.resolveObject = [&](const Json&) { return &target; };
  std::string err;
  // The handler is loaded through the field description of the type, as data would be, and not by
  // subscribing in code.
  const FieldInfo* f = b.type().findField("onClick");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->fromJson(b, Json::parse(R"([{"target": 1, "method": "SetValue", "arg": 7.0}])"), ctx, err)) << err;
  touch(1, TouchAction::Down, {0, 0});
  frame();
  touch(1, TouchAction::Up, {0, 0});
  frame();
  // The handler subscribed in code still fires too: loading the named ones did not replace it.
  EXPECT_EQ(c.clicks, 1);
  EXPECT_EQ(s.value, 7);
}

// One way of switching a button on or off. The setup gets the button, the group on the button
// itself and the group on its parent panel; it is a plain function pointer, so the lambdas below
// cannot capture anything.
struct BlockCase {
  const char* name;
  void (*setup)(UiButton& button, UiCanvasGroup& buttonGroup, UiCanvasGroup& panelGroup);
  bool fires;
};

class NonInteractable : public UiTest, public ::testing::WithParamInterface<BlockCase> {};

// The button sits in a panel and both carry a group, so each case can change one level and leave
// the others at their defaults.
TEST_P(NonInteractable, DecidesWhetherTheButtonFires) {
  const BlockCase& p = GetParam();
  GameObject& panel = world.createObject("panel", &canvasObject);
  auto& panelGroup = panel.addComponent<UiCanvasGroup>();
  Counts c;
  UiButton& b = button("ok", {0, 0}, c, &panel);
  auto& buttonGroup = b.gameObject().addComponent<UiCanvasGroup>();
  p.setup(b, buttonGroup, panelGroup);
  touch(1, TouchAction::Down, {0, 0});
  frame();
  touch(1, TouchAction::Up, {0, 0});
  frame();
  EXPECT_EQ(c.clicks, p.fires ? 1 : 0);
  EXPECT_EQ(c.presses, p.fires ? 1 : 0);
  // The state has to agree with the behaviour: a button that does not fire shows as disabled, and
  // one that fires does not.
  EXPECT_EQ(b.state() == SelectableState::Disabled, !p.fires);
}

// The last argument turns each case's name into the test's name, which GoogleTest requires to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, NonInteractable,
    ::testing::Values(BlockCase{"interactable", [](UiButton&, UiCanvasGroup&, UiCanvasGroup&) {}, true},
                      BlockCase{"buttonDisabled",
                                [](UiButton& b, UiCanvasGroup&, UiCanvasGroup&) { b.interactable = false; }, false},
                      BlockCase{"groupNotInteractable",
                                [](UiButton&, UiCanvasGroup&, UiCanvasGroup& g) { g.interactable = false; }, false},
                      BlockCase{"ownGroupNotInteractable",
                                [](UiButton&, UiCanvasGroup& g, UiCanvasGroup&) { g.interactable = false; }, false},
                      BlockCase{"ignoresParentGroup",
                                [](UiButton&, UiCanvasGroup& own, UiCanvasGroup& parent) {
                                  // The same parent setting stops the button in
                                  // groupNotInteractable; here the button's own group cuts the
                                  // parent off, so it fires.
                                  parent.interactable = false;
                                  own.ignoreParentGroups = true;
                                },
                                true},
                      BlockCase{"componentDisabled",
                                [](UiButton& b, UiCanvasGroup&, UiCanvasGroup&) { b.setEnabled(false); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, ACoveringPanelBlocksThePointerUnlessItLetsRaysThrough) {
  Counts c;
  button("ok", {0, 0}, c);
  GameObject& cover = element("cover", {0, 0}, {1280, 720});  // later sibling: on top
  // The cover gets its group before the first click, so that click also shows that a group with
  // default settings blocks.
  auto& coverGroup = cover.addComponent<UiCanvasGroup>();
  auto click = [&] {
    touch(1, TouchAction::Down, {0, 0});
    frame();
    touch(1, TouchAction::Up, {0, 0});
    frame();
  };
  click();
  EXPECT_EQ(c.clicks, 0) << "the cover takes the pointer";
  EXPECT_EQ(c.presses, 0);
  coverGroup.blocksRaycasts = false;
  click();
  EXPECT_EQ(c.clicks, 1) << "a group that does not block lets it through";
  // Blocking is switched back on before the image flag is tried, so the next click can get through
  // for one reason only. The same is done with the flag before the cover is made inactive.
  coverGroup.blocksRaycasts = true;
  cover.getComponent<UiImage>()->raycastTarget = false;
  click();
  EXPECT_EQ(c.clicks, 2) << "an image that is not a raycast target does not block";
  cover.getComponent<UiImage>()->raycastTarget = true;
  cover.setActive(false);
  click();
  EXPECT_EQ(c.clicks, 3) << "an inactive cover does not block";
}

// Offsets are canvas units from the anchors with y upwards; the expected rectangles are window
// pixels from the top left with y downwards.
struct AnchorCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, offsetMin, offsetMax;
  Rect at1280x720, at1920x1080;  // window pixels
};

class Anchors : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(Anchors, PlaceTheRectangleAtEitherWindowSize) {
  const AnchorCase& c = GetParam();
  GameObject& o = world.createObject(c.name, &canvasObject);
  auto& r = o.addComponent<UiRect>();
  r.anchorMin = c.anchorMin;
  r.anchorMax = c.anchorMax;
  r.pivot = c.pivot;
  r.offsetMin = c.offsetMin;
  r.offsetMax = c.offsetMax;
  // Layout is called directly, since no input or world step is needed to place a rectangle.
  ui.layout(world);
  EXPECT_EQ(r.screenRect(), c.at1280x720);
  // Offsets grow with the scale while anchors follow the new edges. The bottom bar goes from 1280
  // - 20 = 1260 wide at y 720 - 90 = 630 to 1890 wide at y 945. The comparison allows a small
  // rounding error here.
  setScreen(1920, 1080);  // scale 1.5
  ui.layout(world);
  Rect s = r.screenRect();
  EXPECT_NEAR(s.x, c.at1920x1080.x, 1e-3f);
  EXPECT_NEAR(s.y, c.at1920x1080.y, 1e-3f);
  EXPECT_NEAR(s.w, c.at1920x1080.w, 1e-3f);
  EXPECT_NEAR(s.h, c.at1920x1080.h, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Anchors,
    ::testing::Values(
        AnchorCase{"centred",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {-100, -50},
                   {100, 50},
                   {540, 310, 200, 100},
                   {810, 465, 300, 150}},
        // Top-left corner, 20 units in from both edges.
        AnchorCase{"topLeft", {0, 1}, {0, 1}, {0, 1}, {20, -120}, {220, -20}, {20, 20, 200, 100}, {30, 30, 300, 150}},
        // Stretched along the bottom with 10-unit margins, 80 units tall.
        AnchorCase{
            "bottomBar", {0, 0}, {1, 0}, {0.5f, 0}, {10, 10}, {-10, 90}, {10, 630, 1260, 80}, {15, 945, 1890, 120}},
        // Right half of the screen, full height.
        AnchorCase{
            "rightHalf", {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {640, 0, 640, 720}, {960, 0, 960, 1080}}),
    [](const auto& info) { return std::string(info.param.name); });

// At 2560x720 the width asks for scale 2 and the height for 1. Match 0 takes the width, 1 the
// height, and 0.5 blends them by powers: the square root of 2 times 1, about 1.414, not the
// average 1.5. At 640x360 both ask for 0.5, so the blend changes nothing.
TEST_F(UiTest, ScaleMatchesWidthHeightOrABlend) {
  const struct {
    float match;
    Vec2 screen;
    float scale;
  } cases[] = {
      {0, {2560, 720}, 2}, {1, {2560, 720}, 1}, {0.5f, {2560, 720}, std::sqrt(2.0f)}, {0.5f, {640, 360}, 0.5f}};
  for (const auto& c : cases) {
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.scaleFactorFor(c.screen), c.scale, 1e-4f) << c.match << " " << c.screen.x;
  }
}

TEST_F(UiTest, AnchoredPositionAndSizeHelpersKeepThePivot) {
  GameObject& o = world.createObject("r", &canvasObject);
  auto& r = o.addComponent<UiRect>();
  // The pivot is the top left corner, so the position names that corner: the rectangle runs from x
  // 10 to 310 and down from y -20 to -60. With another pivot the same two calls would give other
  // offsets.
  r.pivot = {0, 1};
  r.setSizeDelta({300, 40});
  r.setAnchoredPosition({10, -20});
  EXPECT_EQ(r.offsetMin, Vec2(10, -60));
  EXPECT_EQ(r.offsetMax, Vec2(310, -20));
  EXPECT_EQ(r.anchoredPosition(), Vec2(10, -20));
  EXPECT_EQ(r.sizeDelta(), Vec2(300, 40));
}

// Four buttons form a square, so each direction has one obvious neighbour and the expected
// selection can be read off the positions.
TEST_F(UiTest, DPadMovesTheSelectionAndSubmitClicks) {
  Counts a, b, c, d;
  UiButton& tl = button("tl", {-300, 100}, a);
  UiButton& tr = button("tr", {300, 100}, b);
  UiButton& bl = button("bl", {-300, -100}, c);
  UiButton& br = button("br", {300, -100}, d);
  frame();
  // The release gets a frame of its own, so the next call is a fresh press and not a button still
  // held.
  auto pad = [&](GamepadButton btn) {
    input.connectGamepad(0);
    input.setGamepadButton(0, btn, true);
    frame();
    input.setGamepadButton(0, btn, false);
    frame();
  };
  EXPECT_EQ(ui.selected(), nullptr);
  pad(GamepadButton::DPadDown);
  EXPECT_EQ(ui.selected(), &tl) << "the first press selects the first selectable";
  pad(GamepadButton::DPadRight);
  EXPECT_EQ(ui.selected(), &tr);
  pad(GamepadButton::DPadDown);
  EXPECT_EQ(ui.selected(), &br);
  pad(GamepadButton::DPadLeft);
  EXPECT_EQ(ui.selected(), &bl);
  pad(GamepadButton::DPadLeft);
  EXPECT_EQ(ui.selected(), &bl) << "nothing further left";
  tl.interactable = false;
  // The selection is at the bottom left and the button straight above it is disabled, so the
  // search goes on to the one diagonally above.
  pad(GamepadButton::DPadUp);
  EXPECT_EQ(ui.selected(), &tr) << "a disabled one is skipped for the next in that direction";
  // By position, down from the top right would lead to the bottom right, so landing on the bottom
  // left proves the explicit link was used.
  tr.navDown = &bl;
  pad(GamepadButton::DPadDown);
  EXPECT_EQ(ui.selected(), &bl) << "an explicit neighbour wins";
  pad(GamepadButton::A);
  EXPECT_EQ(c.clicks, 1);
  EXPECT_EQ(bl.state(), SelectableState::Selected);
  input.setKey(Key::Up, true);
  frame();
  EXPECT_EQ(ui.selected(), &tr) << "arrow keys navigate too";
  input.setKey(Key::Up, false);
  frame();

  // A button kept out of navigation is never selected, and Space never clicks it.
  tr.navigable = false;
  tl.interactable = true;
  // The top right button was selected when it was taken out of navigation, which is the case where
  // Space could still have reached it.
  input.setKey(Key::Space, true);
  frame();
  input.setKey(Key::Space, false);
  EXPECT_EQ(b.clicks, 0);
  // With nothing selected, the first press picks a starting point and the second moves right from
  // there. The top left button is enabled again, so a plain search by position would lead from it
  // to the excluded one.
  ui.select(nullptr);
  pad(GamepadButton::DPadRight);
  EXPECT_NE(ui.selected(), &tr);
  pad(GamepadButton::DPadRight);
  EXPECT_NE(ui.selected(), &tr);
}

TEST_F(UiTest, SliderFollowsThePointerAndTheDPad) {
  GameObject& o = element("volume", {0, 0}, {400, 40});
  auto& s = o.addComponent<UiSlider>();
  s.minValue = 0;
  s.maxValue = 10;
  s.wholeNumbers = true;
  // Starts outside the slider's range, so a handler that did not run cannot pass for a reported
  // value.
  float last = -1;
  int changes = 0;
  s.onValueChanged.subscribe(nullptr, [&](float v) {
    last = v;
    ++changes;
  });
  // The slider covers x -200 to 200, so this press is 100 of 400 units in: 0.25 of the range 0 to
  // 10 is 2.5.
  touch(1, TouchAction::Down, {-200 + 100, 0});  // a quarter of the way
  frame();
  EXPECT_EQ(s.value, 3) << "2.5 rounds to a whole number";
  // The finger is now past the slider's right end but still drags it, because the press began
  // there.
  touch(1, TouchAction::Move, {500, 0});
  frame();
  EXPECT_EQ(s.value, 10) << "clamped at the end";
  touch(1, TouchAction::Up, {500, 0});
  frame();
  // The arrow keys act on the selection, so the slider is selected explicitly before the key is
  // pressed.
  ui.select(&s);
  input.setKey(Key::Left, true);
  frame();
  EXPECT_EQ(s.value, 9);
  EXPECT_EQ(ui.selected(), &s) << "left and right change a slider instead of leaving it";
  EXPECT_EQ(last, 9);
  // The three changes are to 3, 10 and 9. Lifting the finger and selecting the slider report
  // nothing.
  EXPECT_EQ(changes, 3);
}

TEST_F(UiTest, InputFieldTakesTextWhileFocused) {
  GameObject& o = element("name", {0, 0}, {400, 60});
  auto& f = o.addComponent<UiInputField>();
  // The limit is in characters: the four Cyrillic letters take eight bytes yet leave room for two
  // more, so "42" fits and the exclamation mark is cut.
  f.characterLimit = 6;
  std::string ended;
  f.onEndEdit.subscribe(nullptr, [&](const std::string& t) { ended = t; });
  ui.insertText("ignored");
  EXPECT_EQ(f.text, "") << "not focused yet";
  touch(1, TouchAction::Down, {0, 0});
  frame();
  touch(1, TouchAction::Up, {0, 0});
  frame();
  ASSERT_TRUE(f.isFocused());
  EXPECT_TRUE(ui.wantsTextInput());
  ui.insertText("Ёжик\n");
  ui.insertText("42!");
  EXPECT_EQ(f.text, "Ёжик42") << "the line break is dropped and the limit counts characters";
  // Backspace arrives as a key through the input and not as inserted text, so a frame has to run
  // before the text changes.
  input.setKey(Key::Backspace, true);
  frame();
  input.setKey(Key::Backspace, false);
  frame();
  EXPECT_EQ(f.text, "Ёжик4");
  f.text = "Ёж";
  f.deleteBackward();
  EXPECT_EQ(f.text, "Ё") << "a two-byte letter goes whole";
  // This is the first byte of a two-byte UTF-8 letter. Kept without its second byte it would leave
  // the text invalid, so it must be dropped.
  ui.insertText("\xD0");  // a cut-off sequence
  EXPECT_EQ(f.text, "Ё");
  input.setKey(Key::Return, true);
  frame();
  EXPECT_FALSE(f.isFocused());
  EXPECT_EQ(ended, "Ё");
  input.setKey(Key::Return, false);
  // Focused again by a click; a press elsewhere ends the edit.
  touch(1, TouchAction::Down, {0, 0});
  frame();
  touch(1, TouchAction::Up, {0, 0});
  frame();
  ASSERT_TRUE(f.isFocused());
  // Cleared so that the last check sees the second end of editing and not the value left by the
  // first.
  ended.clear();
  // The point is on empty canvas, and the press alone ends the edit, before any release.
  touch(2, TouchAction::Down, {500, 300});
  frame();
  EXPECT_FALSE(f.isFocused());
  EXPECT_EQ(ended, "Ё");
}

// ---- drawing ------------------------------------------------------------------------------------

class UiDraw : public UiTest {
 protected:
  // Draws in software, so pixels can be read back. It takes its images from the render system,
  // which exists by then because the base fixture is constructed first.
  SoftwareCanvas screen{1280, 720, rs.images()};
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(screen.ok());
    // The world is drawn on a target half the window's size while the UI is drawn in window
    // pixels, so the tests below can tell the two apart.
    screen.device().setInternalResolution(640, 360);
    rs.setDevice(&screen.device());
  }
  // Drops the top byte, so colours compare as plain red, green and blue.
  uint32_t px(int x, int y) const { return screen.pixel(x, y) & 0xffffff; }
};

TEST_F(UiDraw, ImagesDrawAtTheirRectangleInWindowPixelsUnderGroupAlpha) {
  GameObject& a = element("red", {0, 0}, {200, 100});
  a.getComponent<UiImage>()->color = Color::red();
  GameObject& half = element("half", {-400, 0}, {100, 100});
  half.getComponent<UiImage>()->color = Color::white();
  half.addComponent<UiCanvasGroup>().alpha = 0.5f;
  frame();
  // The red image covers x 540 to 740 and y 310 to 410. The probes lie one or two pixels either
  // side of its edges, so a small shift or a wrong scale fails.
  EXPECT_EQ(px(541, 311), 0xff0000u);
  EXPECT_EQ(px(738, 408), 0xff0000u);
  EXPECT_EQ(px(538, 360), 0u);
  EXPECT_EQ(px(742, 360), 0u);
  uint32_t g = px(240, 360);
  EXPECT_NEAR(int(g & 255), 128, 3) << "half-transparent white over black";
}

TEST_F(UiDraw, FillAmountsCutHorizontallyAndRadially) {
  // Images are white over a black background here, so a probe reads either full white or zero. The
  // dial is probed once in each quarter, which tells a clockwise half from one that starts at
  // another angle or runs the other way.
  GameObject& bar = element("bar", {0, 200}, {400, 40});
  auto& img = *bar.getComponent<UiImage>();
  img.fillMethod = FillMethod::Horizontal;
  img.fillAmount = 0.25f;
  GameObject& dial = element("dial", {0, -100}, {200, 200});
  auto& d = *dial.getComponent<UiImage>();
  d.fillMethod = FillMethod::Radial360;
  d.fillAmount = 0.5f;  // clockwise from 12 o'clock: the right half
  frame();
  // The bar spans x 440..840 at y 140..180: only its first quarter (440..540) is drawn.
  EXPECT_EQ(px(450, 160), 0xffffffu);
  EXPECT_EQ(px(530, 160), 0xffffffu);
  EXPECT_EQ(px(560, 160), 0u);
  // The dial spans x 540..740, y 360..560; centre (640, 460).
  EXPECT_EQ(px(700, 420), 0xffffffu);
  EXPECT_EQ(px(700, 520), 0xffffffu);
  EXPECT_EQ(px(580, 420), 0u);
  EXPECT_EQ(px(580, 520), 0u);
}

// The tint multiplies the white image: 0.5 gives about 128 and 0.25 about 64. The colour is
// expected in full one frame after the change.
TEST_F(UiDraw, ButtonTintFollowsItsState) {
  Counts c;
  UiButton& b = button("ok", {0, 0}, c);
  b.pressedColor = Color{0.5f, 0.5f, 0.5f, 1};
  b.disabledColor = Color{0.25f, 0.25f, 0.25f, 1};
  frame();
  EXPECT_EQ(px(640, 360), 0xffffffu);
  touch(1, TouchAction::Down, {0, 0});
  frame();
  EXPECT_NEAR(int(px(640, 360) & 255), 128, 2) << "pressed";
  touch(1, TouchAction::Up, {0, 0});
  // The release and the disabling fall in the same frame, and the disabled tint has to win.
  b.interactable = false;
  frame();
  EXPECT_NEAR(int(px(640, 360) & 255), 64, 2) << "disabled";
}

TEST_F(UiDraw, TextIsDrawnInsideItsRectangle) {
  GameObject& o = world.createObject("label", &canvasObject);
  auto& r = o.addComponent<UiRect>();
  r.offsetMin = {-300, -40};
  r.offsetMax = {300, 40};
  auto& t = o.addComponent<UiText>();
  t.text = "Новая игра";
  t.fontSize = 48;
  t.alignment = TextAlign::Center;
  frame();
  int inside = 0, outside = 0;
  // A margin around the rectangle, which covers x 340 to 940 and y 320 to 400, is scanned too, so
  // text that spills over is noticed. Every second pixel each way is enough for this rough count.
  for (int y = 250; y < 470; y += 2)
    for (int x = 200; x < 1080; x += 2) {
      bool lit = px(x, y) != 0;
      if (x >= 340 && x < 940 && y >= 320 && y < 400)
        inside += lit;
      else
        outside += lit;
    }
  EXPECT_GT(inside, 200);
  EXPECT_EQ(outside, 0);

  // The dump names the text and the box its glyphs covered: every lit pixel is inside it.
  Json dump = drawnTextsJson(world);
  ASSERT_EQ(dump.size(), 1u);
  EXPECT_EQ(dump[0]["text"], "Новая игра");
  const float bx = dump[0]["x"], by = dump[0]["y"], bw = dump[0]["w"], bh = dump[0]["h"];
  EXPECT_GT(bw, 150);
  // The box must be narrower than the 600-unit rectangle: it reports what the glyphs covered, not
  // the space they were given.
  EXPECT_LT(bw, 600);
  // This pass looks at every pixel and allows one pixel of slack around the box for soft glyph
  // edges and rounding.
  int litOutsideBox = 0;
  for (int y = 250; y < 470; ++y)
    for (int x = 200; x < 1080; ++x)
      if (px(x, y) != 0 && !(x >= bx - 1 && x <= bx + bw + 1 && y >= by - 1 && y <= by + bh + 1)) ++litOutsideBox;
  EXPECT_EQ(litOutsideBox, 0);
  t.text = "";
  frame();
  EXPECT_TRUE(drawnTextsJson(world).empty()) << "a text not drawn in the latest frame is not listed";
}

TEST_F(UiDraw, WorldSpaceCanvasDrawsInTheWorld) {
  GameObject& camObj = world.createObject("cam");
  camObj.addComponent<Camera>();
  GameObject& floating = world.createObject("floating");
  floating.transform().setPosition(Vec2{2, 1});
  auto& wc = floating.addComponent<Canvas>();
  wc.renderMode = CanvasRenderMode::WorldSpace;
  wc.worldSize = {100, 100};
  // The canvas is 100 units wide, so 100 times 0.01 makes one world unit.
  wc.worldUnitsPerCanvasUnit = 0.01f;  // one world unit square
  GameObject& img = world.createObject("img", &floating);
  // Stretched to its parent, the image fills the canvas, so its edges are the canvas's edges.
  img.addComponent<UiRect>().stretch();
  img.addComponent<UiImage>().color = Color::green();
  frame();
  // World (2, 1) is (392, 144) on the 640x360 target, (784, 288) in the window; 72 px a unit.
  EXPECT_EQ(px(784, 288), 0x00ff00u);
  // The square is 72 pixels wide, 36 to each side of its centre: 30 pixels away is still green and
  // 40 is already background.
  EXPECT_EQ(px(784 - 30, 288 + 30), 0x00ff00u);
  EXPECT_EQ(px(784 - 40, 288), 0u);
  // The image went into the world's draw list, so it is drawn with the scene and not laid over it.
  ASSERT_EQ(rs.worldList().items().size(), 1u);
}

}  // namespace
}  // namespace fq
