/*
 * Translates SDL events into calls on the shared Input object. Small lookup helpers turn SDL
 * scancodes, buttons and axes into engine values, and handleEvent picks the right one by event
 * type. Controllers live in a fixed array of slots: opening one claims a free slot and registers
 * its instance id with Input, and closing undoes both. The two have to stay in step, since later
 * button and axis events carry just the instance id and go straight to Input.
 */
#include "engine/backend/sdl_input.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"

namespace fq {

namespace {

// Searched from the top in both directions, so a key or scancode listed twice would resolve to its
// first row. Each appears once here, which makes keyFromScancode and scancodeFromKey exact
// inverses for the listed keys. A new engine key needs a row here before the keyboard can produce
// it.
constexpr std::pair<Key, SDL_Scancode> kScancodes[] = {
    {Key::A, SDL_SCANCODE_A},
    {Key::B, SDL_SCANCODE_B},
    {Key::C, SDL_SCANCODE_C},
    {Key::D, SDL_SCANCODE_D},
    {Key::E, SDL_SCANCODE_E},
    {Key::F, SDL_SCANCODE_F},
    {Key::G, SDL_SCANCODE_G},
    {Key::H, SDL_SCANCODE_H},
    {Key::I, SDL_SCANCODE_I},
    {Key::J, SDL_SCANCODE_J},
    {Key::K, SDL_SCANCODE_K},
    {Key::L, SDL_SCANCODE_L},
    {Key::M, SDL_SCANCODE_M},
    {Key::N, SDL_SCANCODE_N},
    {Key::O, SDL_SCANCODE_O},
    {Key::P, SDL_SCANCODE_P},
    {Key::Q, SDL_SCANCODE_Q},
    {Key::R, SDL_SCANCODE_R},
    {Key::S, SDL_SCANCODE_S},
    {Key::T, SDL_SCANCODE_T},
    {Key::U, SDL_SCANCODE_U},
    {Key::V, SDL_SCANCODE_V},
    {Key::W, SDL_SCANCODE_W},
    {Key::X, SDL_SCANCODE_X},
    {Key::Y, SDL_SCANCODE_Y},
    {Key::Z, SDL_SCANCODE_Z},
    {Key::Num0, SDL_SCANCODE_0},
    {Key::Num1, SDL_SCANCODE_1},
    {Key::Num2, SDL_SCANCODE_2},
    {Key::Num3, SDL_SCANCODE_3},
    {Key::Num4, SDL_SCANCODE_4},
    {Key::Num5, SDL_SCANCODE_5},
    {Key::Num6, SDL_SCANCODE_6},
    {Key::Num7, SDL_SCANCODE_7},
    {Key::Num8, SDL_SCANCODE_8},
    {Key::Num9, SDL_SCANCODE_9},
    {Key::Right, SDL_SCANCODE_RIGHT},
    {Key::Left, SDL_SCANCODE_LEFT},
    {Key::Up, SDL_SCANCODE_UP},
    {Key::Down, SDL_SCANCODE_DOWN},
    {Key::Space, SDL_SCANCODE_SPACE},
    {Key::Return, SDL_SCANCODE_RETURN},
    {Key::Escape, SDL_SCANCODE_ESCAPE},
    {Key::Tab, SDL_SCANCODE_TAB},
    {Key::Backspace, SDL_SCANCODE_BACKSPACE},
    {Key::Delete, SDL_SCANCODE_DELETE},
    {Key::Insert, SDL_SCANCODE_INSERT},
    {Key::Home, SDL_SCANCODE_HOME},
    {Key::End, SDL_SCANCODE_END},
    {Key::PageUp, SDL_SCANCODE_PAGEUP},
    {Key::PageDown, SDL_SCANCODE_PAGEDOWN},
    {Key::LeftShift, SDL_SCANCODE_LSHIFT},
    {Key::RightShift, SDL_SCANCODE_RSHIFT},
    {Key::LeftCtrl, SDL_SCANCODE_LCTRL},
    {Key::RightCtrl, SDL_SCANCODE_RCTRL},
    {Key::LeftAlt, SDL_SCANCODE_LALT},
    {Key::RightAlt, SDL_SCANCODE_RALT},
    {Key::F1, SDL_SCANCODE_F1},
    {Key::F2, SDL_SCANCODE_F2},
    {Key::F3, SDL_SCANCODE_F3},
    {Key::F4, SDL_SCANCODE_F4},
    {Key::F5, SDL_SCANCODE_F5},
    {Key::F6, SDL_SCANCODE_F6},
    {Key::F7, SDL_SCANCODE_F7},
    {Key::F8, SDL_SCANCODE_F8},
    {Key::F9, SDL_SCANCODE_F9},
    {Key::F10, SDL_SCANCODE_F10},
    {Key::F11, SDL_SCANCODE_F11},
    {Key::F12, SDL_SCANCODE_F12},
    {Key::Keypad0, SDL_SCANCODE_KP_0},
    {Key::Keypad1, SDL_SCANCODE_KP_1},
    {Key::Keypad2, SDL_SCANCODE_KP_2},
    {Key::Keypad3, SDL_SCANCODE_KP_3},
    {Key::Keypad4, SDL_SCANCODE_KP_4},
    {Key::Keypad5, SDL_SCANCODE_KP_5},
    {Key::Keypad6, SDL_SCANCODE_KP_6},
    {Key::Keypad7, SDL_SCANCODE_KP_7},
    {Key::Keypad8, SDL_SCANCODE_KP_8},
    {Key::Keypad9, SDL_SCANCODE_KP_9},
    {Key::KeypadPeriod, SDL_SCANCODE_KP_PERIOD},
    {Key::KeypadDivide, SDL_SCANCODE_KP_DIVIDE},
    {Key::KeypadMultiply, SDL_SCANCODE_KP_MULTIPLY},
    {Key::KeypadMinus, SDL_SCANCODE_KP_MINUS},
    {Key::KeypadPlus, SDL_SCANCODE_KP_PLUS},
    {Key::KeypadEnter, SDL_SCANCODE_KP_ENTER},
};

// Buttons without an engine counterpart give nullopt, and handleEvent then drops the event instead
// of passing on a made-up button.
std::optional<GamepadButton> buttonFromSdl(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return GamepadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START:
      return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return GamepadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return GamepadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return GamepadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return GamepadButton::DPadRight;
    default:
      return std::nullopt;
  }
}

// Same contract as buttonFromSdl: an axis the engine doesn't know gives nullopt and its motion is
// ignored.
std::optional<GamepadAxis> axisFromSdl(Uint8 a) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return GamepadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return GamepadAxis::RightTrigger;
    default:
      return std::nullopt;
  }
}

// SDL numbers the middle button 2 and the right one 3, while here the right button is Mouse2 and
// the middle one Mouse3, so the number can't be used directly. Extra buttons give Key::None, which
// handleEvent still hands to setKey.
Key mouseKey(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return Key::Mouse1;
    case SDL_BUTTON_RIGHT:
      return Key::Mouse2;
    case SDL_BUTTON_MIDDLE:
      return Key::Mouse3;
    default:
      return Key::None;
  }
}

}  // namespace

Key keyFromScancode(SDL_Scancode scancode) {
  for (const auto& [key, sc] : kScancodes)
    if (sc == scancode) return key;
  // Reached after a full pass without a match, for example for a media key.
  return Key::None;
}

SDL_Scancode scancodeFromKey(Key key) {
  for (const auto& [k, sc] : kScancodes)
    if (k == key) return sc;
  return SDL_SCANCODE_UNKNOWN;
}

// Closes the SDL handles but leaves input_ alone, so its gamepads are not reported as disconnected
// here.
SdlInput::~SdlInput() {
  for (auto*& c : controllers_) {
    if (c) SDL_GameControllerClose(c);
    c = nullptr;
  }
}

void SdlInput::openAttachedControllers() {
  // Counts joysticks of every sort. The index i is a device index, valid just for this
  // enumeration; those without a game controller mapping are skipped.
  int n = SDL_NumJoysticks();
  for (int i = 0; i < n; ++i)
    if (SDL_IsGameController(i)) openController(i);
}

// Takes a device index, whereas closeController takes an instance id. SDL uses the index in its
// added event and the id in its removed event and in button and axis events.
void SdlInput::openController(int deviceIndex) {
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // A negative id means the lookup failed. An id that Input already knows is a repeat, such as the
  // added event for a pad that openAttachedControllers has opened, and a second handle would take
  // up another slot.
  if (id < 0 || input_.gamepadConnected(id)) return;
  auto slot = std::find(controllers_.begin(), controllers_.end(), nullptr);
  // The slot is tested first, so with the array full connectGamepad isn't called and there is
  // nothing to undo.
  if (slot == controllers_.end() || !input_.connectGamepad(id)) {
    log::warning("Input: no room for another gamepad, \"{}\" ignored", SDL_GameControllerNameForIndex(deviceIndex));
    return;
  }
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    log::warning("Input: cannot open gamepad {}: {}", deviceIndex, SDL_GetError());
    // The id was registered before the device was opened, so a failed open has to take it back.
    // The slot is still null at this point and stays free.
    input_.disconnectGamepad(id);
    return;
  }
  *slot = c;
  const char* name = SDL_GameControllerName(c);
  log::info("Input: gamepad connected: {}", name ? name : "(unnamed)");
}

void SdlInput::closeController(SDL_JoystickID id) {
  for (auto*& c : controllers_) {
    // Slots don't store ids, so each open handle is asked for its own instance id.
    if (c && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) {
      SDL_GameControllerClose(c);
      c = nullptr;
    }
  }
  // Checked apart from the handles, so a removal for a pad that was never accepted changes nothing
  // and logs nothing.
  if (input_.gamepadConnected(id)) {
    input_.disconnectGamepad(id);
    log::info("Input: gamepad disconnected");
  }
}

bool SdlInput::handleEvent(const SDL_Event& event) {
  if (event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN) {
    // The wanted cursor state is applied on mouse activity rather than at the moment it changes.
    // SDL is queried first, so SDL_ShowCursor is called to change the state just when it differs.
    const int want = input_.systemCursorVisible() ? SDL_ENABLE : SDL_DISABLE;
    if (SDL_ShowCursor(SDL_QUERY) != want) SDL_ShowCursor(want);
  }
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat of a held key is swallowed, so a hold reaches Input as one press and one
      // release. It still counts as input for the caller.
      if (event.key.repeat) return true;
      input_.setKey(keyFromScancode(event.key.keysym.scancode), event.type == SDL_KEYDOWN);
      return true;
    case SDL_MOUSEMOTION:
      // Touches also arrive as synthetic mouse events; they are already fingers.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
      input_.setMousePosition({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) return true;
      // Position goes in before the button, so a click is seen where it happened even if no motion
      // event came first.
      input_.setMousePosition({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
      input_.setKey(mouseKey(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // And the mouse can arrive as a synthetic finger; it is already the mouse.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
      TouchAction action = event.type == SDL_FINGERDOWN ? TouchAction::Down
                           : event.type == SDL_FINGERUP ? TouchAction::Up
                                                        : TouchAction::Move;
      // Finger coordinates are fractions of the window from 0 to 1, unlike the mouse position
      // above, which is in window units. The middle of the window arrives as 0.5, 0.5.
      input_.touch(static_cast<int64_t>(event.tfinger.fingerId), action, {event.tfinger.x, event.tfinger.y});
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
      openController(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      closeController(event.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (auto b = buttonFromSdl(event.cbutton.button))
        input_.setGamepadButton(event.cbutton.which, *b, event.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      // SDL axis values run from -32768 to 32767, so full right gives exactly 1 while full left
      // gives about -1.00003, a hair outside the range. Triggers run from 0 to 1. No dead zone is
      // applied here.
      if (auto a = axisFromSdl(event.caxis.axis))
        input_.setGamepadAxis(event.caxis.which, *a, static_cast<float>(event.caxis.value) / 32767.0f);
      return true;
    case SDL_WINDOWEVENT:
      // Sent for size changes made by the user and by the program alike, so it covers both. Window
      // events return false even when used here, leaving the caller to handle them as well.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        input_.setWindowSize(event.window.data1, event.window.data2);
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Key-ups that happen while another window has focus never reach us: let go of
        // everything now rather than leave the hero running.
        input_.releaseAll();
      }
      return false;
    default:
      return false;
  }
}

}  // namespace fq
