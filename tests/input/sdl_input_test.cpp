/*
 * Checks how SDL input becomes the engine's Input. The key test compares the Key enum with SDL's
 * own tables; the event tests build SDL_Event values by hand, and the pad tests let SDL produce
 * them from a virtual controller. All events go through SdlInput::handleEvent, which writes to the
 * Input that SdlInput was built on. Key, button and axis results are read after beginFrame, while
 * window size and gamepad count are read straight after the events.
 */
#include "engine/backend/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"

namespace fq {
namespace {

// Every engine key with a scancode carries SDL's own name for it, so bindings written with SDL
// names ("Left Shift", "Keypad 0") find their key.
TEST(SdlKeys, NamesMatchSdlAndScancodesRoundTrip) {
  // The keymap behind SDL_GetKeyFromScancode is set up with video (the dummy driver here).
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  int mapped = 0;
  for (int i = 1; i < kKeyCount; ++i) {
    auto key = static_cast<Key>(i);
    SDL_Scancode sc = scancodeFromKey(key);
    if (key == Key::Mouse1 || key == Key::Mouse2 || key == Key::Mouse3) {
      EXPECT_EQ(sc, SDL_SCANCODE_UNKNOWN);
      continue;
    }
    ASSERT_NE(sc, SDL_SCANCODE_UNKNOWN) << keyName(key);
    // Checked by both of SDL's routes: the scancode's own name, and the name of the keycode that
    // the current keymap gives it.
    EXPECT_EQ(std::string(keyName(key)), SDL_GetScancodeName(sc));
    EXPECT_EQ(std::string(keyName(key)), SDL_GetKeyName(SDL_GetKeyFromScancode(sc)));
    EXPECT_EQ(keyFromScancode(sc), key);
    ++mapped;
  }
  // The loop visits kKeyCount - 1 values and skips three mouse buttons, which leaves kKeyCount -
  // 4. The count fails if a mouse button falls outside the range.
  EXPECT_EQ(mapped, kKeyCount - 4);
  EXPECT_EQ(keyFromScancode(SDL_SCANCODE_APPLICATION), Key::None);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// SDL_Event is a union whose type overlaps the first field of every event struct, so type and key
// fields together form one event. The keycode comes from SDL's keymap, as in a real event.
SDL_Event keyEvent(Uint32 type, SDL_Scancode sc, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = sc;
  e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
  e.key.repeat = repeat;
  return e;
}

// Positions are in window pixels. A which of 0 stands for an ordinary mouse; SDL_TOUCH_MOUSEID
// marks an event that SDL derived from a finger.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

// Positions are fractions of the window from 0 to 1, unlike the mouse's pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

TEST(SdlInputEvents, KeysMouseAndFingers) {
  Input in;
  SdlInput sdl(in);
  // Needed before the finger can be placed: 0.25 and 0.5 of a 100 x 100 window give (25, 50).
  in.setWindowSize(100, 100);
  sdl.handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT));
  sdl.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 20, 30));
  sdl.handleEvent(finger(SDL_FINGERDOWN, 9, 0.25f, 0.5f));
  // The copies SDL makes of each (a finger as a mouse, the mouse as a finger) are ignored.
  sdl.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 25, 50, SDL_TOUCH_MOUSEID));
  sdl.handleEvent(finger(SDL_FINGERDOWN, 1, 0.2f, 0.3f, SDL_MOUSE_TOUCHID));
  in.beginFrame();
  EXPECT_TRUE(in.pressed(Key::LeftShift));
  EXPECT_TRUE(in.pressed(Key::Mouse2));
  // Had the derived left click been taken, Mouse1 would be held and the mouse would stand at (25,
  // 50) instead of (20, 30).
  EXPECT_FALSE(in.held(Key::Mouse1));
  EXPECT_EQ(in.mousePosition(), Vec2(20, 30));
  ASSERT_EQ(in.pointers().size(), 1u);
  EXPECT_EQ(in.pointers()[0].id, 9);
  EXPECT_EQ(in.pointers()[0].position, Vec2(25, 50));

  sdl.handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, 1));  // auto-repeat
  sdl.handleEvent(keyEvent(SDL_KEYUP, SDL_SCANCODE_LSHIFT));
  sdl.handleEvent(finger(SDL_FINGERUP, 9, 0.25f, 0.5f));
  in.beginFrame();
  EXPECT_TRUE(in.released(Key::LeftShift));
  // A lifted finger stays in the list for this frame with phase Ended, so index 0 is still valid.
  EXPECT_EQ(in.pointers()[0].phase, PointerPhase::Ended);
}

TEST(SdlInputEvents, WindowResizeAndFocusLoss) {
  Input in;
  SdlInput sdl(in);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.data1 = 640;
  e.window.data2 = 360;
  sdl.handleEvent(e);
  EXPECT_EQ(in.windowSize(), Vec2(640, 360));
  sdl.handleEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RIGHT));
  // Takes in the press in a frame of its own, so that the focus loss meets a key already down. No
  // key-up event follows; the release has to come from the lost focus.
  in.beginFrame();
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  sdl.handleEvent(e);
  in.beginFrame();
  EXPECT_TRUE(in.released(Key::Right));
}

// A virtual controller plugged into SDL drives the real controller path: hot-plug, buttons, axes.
class SdlVirtualPad : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setEcho(false);
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  }
  // Runs after the test body's locals are destroyed, so SdlInput is gone before SDL shuts down.
  void TearDown() override { SDL_Quit(); }

  // Plugs in a virtual pad and returns its device index, negative on failure.
  int attach() {
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    EXPECT_GE(index, 0) << SDL_GetError();
    // Without a mapping SDL treats the device as a plain joystick and sends no controller events.
    // The added mapping is keyed by the device's GUID and numbers buttons and axes in the order of
    // SDL's enums, so setting virtual button SDL_CONTROLLER_BUTTON_B (1) arrives as b:b1.
    if (index >= 0 && !SDL_IsGameController(index)) {
      char guid[64];
      SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
      std::string mapping = std::string(guid) +
                            ",Virtual pad,a:b0,b:b1,x:b2,y:b3,back:b4,guide:b5,start:b6,leftstick:b7,"
                            "rightstick:b8,leftshoulder:b9,rightshoulder:b10,dpup:b11,dpdown:b12,dpleft:b13,"
                            "dpright:b14,leftx:a0,lefty:a1,rightx:a2,righty:a3,lefttrigger:a4,righttrigger:a5";
      EXPECT_GE(SDL_GameControllerAddMapping(mapping.c_str()), 0) << SDL_GetError();
    }
    return index;
  }

  // Lets SDL turn the virtual device's state into events and hands them over.
  static void pump(SdlInput& sdl) {
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) sdl.handleEvent(e);
  }
};

TEST_F(SdlVirtualPad, HotPlugButtonsAndAxesReachInput) {
  Input in;
  SdlInput sdl(in);
  int index = attach();
  ASSERT_GE(index, 0);
  ASSERT_TRUE(SDL_IsGameController(index));
  pump(sdl);
  ASSERT_EQ(in.gamepadCount(), 1);

  // The virtual setters take an open joystick, so the test holds a handle of its own.
  SDL_Joystick* joy = SDL_JoystickOpen(index);
  ASSERT_NE(joy, nullptr);
  ASSERT_EQ(SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_B, 1), 0);
  ASSERT_EQ(SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTX, 32767), 0);
  // SDL's y axis grows downwards, so the lowest value must read as Vertical +1. The range is
  // uneven: -32768 divided by 32767 would overshoot 1, yet both ends must come out as 1.
  ASSERT_EQ(SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTY, -32768), 0);  // stick up
  pump(sdl);
  in.beginFrame();
  EXPECT_TRUE(in.pressed(GamepadButton::B));
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(in.axisRaw("Vertical"), 1.0f);

  ASSERT_EQ(SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_B, 0), 0);
  ASSERT_EQ(SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1), 0);
  // The stick is centred so that the -1 on Horizontal can only come from the D-pad.
  ASSERT_EQ(SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTX, 0), 0);
  pump(sdl);
  in.beginFrame();
  EXPECT_TRUE(in.released(GamepadButton::B));
  EXPECT_TRUE(in.held(GamepadButton::DPadLeft));
  EXPECT_EQ(in.axisRaw("Horizontal"), -1.0f);

  // Unplugging while the D-pad is held lets go of it.
  SDL_JoystickClose(joy);
  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
  pump(sdl);
  EXPECT_EQ(in.gamepadCount(), 0);
  in.beginFrame();
  EXPECT_TRUE(in.released(GamepadButton::DPadLeft));
  EXPECT_EQ(in.axis("Horizontal"), 0.0f);
  // The stick was never brought back from full up, so a zero here shows that unplugging clears the
  // axes too.
  EXPECT_EQ(in.axis("Vertical"), 0.0f);
}

TEST_F(SdlVirtualPad, AlreadyAttachedPadsOpenOnce) {
  int index = attach();
  ASSERT_GE(index, 0);
  Input in;
  SdlInput sdl(in);
  // Nothing has polled SDL since the pad was attached, so its "added" event is still queued when
  // the pad is opened here.
  sdl.openAttachedControllers();
  EXPECT_EQ(in.gamepadCount(), 1);
  pump(sdl);  // SDL's own "added" event for the same pad
  EXPECT_EQ(in.gamepadCount(), 1);
  SDL_JoystickDetachVirtual(index);
  pump(sdl);
  EXPECT_EQ(in.gamepadCount(), 0);
}

}  // namespace
}  // namespace fq
