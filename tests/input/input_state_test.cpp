/*
 * Checks Input, which turns raw key, gamepad, touch and mouse events into the state that a frame
 * reads. The tests share one rhythm: events are fed in, beginFrame() takes them over, and the
 * queries then show held keys, edges, axes and pointer phases. Edges and ended pointers last a
 * single frame, so the number of beginFrame() calls between an event and a check matters. Name
 * lookups for keys, buttons and axes are covered as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace fq {
namespace {

// ---- names

TEST(KeyNames, RoundTripAndCaseInsensitive) {
  // The name column is the exact spelling that keyName() returns. The spelled column varies the
  // letter case, which keyFromName() must ignore.
  struct Case {
    Key key;
    const char* name;
    const char* spelled;
  };
  const Case cases[] = {
      {Key::Right, "Right", "right"},
      {Key::Left, "Left", "LEFT"},
      {Key::Up, "Up", "up"},
      {Key::Down, "Down", "dOwN"},
      {Key::Space, "Space", "space"},
      {Key::Return, "Return", "return"},
      {Key::Escape, "Escape", "ESCAPE"},
      {Key::A, "A", "a"},
      {Key::Z, "Z", "z"},
      {Key::Num0, "0", "0"},
      {Key::Num9, "9", "9"},
      {Key::LeftShift, "Left Shift", "left shift"},
      {Key::RightCtrl, "Right Ctrl", "right ctrl"},
      {Key::F11, "F11", "f11"},
      {Key::Keypad7, "Keypad 7", "keypad 7"},
      {Key::KeypadEnter, "Keypad Enter", "KEYPAD ENTER"},
      {Key::Mouse1, "Mouse1", "mouse1"},
      {Key::Mouse3, "Mouse3", "MOUSE3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(keyName(c.key), c.name);
    EXPECT_EQ(keyFromName(c.name), c.key) << c.name;
    EXPECT_EQ(keyFromName(c.spelled), c.key) << c.spelled;
  }
  // Every key's name reads back as that key, so no two keys share a name.
  for (int i = 1; i < kKeyCount; ++i) EXPECT_EQ(keyFromName(keyName(static_cast<Key>(i))), static_cast<Key>(i));
}

TEST(KeyNames, UnknownOrPartialNamesAreNone) {
  // Letter case is forgiven but spacing is not: "LeftShift" without its space, "Left  Shift" with
  // two and " A" with a leading one must all fail, as must the beginning of a longer name.
  for (const char* name : {"", "Shift", "LeftShift", "Left  Shift", "F13", "Mouse4", "Keypad", "AA", " A"})
    EXPECT_EQ(keyFromName(name), Key::None) << '"' << name << '"';
}

TEST(GamepadNames, ButtonsAndAxesRoundTrip) {
  // Buttons start at 0 because they have no None entry as keys do. An unknown name gives an empty
  // result instead, which is why the checks for "C" and "Mouse X" test for false.
  for (int i = 0; i < kGamepadButtonCount; ++i) {
    auto b = static_cast<GamepadButton>(i);
    EXPECT_EQ(gamepadButtonFromName(gamepadButtonName(b)), b);
  }
  EXPECT_EQ(gamepadButtonFromName("b"), GamepadButton::B);
  EXPECT_EQ(gamepadButtonFromName("dpadleft"), GamepadButton::DPadLeft);
  EXPECT_FALSE(gamepadButtonFromName("C"));
  for (int i = 0; i < kAxisCount; ++i) EXPECT_EQ(axisFromName(axisName(static_cast<Axis>(i))), static_cast<Axis>(i));
  EXPECT_EQ(axisFromName("horizontal"), Axis::Horizontal);
  EXPECT_FALSE(axisFromName("Mouse X"));
}

// ---- keys over frames

struct FrameState {
  bool held, pressed, released;
  bool operator==(const FrameState&) const = default;
};
// Lets a failed comparison print the three flags by name instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const FrameState& s) {
  return os << "{held " << s.held << ", pressed " << s.pressed << ", released " << s.released << "}";
}

// Each step lists the setKey calls made before one beginFrame(), then what that frame shows.
struct Step {
  std::vector<bool> events;
  FrameState expect;
};

TEST(InputKeys, EdgesOverFrames) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  const FrameState idle{false, false, false}, down{true, true, false}, hold{true, false, false}, up{false, false, true};
  // A frame shows at most one change of a key, and the rest wait for later frames. Two taps in one
  // frame therefore read down, up, down, up over four frames. At most four changes wait, so the
  // third tap of the bouncing key is lost as a pair and the key still ends up released. In the
  // last row the first tap's release is still waiting when the second tap arrives, giving up,
  // down, up.
  const Case cases[] = {
      {"press, hold, release", {{{true}, down}, {{}, hold}, {{}, hold}, {{false}, up}, {{}, idle}}},
      {"tap inside one frame is pressed, then released", {{{true, false}, down}, {{}, up}, {{}, idle}}},
      {"release and re-press of a held key", {{{true}, down}, {{false, true}, up}, {{}, down}, {{}, hold}}},
      {"key repeat is ignored", {{{true, true, true}, down}, {{true}, hold}, {{false, false}, up}}},
      {"two taps in one frame give two taps",
       {{{true, false, true, false}, down}, {{}, up}, {{}, down}, {{}, up}, {{}, idle}}},
      {"bounce beyond four changes is dropped",
       {{{true, false, true, false, true, false}, down}, {{}, up}, {{}, down}, {{}, up}, {{}, idle}}},
      {"a tap right after a tap is not lost", {{{true, false}, down}, {{true, false}, up}, {{}, down}, {{}, up}}},
  };
  for (const auto& c : cases) {
    Input in;
    int frame = 0;
    for (const auto& step : c.steps) {
      for (bool d : step.events) in.setKey(Key::Space, d);
      in.beginFrame();
      FrameState got{in.held(Key::Space), in.pressed(Key::Space), in.released(Key::Space)};
      EXPECT_EQ(got, step.expect) << c.what << ", frame " << frame;
      // Space is the only input here, so anyKeyPressed() must be true exactly in the frames where
      // Space goes down and not while it is merely held.
      EXPECT_EQ(in.anyKeyPressed(), step.expect.pressed) << c.what << ", frame " << frame;
      ++frame;
    }
  }
}

TEST(InputKeys, KeysAreIndependentAndNoneIsIgnored) {
  Input in;
  in.setKey(Key::Left, true);
  in.setKey(Key::None, true);
  in.beginFrame();
  // Left went down one frame earlier, so by the next beginFrame() it is held but no longer
  // pressed, while Mouse1 shows its own fresh edge.
  in.setKey(Key::Mouse1, true);
  in.beginFrame();
  EXPECT_TRUE(in.held(Key::Left));
  EXPECT_FALSE(in.pressed(Key::Left));
  EXPECT_TRUE(in.pressed(Key::Mouse1));
  EXPECT_FALSE(in.held(Key::None));
  EXPECT_FALSE(in.held(Key::Right));
}

TEST(InputKeys, ReleaseAllReleasesHeldKeysAndButtons) {
  Input in;
  ASSERT_TRUE(in.connectGamepad(7));
  in.setKey(Key::Right, true);
  in.setGamepadButton(7, GamepadButton::A, true);
  in.beginFrame();
  // The releases behave like ordinary ones: they show up as released edges in the next frame, so
  // code waiting for a key to come up still sees it.
  in.releaseAll();
  in.beginFrame();
  EXPECT_TRUE(in.released(Key::Right));
  EXPECT_TRUE(in.released(GamepadButton::A));
  EXPECT_FALSE(in.held(GamepadButton::A));
}

// ---- axes

TEST(InputAxes, KeyboardGivesWholeStepsYUpAndOppositesCancel) {
  struct Case {
    std::vector<Key> keys;
    float horizontal, vertical;
  };
  // Arrows and letter keys feed the same axes, so Left and D cancel just as Left and Right do. Up
  // and W give +1, as the vertical axis points upwards.
  const Case cases[] = {
      {{}, 0, 0},
      {{Key::Right}, 1, 0},
      {{Key::A}, -1, 0},
      {{Key::Up}, 0, 1},
      {{Key::S}, 0, -1},
      {{Key::Left, Key::Right}, 0, 0},
      {{Key::Left, Key::D}, 0, 0},
      {{Key::W, Key::D}, 1, 1},
  };
  for (const auto& c : cases) {
    Input in;
    for (Key k : c.keys) in.setKey(k, true);
    in.beginFrame();
    // The axis is read once by its enum value and then by name, so both ways of asking are
    // covered.
    EXPECT_EQ(in.axis(Axis::Horizontal), c.horizontal);
    EXPECT_EQ(in.axis("Vertical"), c.vertical);
    EXPECT_EQ(in.axisRaw("Horizontal"), c.horizontal);
  }
}

TEST(InputAxes, StickDeadZoneRescaleAndRaw) {
  struct Case {
    float x, y;  // as the pad reports them (y down)
    float horizontal, vertical, rawH, rawV;
  };
  // The dead zone reaches up to and including 0.2, and the rest is stretched to fill 0 to 1. A y
  // of 0.4 gives (0.4 - 0.2) / 0.8 = 0.25, negated because pads report down as positive. The raw
  // value ignores the strength and gives a whole step as soon as the stick leaves the dead zone.
  const Case cases[] = {
      {0.0f, 0.0f, 0, 0, 0, 0},       {0.19f, -0.2f, 0, 0, 0, 0},  // inside the dead zone
      {0.6f, 0.0f, 0.5f, 0, 1, 0},                                 // (0.6-0.2)/0.8
      {-1.0f, 0.0f, -1, 0, -1, 0},    {0.0f, -1.0f, 0, 1, 0, 1},   // stick up is +1
      {0.0f, 0.4f, 0, -0.25f, 0, -1},
  };
  for (const auto& c : cases) {
    Input in;
    ASSERT_TRUE(in.connectGamepad(3));
    in.setGamepadAxis(3, GamepadAxis::LeftX, c.x);
    in.setGamepadAxis(3, GamepadAxis::LeftY, c.y);
    in.beginFrame();
    // The rescaled values carry float rounding and are compared with a tolerance. Raw values are
    // whole steps and must match exactly.
    EXPECT_NEAR(in.axis(Axis::Horizontal), c.horizontal, 1e-6f) << c.x;
    EXPECT_NEAR(in.axis(Axis::Vertical), c.vertical, 1e-6f) << c.y;
    EXPECT_EQ(in.axisRaw(Axis::Horizontal), c.rawH) << c.x;
    EXPECT_EQ(in.axisRaw(Axis::Vertical), c.rawV) << c.y;
  }
}

TEST(InputAxes, StrongestSourceWinsAcrossKeysStickAndDpad) {
  Input in;
  ASSERT_TRUE(in.connectGamepad(1));
  in.setGamepadAxis(1, GamepadAxis::LeftX, -0.6f);  // -0.5 after the dead zone
  in.beginFrame();
  EXPECT_NEAR(in.axis(Axis::Horizontal), -0.5f, 1e-6f);
  // The sources are not added up. The key's 1 beats the stick's -0.5, where a sum would give 0.5.
  in.setKey(Key::Right, true);
  in.beginFrame();
  EXPECT_EQ(in.axis(Axis::Horizontal), 1.0f);
  in.setKey(Key::Right, false);
  in.setGamepadButton(1, GamepadButton::DPadLeft, true);
  in.beginFrame();
  // The stick is still at -0.5, and the D-pad's full step on the same side wins over it.
  EXPECT_EQ(in.axis(Axis::Horizontal), -1.0f);
  // The right stick and triggers are their own axes.
  in.setGamepadAxis(1, GamepadAxis::RightY, -1.0f);
  in.setGamepadAxis(1, GamepadAxis::RightTrigger, 1.0f);
  in.beginFrame();
  EXPECT_EQ(in.axis(Axis::RightVertical), 1.0f);
  EXPECT_EQ(in.axis(Axis::RightTrigger), 1.0f);
  EXPECT_EQ(in.axis(Axis::LeftTrigger), 0.0f);
  EXPECT_EQ(in.axis(Axis::Vertical), 0.0f);
}

TEST(InputAxes, UnknownNameReadsZeroAndLogsOnce) {
  log::setEcho(false);
  log::clearRecent();
  Input in;
  // Right is held so that the horizontal axis reads 1; an unknown name that fell back to it would
  // not give 0.
  in.setKey(Key::Right, true);
  in.beginFrame();
  EXPECT_EQ(in.axis("Mouse X"), 0.0f);
  EXPECT_EQ(in.axisRaw("Mouse X"), 0.0f);
  // Both reads ask for the same unknown name, through different functions, and still leave one
  // line, so asking every frame would not flood the log.
  EXPECT_EQ(log::count("unknown axis \"Mouse X\""), 1u);
}

// ---- gamepads

TEST(InputGamepads, ButtonsFollowTheKeyRuleAndUnpluggingReleases) {
  Input in;
  // Negative ids are refused, and the counts below show that the failed call took no slot.
  EXPECT_FALSE(in.connectGamepad(-1));
  ASSERT_TRUE(in.connectGamepad(10));
  ASSERT_TRUE(in.connectGamepad(11));
  EXPECT_EQ(in.gamepadCount(), 2);
  in.setGamepadButton(11, GamepadButton::B, true);
  in.setGamepadAxis(11, GamepadAxis::LeftX, 1.0f);
  // Events from a pad that was never connected are dropped, so A must stay up while the same
  // button press from pad 11 would have counted.
  in.setGamepadButton(99, GamepadButton::A, true);  // no such pad
  in.beginFrame();
  EXPECT_TRUE(in.pressed(GamepadButton::B));
  EXPECT_TRUE(in.anyKeyPressed());
  EXPECT_FALSE(in.held(GamepadButton::A));
  // The pad leaves the count at once, but its held button is released through the next
  // beginFrame(), like any other release. Without that edge, a game would go on treating B as held
  // after the plug is pulled.
  in.disconnectGamepad(11);
  EXPECT_EQ(in.gamepadCount(), 1);
  EXPECT_FALSE(in.gamepadConnected(11));
  in.beginFrame();
  EXPECT_TRUE(in.released(GamepadButton::B));
  EXPECT_EQ(in.axis(Axis::Horizontal), 0.0f);
  // One more frame shows that the release edge is not repeated once the pad is gone.
  in.beginFrame();
  EXPECT_FALSE(in.released(GamepadButton::B));
  EXPECT_FALSE(in.held(GamepadButton::B));
}

TEST(InputGamepads, SlotsRunOutAndComeBack) {
  log::setEcho(false);
  Input in;
  for (int i = 0; i < kMaxGamepads; ++i) ASSERT_TRUE(in.connectGamepad(100 + i));
  EXPECT_FALSE(in.connectGamepad(200));
  in.disconnectGamepad(100);
  // A frame passes between unplugging and reuse, since the releases of an unplugged pad belong to
  // the frame that follows.
  in.beginFrame();
  EXPECT_TRUE(in.connectGamepad(200));
  EXPECT_EQ(in.gamepadCount(), kMaxGamepads);
}

// ---- pointers

std::vector<std::pair<int64_t, PointerPhase>> phases(const Input& in) {
  std::vector<std::pair<int64_t, PointerPhase>> out;
  for (const auto& p : in.pointers()) out.emplace_back(p.id, p.phase);
  return out;
}
using P = PointerPhase;

TEST(InputPointers, TwoFingersHeldTogether) {
  Input in;
  in.setWindowSize(1000, 500);
  in.touch(1, TouchAction::Down, {0.1f, 0.9f});  // "move" button
  in.beginFrame();
  in.touch(2, TouchAction::Down, {0.9f, 0.8f});  // "jump" button
  in.beginFrame();
  EXPECT_EQ(phases(in), (std::vector<std::pair<int64_t, P>>{{1, P::Stationary}, {2, P::Began}}));
  const Pointer* jump = in.pointer(2);
  ASSERT_NE(jump, nullptr);
  // Touches arrive as fractions of the window and are scaled by its size: 0.9 of 1000 is 900 and
  // 0.8 of 500 is 400.
  EXPECT_FLOAT_EQ(jump->position.x, 900);
  EXPECT_FLOAT_EQ(jump->position.y, 400);
  EXPECT_FLOAT_EQ(jump->normalized.x, 0.9f);
  EXPECT_TRUE(in.touchMode());

  in.touch(1, TouchAction::Move, {0.15f, 0.9f});
  in.beginFrame();
  EXPECT_EQ(phases(in), (std::vector<std::pair<int64_t, P>>{{1, P::Moved}, {2, P::Stationary}}));
  in.touch(2, TouchAction::Up, {0.9f, 0.8f});
  in.beginFrame();
  EXPECT_EQ(phases(in), (std::vector<std::pair<int64_t, P>>{{1, P::Stationary}, {2, P::Ended}}));
  // An ended finger is listed for one frame so that its end can be seen. It is gone in the next,
  // and pointer() then returns null for its id.
  in.beginFrame();
  EXPECT_EQ(phases(in), (std::vector<std::pair<int64_t, P>>{{1, P::Stationary}}));
  EXPECT_EQ(in.pointer(2), nullptr);
}

TEST(InputPointers, PhasesOfQuickTouches) {
  struct Case {
    const char* what;
    std::vector<std::vector<std::pair<TouchAction, Vec2>>> frames;  // events before each frame
    std::vector<std::vector<std::pair<int64_t, P>>> expect;
  };
  const Vec2 a{0.5f, 0.5f}, b{0.6f, 0.5f};
  // Every event uses finger 5. Moves are judged by whether the position changed along the way, so
  // going to b and back to a counts as moved, while a move to the spot the finger is already on
  // does not. When the id is lifted and put down again in one frame, the old touch and the new one
  // are listed side by side, the ended one first.
  const Case cases[] = {
      {"a tap in one frame begins, then ends",
       {{{TouchAction::Down, a}, {TouchAction::Up, a}}, {}, {}},
       {{{5, P::Began}}, {{5, P::Ended}}, {}}},
      {"cancel ends as cancelled",
       {{{TouchAction::Down, a}}, {{TouchAction::Cancel, a}}, {}},
       {{{5, P::Began}}, {{5, P::Cancelled}}, {}}},
      {"moving back to the same spot is still a move, no move is stationary",
       {{{TouchAction::Down, a}}, {{TouchAction::Move, b}, {TouchAction::Move, a}}, {{TouchAction::Move, a}}},
       {{{5, P::Began}}, {{5, P::Moved}}, {{5, P::Stationary}}}},
      {"the same finger id again after it ended is a new touch",
       {{{TouchAction::Down, a}}, {{TouchAction::Up, a}, {TouchAction::Down, b}}, {}, {}},
       {{{5, P::Began}}, {{5, P::Ended}, {5, P::Began}}, {{5, P::Stationary}}, {{5, P::Stationary}}}},
      {"events for an unknown finger do nothing", {{{TouchAction::Move, a}, {TouchAction::Up, a}}}, {{}}},
  };
  for (const auto& c : cases) {
    Input in;
    for (size_t f = 0; f < c.frames.size(); ++f) {
      for (const auto& [action, pos] : c.frames[f]) in.touch(5, action, pos);
      in.beginFrame();
      EXPECT_EQ(phases(in), c.expect[f]) << c.what << ", frame " << f;
    }
  }
}

TEST(InputPointers, MouseIsAPointerWhileTheLeftButtonIsHeld) {
  Input in;
  in.setWindowSize(800, 600);
  // Moving the mouse without its button only stores a position; no pointer appears until Mouse1
  // goes down.
  in.setMousePosition({400, 300});
  in.beginFrame();
  EXPECT_TRUE(in.pointers().empty());
  in.setKey(Key::Mouse1, true);
  in.beginFrame();
  EXPECT_EQ(phases(in), (std::vector<std::pair<int64_t, P>>{{kMousePointerId, P::Began}}));
  // The mouse goes the opposite way to a finger: it is set in pixels, and 400 of 800 becomes 0.5.
  EXPECT_FLOAT_EQ(in.pointer(kMousePointerId)->normalized.x, 0.5f);
  in.setMousePosition({420, 300});
  in.beginFrame();
  EXPECT_EQ(phases(in), (std::vector<std::pair<int64_t, P>>{{kMousePointerId, P::Moved}}));
  in.touch(3, TouchAction::Down, {0.2f, 0.2f});
  in.beginFrame();
  // Fingers first, then the mouse.
  EXPECT_EQ(phases(in), (std::vector<std::pair<int64_t, P>>{{3, P::Began}, {kMousePointerId, P::Stationary}}));
  // Letting go ends the mouse pointer the way a finger ends, listed as Ended for one frame and
  // dropped in the next.
  in.setKey(Key::Mouse1, false);
  in.beginFrame();
  EXPECT_EQ(phases(in), (std::vector<std::pair<int64_t, P>>{{3, P::Stationary}, {kMousePointerId, P::Ended}}));
  in.beginFrame();
  EXPECT_EQ(phases(in), (std::vector<std::pair<int64_t, P>>{{3, P::Stationary}}));
  // Finger 3 is still down, and using the mouse beside it does not switch touch mode off.
  EXPECT_TRUE(in.touchMode());
}

TEST(InputPointers, FocusLossCancelsRatherThanClicks) {
  Input in;
  in.setKey(Key::Mouse1, true);
  in.touch(4, TouchAction::Down, {0.3f, 0.3f});
  in.beginFrame();
  // An ordinary release would report Ended, as in the tests above. Cancelled lets a button tell a
  // lost window from a real click, for the mouse as well as for fingers.
  in.releaseAll();
  in.beginFrame();
  EXPECT_EQ(phases(in), (std::vector<std::pair<int64_t, P>>{{4, P::Cancelled}, {kMousePointerId, P::Cancelled}}));
}

TEST(InputPointers, TouchModeFollowsTouchesUnlessForced) {
  Input in;
  EXPECT_FALSE(in.touchMode());
  in.setTouchModeOverride(true);
  EXPECT_TRUE(in.touchMode());
  // An empty override hands the choice back to the touches seen so far.
  in.setTouchModeOverride(std::nullopt);
  in.touch(1, TouchAction::Down, {0, 0});
  // No beginFrame() comes before this check: the first touch switches the mode on at once.
  EXPECT_TRUE(in.touchMode());
  // The override also wins in this direction, with a finger still down.
  in.setTouchModeOverride(false);
  EXPECT_FALSE(in.touchMode());
}

TEST(InputPointers, FingersBeyondCapacityAreIgnored) {
  log::setEcho(false);
  Input in;
  // Two fingers more than there are slots. Ids 0 to kMaxTouches - 1 fill them, so kMaxTouches is
  // the first id turned away.
  for (int i = 0; i < kMaxTouches + 2; ++i) in.touch(i, TouchAction::Down, {0.5f, 0.5f});
  in.beginFrame();
  EXPECT_EQ(in.pointers().size(), static_cast<size_t>(kMaxTouches));
  EXPECT_EQ(in.pointer(kMaxTouches), nullptr);
  // A freed slot takes the next finger.
  in.touch(0, TouchAction::Up, {0.5f, 0.5f});
  in.beginFrame();
  // The first of these two frames shows finger 0 as ended and the second drops it, so its slot is
  // free before finger 50 comes down.
  in.beginFrame();
  in.touch(50, TouchAction::Down, {0.5f, 0.5f});
  in.beginFrame();
  ASSERT_NE(in.pointer(50), nullptr);
  EXPECT_EQ(in.pointer(50)->phase, P::Began);
}

}  // namespace
}  // namespace fq
