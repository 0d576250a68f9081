#pragma once
// Input: the state of keyboard keys, mouse buttons, gamepads, virtual axes and pointers (mouse and
// touch fingers) as one frame sees it. Pure state, no SDL: a backend, a script player or a test
// feeds events through the setters, and the frame loop calls beginFrame() once at the start of
// every frame, which turns the events since the previous frame into this frame's held / pressed /
// released flags and pointer phases. Between two beginFrame() calls every query answers the same.
//
// The edge rule, for keys, mouse buttons and gamepad buttons alike: every change of a button is
// shown in a frame of its own, in the order it happened. A tap that goes down and up between two
// frames is therefore "pressed" (and held) in the first frame and "released" in the next; a quick
// release and re-press of a held key is "released" in one frame and "pressed" in the next. So no
// tap is ever lost, a frame never shows pressed and released at once, and `pressed` implies
// `held`, `released` implies not `held`. Key repeat (a down while already down) is ignored. At
// most four changes wait per button; pairs beyond that are switch bounce and are dropped.
//
// Pointers follow the same rule: a finger that touches and lifts between two frames is Began in
// one frame and Ended in the next. Pointer positions are in window pixels and normalised 0..1,
// both with the window's orientation: (0,0) is the top-left corner, y grows downwards.
//
// Virtual axes combine every source, the one with the largest magnitude winning: keyboard keys
// (-1/0/+1; opposite keys cancel), gamepad sticks (per-axis dead zone, rescaled so the edge of the
// dead zone reads 0), the D-pad and scripted values. Y is up: Up, W, stick up and D-pad up are +1.
// axis() is the analog value; axisRaw() is its sign after the dead zone, exactly -1, 0 or +1.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace fq {

// Keyboard keys and mouse buttons. Names are SDL's key names ("Left Shift", "Keypad 0", ...);
// the mouse buttons are "Mouse1" (left), "Mouse2" (right) and "Mouse3" (middle).
enum class Key : uint8_t {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  Right,
  Left,
  Up,
  Down,
  Space,
  Return,
  Escape,
  Tab,
  Backspace,
  Delete,
  Insert,
  Home,
  End,
  PageUp,
  PageDown,
  LeftShift,
  RightShift,
  LeftCtrl,
  RightCtrl,
  LeftAlt,
  RightAlt,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Keypad0,
  Keypad1,
  Keypad2,
  Keypad3,
  Keypad4,
  Keypad5,
  Keypad6,
  Keypad7,
  Keypad8,
  Keypad9,
  KeypadPeriod,
  KeypadDivide,
  KeypadMultiply,
  KeypadMinus,
  KeypadPlus,
  KeypadEnter,
  Mouse1,
  Mouse2,
  Mouse3,
  Count
};
constexpr int kKeyCount = static_cast<int>(Key::Count);

// The canonical name of a key; "" for Key::None.
std::string_view keyName(Key key);
// Case-insensitive; Key::None for an unknown name.
Key keyFromName(std::string_view name);

enum class GamepadButton : uint8_t {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  Count
};
constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);
std::string_view gamepadButtonName(GamepadButton button);                   // "A", "LeftShoulder", "DPadUp", ...
std::optional<GamepadButton> gamepadButtonFromName(std::string_view name);  // case-insensitive

// Physical gamepad axes as the backend reports them, in SDL's orientation: sticks -1..1 with y
// positive *down*, triggers 0..1.
enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);

// Virtual axes, read by name: "Horizontal", "Vertical", "RightHorizontal", "RightVertical",
// "LeftTrigger", "RightTrigger". Triggers read 0..1.
enum class Axis : uint8_t { Horizontal, Vertical, RightHorizontal, RightVertical, LeftTrigger, RightTrigger, Count };
constexpr int kAxisCount = static_cast<int>(Axis::Count);
std::string_view axisName(Axis axis);
std::optional<Axis> axisFromName(std::string_view name);  // case-insensitive

constexpr float kAxisDeadZone = 0.2f;

enum class PointerPhase : uint8_t { Began, Moved, Stationary, Ended, Cancelled };

struct Pointer {
  int64_t id = 0;   // finger id, or kMousePointerId
  Vec2 position;    // window pixels
  Vec2 normalized;  // 0..1 of the window
  PointerPhase phase = PointerPhase::Began;
  bool isMouse() const;
};
// The mouse is a pointer while its left button is held.
constexpr int64_t kMousePointerId = -1;
constexpr int kMaxTouches = 10;
constexpr int kMaxGamepads = 4;

enum class TouchAction : uint8_t { Down, Move, Up, Cancel };

class Input;

// Sees every change that reaches an Input, in order (the recorder). Changes that do nothing
// (key repeat, a move of an unknown finger) are not reported.
class InputObserver {
 public:
  virtual ~InputObserver() = default;
  virtual void onKey(Key key, bool down) = 0;
  virtual void onGamepadButton(GamepadButton button, bool down) = 0;
  virtual void onTouch(int64_t id, TouchAction action, Vec2 normalized) = 0;
  // Called at the start of beginFrame(), before this frame's state is computed.
  virtual void onBeginFrame(const Input& input) = 0;
};

class Input {
 public:
  Input();

  // ---- frame
  void beginFrame();
  // Lets go of everything (focus lost): held keys and buttons report released, pointers cancel.
  void releaseAll();

  // ---- keyboard and mouse buttons
  void setKey(Key key, bool down);
  bool held(Key key) const;
  bool pressed(Key key) const;
  bool released(Key key) const;
  // Any key, mouse button or gamepad button went down this frame.
  bool anyKeyPressed() const { return anyPressed_; }

  // ---- window and mouse position
  void setWindowSize(int width, int height);
  Vec2 windowSize() const { return windowSize_; }
  void setMousePosition(Vec2 pixels);
  Vec2 mousePosition() const { return mousePixels_; }
  Vec2 mouseNormalized() const;
  // Whether the system's pointer is drawn; a game that draws its own asks for it hidden. The
  // window backend applies it when the mouse next moves or clicks.
  void setSystemCursorVisible(bool visible) { systemCursorVisible_ = visible; }
  bool systemCursorVisible() const { return systemCursorVisible_; }

  // ---- touch
  void touch(int64_t id, TouchAction action, Vec2 normalized);
  // True once a finger has touched the screen, unless the app forces the mode either way.
  bool touchMode() const { return touchModeOverride_.value_or(touchSeen_); }
  void setTouchModeOverride(std::optional<bool> mode) { touchModeOverride_ = mode; }
  // Pointers of this frame: live fingers in the order they began, then the mouse if held.
  std::span<const Pointer> pointers() const { return {frame_.data(), static_cast<size_t>(frameCount_)}; }
  const Pointer* pointer(int64_t id) const;

  // ---- gamepads (the backend's device ids; -1 is never a device)
  // Returns false when every slot is taken.
  bool connectGamepad(int32_t deviceId);
  void disconnectGamepad(int32_t deviceId);
  int gamepadCount() const;
  bool gamepadConnected(int32_t deviceId) const;
  void setGamepadButton(int32_t deviceId, GamepadButton button, bool down);
  void setGamepadAxis(int32_t deviceId, GamepadAxis axis, float value);
  // Across every pad (and the scripted pad).
  bool held(GamepadButton button) const;
  bool pressed(GamepadButton button) const;
  bool released(GamepadButton button) const;

  // ---- scripted gamepad: a pad that is always there, fed by replays
  void setScriptedButton(GamepadButton button, bool down);
  // Sets a stick or trigger axis as seen after the dead zone; it holds until set again.
  void setScriptedAxis(Axis axis, float value);

  // ---- virtual axes
  float axis(Axis axis) const;
  float axisRaw(Axis axis) const;
  // An unknown name reads 0 and logs one error per name.
  float axis(std::string_view name) const;
  float axisRaw(std::string_view name) const;
  // The value that pads' sticks and triggers and the scripted pad give the axis, without keys or
  // D-pad (those travel as button changes): what a recording stores.
  float analogAxis(Axis axis) const;

  void setObserver(InputObserver* observer) { observer_ = observer; }

 private:
  // One button's frame state plus the changes still waiting to be shown.
  struct ButtonState {
    bool down = false;  // latest event
    bool held = false;  // as this frame shows it
    bool pressed = false;
    bool released = false;
    uint8_t waiting = 0;  // changes not yet shown
    bool set(bool d);     // false when nothing changed
    void advance();
  };
  struct Pad {
    int32_t deviceId = -1;   // -1: the slot is free
    bool connected = false;  // false while a removed pad's last releases are still being shown
    std::array<ButtonState, kGamepadButtonCount> buttons{};
    std::array<float, kGamepadAxisCount> axes{};
  };
  struct TouchSlot {
    bool used = false;
    int64_t id = 0;
    uint32_t order = 0;  // when it began, for a stable listing
    Vec2 latest;
    bool downWaiting = false, upWaiting = false, cancelWaiting = false, moved = false;
    bool shown = false;     // has appeared in a frame
    bool finished = false;  // the frame shows Ended/Cancelled; freed next frame
    PointerPhase phase = PointerPhase::Began;
  };

  static float deadZone(float v);
  float keyAxis(Axis axis) const;
  float dpadAxis(const Pad& pad, Axis axis) const;
  float padAnalog(const Pad& pad, Axis axis) const;
  Pad* findPad(int32_t deviceId);
  TouchSlot* findLiveTouch(int64_t id);
  void advanceTouches();
  void advanceMousePointer();
  void buildPointerList();
  float combinedAxis(Axis axis) const;

  std::array<ButtonState, kKeyCount> keys_{};
  std::array<Pad, kMaxGamepads> pads_{};
  Pad scripted_{};
  std::array<float, kAxisCount> scriptedAxes_{};
  std::array<TouchSlot, kMaxTouches> touches_{};
  uint32_t touchOrder_ = 0;
  bool anyPressed_ = false;
  bool touchSeen_ = false;
  std::optional<bool> touchModeOverride_;

  Vec2 windowSize_{1280, 720};
  Vec2 mousePixels_;
  bool systemCursorVisible_ = true;
  Vec2 mouseShownPixels_;  // where the mouse pointer was at the previous frame
  bool mousePointerLive_ = false;
  bool mouseCancel_ = false;
  PointerPhase mousePhase_ = PointerPhase::Stationary;

  std::array<Pointer, kMaxTouches + 1> frame_{};
  int frameCount_ = 0;

  InputObserver* observer_ = nullptr;
  mutable std::vector<std::string> unknownAxes_;  // reported once each
};

}  // namespace fq
