/*
 * Turns raw input events into a steady picture of each frame. Button setters only count changes
 * and touch() only flags slots; axis values and the mouse position are overwritten in place.
 * beginFrame then shows one waiting change per button, steps the finger phases, derives the mouse
 * pointer from Mouse1 and rebuilds the pointer list, in that order because the later steps read
 * what the earlier ones wrote. Axis queries merge keys, pads and scripted values on demand. The
 * observer hears accepted button and touch changes as they arrive, before any frame shows them.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace fq {

namespace {

// Indexed by the numeric value of Key, so the order must follow the enum. A forgotten entry still
// compiles: the names after it shift by one and the last becomes empty.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "",           "A",
    "B",          "C",
    "D",          "E",
    "F",          "G",
    "H",          "I",
    "J",          "K",
    "L",          "M",
    "N",          "O",
    "P",          "Q",
    "R",          "S",
    "T",          "U",
    "V",          "W",
    "X",          "Y",
    "Z",          "0",
    "1",          "2",
    "3",          "4",
    "5",          "6",
    "7",          "8",
    "9",          "Right",
    "Left",       "Up",
    "Down",       "Space",
    "Return",     "Escape",
    "Tab",        "Backspace",
    "Delete",     "Insert",
    "Home",       "End",
    "PageUp",     "PageDown",
    "Left Shift", "Right Shift",
    "Left Ctrl",  "Right Ctrl",
    "Left Alt",   "Right Alt",
    "F1",         "F2",
    "F3",         "F4",
    "F5",         "F6",
    "F7",         "F8",
    "F9",         "F10",
    "F11",        "F12",
    "Keypad 0",   "Keypad 1",
    "Keypad 2",   "Keypad 3",
    "Keypad 4",   "Keypad 5",
    "Keypad 6",   "Keypad 7",
    "Keypad 8",   "Keypad 9",
    "Keypad .",   "Keypad /",
    "Keypad *",   "Keypad -",
    "Keypad +",   "Keypad Enter",
    "Mouse1",     "Mouse2",
    "Mouse3",
};

// Indexed by GamepadButton, in the enum's order.
constexpr std::array<std::string_view, kGamepadButtonCount> kButtonNames = {
    "A",
    "B",
    "X",
    "Y",
    "Back",
    "Guide",
    "Start",
    "LeftStick",
    "RightStick",
    "LeftShoulder",
    "RightShoulder",
    "DPadUp",
    "DPadDown",
    "DPadLeft",
    "DPadRight",
};

constexpr std::array<std::string_view, kAxisCount> kAxisNames = {
    "Horizontal", "Vertical", "RightHorizontal", "RightVertical", "LeftTrigger", "RightTrigger",
};

// Folds only ASCII letters, so the result does not depend on the locale; other bytes must match
// exactly.
bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

template <size_t N>
int findName(const std::array<std::string_view, N>& names, std::string_view name, size_t first) {
  for (size_t i = first; i < N; ++i)
    if (equalsNoCase(names[i], name)) return static_cast<int>(i);
  return -1;
}

// The strongest of two contributions; a tie keeps the first.
float stronger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

// Compares with exactly 0 because small stick values were already flattened by deadZone. Scripted
// values skip that step, so a scripted 0.05 reads 1.
float rawOf(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

}  // namespace

std::string_view keyName(Key key) {
  auto i = static_cast<size_t>(key);
  return i < kKeyNames.size() ? kKeyNames[i] : std::string_view{};
}

Key keyFromName(std::string_view name) {
  if (name.empty()) return Key::None;
  // Starts at 1 because entry 0 is the empty name of Key::None.
  int i = findName(kKeyNames, name, 1);
  return i < 0 ? Key::None : static_cast<Key>(i);
}

std::string_view gamepadButtonName(GamepadButton button) {
  auto i = static_cast<size_t>(button);
  return i < kButtonNames.size() ? kButtonNames[i] : std::string_view{};
}

std::optional<GamepadButton> gamepadButtonFromName(std::string_view name) {
  int i = findName(kButtonNames, name, 0);
  // Value 0 is a real button here, so failure needs an empty optional rather than a spare enum
  // value.
  if (i < 0) return std::nullopt;
  return static_cast<GamepadButton>(i);
}

std::string_view axisName(Axis axis) {
  auto i = static_cast<size_t>(axis);
  return i < kAxisNames.size() ? kAxisNames[i] : std::string_view{};
}

std::optional<Axis> axisFromName(std::string_view name) {
  int i = findName(kAxisNames, name, 0);
  if (i < 0) return std::nullopt;
  return static_cast<Axis>(i);
}

bool Pointer::isMouse() const { return id == kMousePointerId; }

// ---- ButtonState

bool Input::ButtonState::set(bool d) {
  // Compares with the latest event, not with what the frame shows, so a key repeat is dropped even
  // while the first press is still waiting. Whenever set() returns, `down` equals `held` flipped
  // `waiting` times.
  if (d == down) return false;
  down = d;
  ++waiting;
  // Keep the parity (which decides the final state) but drop bounce pairs beyond four waiting.
  if (waiting > 4) waiting -= 2;
  return true;
}

// A waiting change needs no stored direction, as changes always alternate: each one just flips
// `held`. For a tap between two frames, waiting is 2; the first frame shows held and pressed, the
// second shows released, and the third clears both edge flags.
void Input::ButtonState::advance() {
  pressed = released = false;
  if (waiting == 0) return;
  --waiting;
  held = !held;
  pressed = held;
  released = !held;
}

// ---- Input

Input::Input() = default;

void Input::beginFrame() {
  // Runs before anything advances, so the observer still finds the previous frame's flags, while
  // axes already hold their newest values.
  if (observer_) observer_->onBeginFrame(*this);
  anyPressed_ = false;
  for (auto& k : keys_) {
    k.advance();
    anyPressed_ = anyPressed_ || k.pressed;
  }
  auto advancePad = [this](Pad& pad) {
    for (auto& b : pad.buttons) {
      b.advance();
      anyPressed_ = anyPressed_ || b.pressed;
    }
  };
  // Free slots are advanced too. A slot freed below keeps its released flags for this frame, and
  // the next pass clears them.
  for (auto& pad : pads_) {
    advancePad(pad);
    // A removed pad gives up its slot only when no button is held or waiting. If A was down at
    // removal, this pass shows its release and frees the slot at once.
    if (!pad.connected && pad.deviceId >= 0 &&
        std::none_of(pad.buttons.begin(), pad.buttons.end(), [](const ButtonState& b) { return b.held || b.waiting; }))
      pad.deviceId = -1;
  }
  advancePad(scripted_);
  advanceTouches();
  advanceMousePointer();
  buildPointerList();
}

void Input::releaseAll() {
  for (int i = 1; i < kKeyCount; ++i) {
    auto key = static_cast<Key>(i);
    if (keys_[i].down) {
      // Makes the coming release show as Cancelled instead of Ended, so code acting on Ended does
      // not take lost focus for a finished click. It has to be set before a frame shows the
      // release.
      if (key == Key::Mouse1 && mousePointerLive_) mouseCancel_ = true;
      setKey(key, false);
    }
  }
  for (auto& pad : pads_)
    for (int b = 0; b < kGamepadButtonCount; ++b)
      if (pad.connected) setGamepadButton(pad.deviceId, static_cast<GamepadButton>(b), false);
  for (int b = 0; b < kGamepadButtonCount; ++b) setScriptedButton(static_cast<GamepadButton>(b), false);
  // Fingers whose end is already waiting or shown keep that end; only live ones are cancelled, at
  // their last known position.
  for (auto& t : touches_)
    if (t.used && !t.finished && !t.upWaiting && !t.cancelWaiting) touch(t.id, TouchAction::Cancel, t.latest);
}

void Input::setKey(Key key, bool down) {
  auto i = static_cast<size_t>(key);
  if (key == Key::None || i >= keys_.size()) return;
  // The observer is told only when set() accepted a change, so repeats never reach it.
  if (keys_[i].set(down) && observer_) observer_->onKey(key, down);
}

bool Input::held(Key key) const {
  auto i = static_cast<size_t>(key);
  return i < keys_.size() && keys_[i].held;
}
bool Input::pressed(Key key) const {
  auto i = static_cast<size_t>(key);
  return i < keys_.size() && keys_[i].pressed;
}
bool Input::released(Key key) const {
  auto i = static_cast<size_t>(key);
  return i < keys_.size() && keys_[i].released;
}

void Input::setWindowSize(int width, int height) {
  // Keeps the last good size, because mouseNormalized divides by it.
  if (width <= 0 || height <= 0) return;
  windowSize_ = {static_cast<float>(width), static_cast<float>(height)};
}

void Input::setMousePosition(Vec2 pixels) { mousePixels_ = pixels; }

// Not clamped: a position outside the window gives values below 0 or above 1.
Vec2 Input::mouseNormalized() const { return {mousePixels_.x / windowSize_.x, mousePixels_.y / windowSize_.y}; }

// ---- touch

Input::TouchSlot* Input::findLiveTouch(int64_t id) {
  // Slots that are ending do not match, so a finger id that lifts and lands again within one frame
  // gets a fresh slot while the old one still shows its end.
  for (auto& t : touches_)
    if (t.used && !t.finished && !t.upWaiting && !t.cancelWaiting && t.id == id) return &t;
  return nullptr;
}

void Input::touch(int64_t id, TouchAction action, Vec2 normalized) {
  // Also keeps NaN out of the position comparisons below, where it would never equal itself and
  // would always count as a move.
  if (!std::isfinite(normalized.x) || !std::isfinite(normalized.y)) return;
  TouchSlot* slot = findLiveTouch(id);
  switch (action) {
    case TouchAction::Down: {
      if (slot) {  // a second down for a live finger: treat as a move
        // Once set, `moved` stays set until the next frame, even if the finger returns to where it
        // was.
        slot->moved = slot->moved || !(slot->latest == normalized);
        slot->latest = normalized;
        break;
      }
      auto free = std::find_if(touches_.begin(), touches_.end(), [](const TouchSlot& t) { return !t.used; });
      // A slot that is still showing its end counts as taken until the next beginFrame.
      if (free == touches_.end()) {
        log::warning("Input: more than {} fingers at once, finger {} ignored", kMaxTouches, id);
        return;
      }
      *free = TouchSlot{};
      free->used = true;
      free->id = id;
      free->order = touchOrder_++;
      free->latest = normalized;
      free->downWaiting = true;
      touchSeen_ = true;
      break;
    }
    case TouchAction::Move:
      if (!slot) return;
      // Without a real change the finger stays Stationary and the observer hears nothing.
      if (slot->latest == normalized) return;
      slot->latest = normalized;
      slot->moved = true;
      break;
    case TouchAction::Up:
      if (!slot) return;
      slot->latest = normalized;
      // The slot stays in use: advanceTouches has yet to show Ended, and Began before it if that
      // is still waiting.
      slot->upWaiting = true;
      break;
    case TouchAction::Cancel:
      if (!slot) return;
      // The slot keeps its last position; the one passed in goes only to the observer.
      slot->cancelWaiting = true;
      break;
  }
  if (observer_) observer_->onTouch(id, action, normalized);
}

void Input::advanceTouches() {
  for (auto& t : touches_) {
    if (!t.used) continue;
    // The end was shown in the previous frame, so the slot can go now. A quick tap takes three
    // passes: Began, Ended, freed.
    if (t.finished) {
      t.used = false;
      continue;
    }
    if (t.downWaiting) {
      // Began gets a frame of its own even when the finger already lifted: the end waits.
      t.downWaiting = false;
      // Moves made before the first frame are folded into Began, which shows the latest position:
      // down at x 0.2 and a move to 0.5 give Began at 0.5, with no Moved afterwards.
      t.moved = false;
      t.phase = PointerPhase::Began;
      t.shown = true;
      continue;
    }
    // At most one of the two end flags is set, since touch() no longer finds a slot that has
    // either.
    if (t.cancelWaiting) {
      t.phase = PointerPhase::Cancelled;
      t.finished = true;
    } else if (t.upWaiting) {
      t.phase = PointerPhase::Ended;
      t.finished = true;
    } else {
      t.phase = t.moved ? PointerPhase::Moved : PointerPhase::Stationary;
    }
    t.moved = false;
  }
}

void Input::advanceMousePointer() {
  const ButtonState& left = keys_[static_cast<size_t>(Key::Mouse1)];
  if (left.pressed) {
    mousePointerLive_ = true;
    mousePhase_ = PointerPhase::Began;
  } else if (left.released && mousePointerLive_) {
    mousePhase_ = mouseCancel_ ? PointerPhase::Cancelled : PointerPhase::Ended;
    mouseCancel_ = false;
  } else if (left.held) {
    mousePhase_ = mousePixels_ == mouseShownPixels_ ? PointerPhase::Stationary : PointerPhase::Moved;
  } else {
    mousePointerLive_ = false;
  }
  // Recorded every frame, so the frame after Began compares with the position shown at the press.
  mouseShownPixels_ = mousePixels_;
}

void Input::buildPointerList() {
  // Fingers in the order they began; at most kMaxTouches, so a tiny insertion sort.
  frameCount_ = 0;
  std::array<const TouchSlot*, kMaxTouches> live{};
  int n = 0;
  for (const auto& t : touches_)
    if (t.used && t.shown) live[n++] = &t;
  // Slots are reused, so their index says nothing about age. If fingers with order 0 and 1 sit in
  // slots 0 and 1, and the first lifts, a third takes slot 0 with order 2; sorting lists 1 before
  // 2.
  std::sort(live.begin(), live.begin() + n, [](const TouchSlot* a, const TouchSlot* b) { return a->order < b->order; });
  for (int i = 0; i < n; ++i) {
    Pointer& p = frame_[frameCount_++];
    p.id = live[i]->id;
    p.normalized = live[i]->latest;
    p.position = scale(live[i]->latest, windowSize_);
    p.phase = live[i]->phase;
  }
  if (mousePointerLive_) {
    // Cannot overrun: `frame_` has room for kMaxTouches fingers plus this one entry.
    Pointer& p = frame_[frameCount_++];
    p.id = kMousePointerId;
    p.position = mousePixels_;
    p.normalized = mouseNormalized();
    p.phase = mousePhase_;
    // Retired only after it has been listed, so the end stays visible for exactly one frame.
    if (mousePhase_ == PointerPhase::Ended || mousePhase_ == PointerPhase::Cancelled) mousePointerLive_ = false;
  }
}

const Pointer* Input::pointer(int64_t id) const {
  // An id can be listed twice when a finger lifted and landed again between frames; the older,
  // ending entry is returned. The result points into `frame_`, which the next beginFrame
  // overwrites.
  for (int i = 0; i < frameCount_; ++i)
    if (frame_[i].id == id) return &frame_[i];
  return nullptr;
}

// ---- gamepads

Input::Pad* Input::findPad(int32_t deviceId) {
  // Free slots carry -1, so a negative id must never match. The test for `connected` skips a
  // removed pad that still holds its id while its releases are shown.
  if (deviceId < 0) return nullptr;
  for (auto& p : pads_)
    if (p.connected && p.deviceId == deviceId) return &p;
  return nullptr;
}

bool Input::connectGamepad(int32_t deviceId) {
  if (deviceId < 0) return false;
  if (findPad(deviceId)) return true;
  for (auto& p : pads_) {
    // Looks at the id, not at `connected`, so a removed pad's unseen releases are not wiped. If
    // the same device returns before then, it gets another slot.
    if (p.deviceId < 0) {
      p = Pad{};
      p.deviceId = deviceId;
      p.connected = true;
      return true;
    }
  }
  log::warning("Input: more than {} gamepads, device {} ignored", kMaxGamepads, deviceId);
  return false;
}

void Input::disconnectGamepad(int32_t deviceId) {
  Pad* pad = findPad(deviceId);
  if (!pad) return;
  // Buttons of a pad that vanished must read released, not stay stuck down: the slot lives on,
  // disconnected, until its last changes have been shown (beginFrame frees it).
  for (int b = 0; b < kGamepadButtonCount; ++b) setGamepadButton(deviceId, static_cast<GamepadButton>(b), false);
  pad->axes = {};
  // Must follow the loop above: setGamepadButton finds only connected pads, so clearing this first
  // would lose the releases.
  pad->connected = false;
}

int Input::gamepadCount() const {
  // A removed pad drops out of the count at once, though its slot may stay busy for another frame
  // or more.
  return static_cast<int>(std::count_if(pads_.begin(), pads_.end(), [](const Pad& p) { return p.connected; }));
}

bool Input::gamepadConnected(int32_t deviceId) const {
  return deviceId >= 0 &&
         std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.connected && p.deviceId == deviceId; });
}

void Input::setGamepadButton(int32_t deviceId, GamepadButton button, bool down) {
  Pad* pad = findPad(deviceId);
  auto b = static_cast<size_t>(button);
  if (!pad || b >= pad->buttons.size()) return;
  // The observer gets the button but not the device, so what it sees does not tell pads apart.
  if (pad->buttons[b].set(down) && observer_) observer_->onGamepadButton(button, down);
}

void Input::setGamepadAxis(int32_t deviceId, GamepadAxis axis, float value) {
  Pad* pad = findPad(deviceId);
  auto a = static_cast<size_t>(axis);
  // NaN has to be refused here, since clamp would let it through. The value is stored raw; the
  // dead zone is applied when it is read.
  if (!pad || a >= pad->axes.size() || !std::isfinite(value)) return;
  pad->axes[a] = std::clamp(value, -1.0f, 1.0f);
}

bool Input::held(GamepadButton button) const {
  auto b = static_cast<size_t>(button);
  if (b >= scripted_.buttons.size()) return false;
  if (scripted_.buttons[b].held) return true;
  // Disconnected pads are asked too, so a vanished pad's buttons fall through the usual release
  // instead of disappearing.
  return std::any_of(pads_.begin(), pads_.end(), [b](const Pad& p) { return p.buttons[b].held; });
}
bool Input::pressed(GamepadButton button) const {
  auto b = static_cast<size_t>(button);
  if (b >= scripted_.buttons.size()) return false;
  if (scripted_.buttons[b].pressed) return true;
  return std::any_of(pads_.begin(), pads_.end(), [b](const Pad& p) { return p.buttons[b].pressed; });
}
bool Input::released(GamepadButton button) const {
  auto b = static_cast<size_t>(button);
  if (b >= scripted_.buttons.size()) return false;
  if (scripted_.buttons[b].released) return true;
  return std::any_of(pads_.begin(), pads_.end(), [b](const Pad& p) { return p.buttons[b].released; });
}

void Input::setScriptedButton(GamepadButton button, bool down) {
  auto b = static_cast<size_t>(button);
  if (b >= scripted_.buttons.size()) return;
  if (scripted_.buttons[b].set(down) && observer_) observer_->onGamepadButton(button, down);
}

void Input::setScriptedAxis(Axis axis, float value) {
  auto a = static_cast<size_t>(axis);
  if (a >= scriptedAxes_.size() || !std::isfinite(value)) return;
  // Triggers rest at 0 and have no negative side: -0.5 becomes 0 for a trigger but stays -0.5 for
  // a stick.
  bool trigger = axis == Axis::LeftTrigger || axis == Axis::RightTrigger;
  scriptedAxes_[a] = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
}

// ---- axes

float Input::deadZone(float v) {
  float m = std::fabs(v);
  if (m <= kAxisDeadZone) return 0;
  // Stretches what lies beyond the dead zone over the full range, so there is no jump at its edge.
  // With a zone of 0.2, an input of 0.6 gives 0.4 / 0.8 = 0.5, and 1 still gives 1.
  float scaled = std::min(1.0f, (m - kAxisDeadZone) / (1.0f - kAxisDeadZone));
  return v < 0 ? -scaled : scaled;
}

float Input::keyAxis(Axis axis) const {
  // Reads the frame's `held`, not the latest event, so axes agree with held() and a quick tap
  // still moves the axis for one frame.
  auto down = [this](Key k) { return keys_[static_cast<size_t>(k)].held; };
  float v = 0;
  switch (axis) {
    case Axis::Horizontal:
      // Two keys for one direction count once: Right with D gives 1, and adding Left gives 0.
      v = (down(Key::Right) || down(Key::D) ? 1.0f : 0.0f) - (down(Key::Left) || down(Key::A) ? 1.0f : 0.0f);
      break;
    case Axis::Vertical:
      v = (down(Key::Up) || down(Key::W) ? 1.0f : 0.0f) - (down(Key::Down) || down(Key::S) ? 1.0f : 0.0f);
      break;
    default:
      break;
  }
  return v;
}

float Input::dpadAxis(const Pad& pad, Axis axis) const {
  auto down = [&](GamepadButton b) { return pad.buttons[static_cast<size_t>(b)].held; };
  switch (axis) {
    case Axis::Horizontal:
      return (down(GamepadButton::DPadRight) ? 1.0f : 0.0f) - (down(GamepadButton::DPadLeft) ? 1.0f : 0.0f);
    case Axis::Vertical:
      return (down(GamepadButton::DPadUp) ? 1.0f : 0.0f) - (down(GamepadButton::DPadDown) ? 1.0f : 0.0f);
    default:
      return 0;
  }
}

float Input::padAnalog(const Pad& pad, Axis axis) const {
  auto raw = [&](GamepadAxis a) { return pad.axes[static_cast<size_t>(a)]; };
  switch (axis) {
    case Axis::Horizontal:
      return deadZone(raw(GamepadAxis::LeftX));
    case Axis::Vertical:
      return -deadZone(raw(GamepadAxis::LeftY));  // the pad's y is down
    case Axis::RightHorizontal:
      return deadZone(raw(GamepadAxis::RightX));
    case Axis::RightVertical:
      return -deadZone(raw(GamepadAxis::RightY));
    case Axis::LeftTrigger:
      return deadZone(raw(GamepadAxis::LeftTrigger));
    case Axis::RightTrigger:
      return deadZone(raw(GamepadAxis::RightTrigger));
    default:
      return 0;
  }
}

float Input::analogAxis(Axis axis) const {
  auto a = static_cast<size_t>(axis);
  if (a >= scriptedAxes_.size()) return 0;
  // The scripted value comes first, so it wins ties: scripted 0.5 against a pad's -0.5 stays 0.5.
  float v = scriptedAxes_[a];
  for (const auto& pad : pads_)
    if (pad.connected) v = stronger(v, padAnalog(pad, axis));
  return v;
}

float Input::combinedAxis(Axis axis) const {
  // The order decides ties: analog, keys, scripted D-pad, then pads. A stick at 0.4 loses to the
  // Left key's -1, but a stick fully right keeps its 1 against it.
  float v = stronger(analogAxis(axis), keyAxis(axis));
  v = stronger(v, dpadAxis(scripted_, axis));
  // No test for `connected` is needed: a removed pad's D-pad reads 0 once its releases are shown.
  for (const auto& pad : pads_) v = stronger(v, dpadAxis(pad, axis));
  return v;
}

float Input::axis(Axis axis) const { return combinedAxis(axis); }
float Input::axisRaw(Axis axis) const { return rawOf(combinedAxis(axis)); }

float Input::axis(std::string_view name) const {
  if (auto a = axisFromName(name)) return axis(*a);
  // Remembers each spelling by exact match, so a query repeated every frame logs once, but the
  // same unknown name in another case logs again.
  if (std::find(unknownAxes_.begin(), unknownAxes_.end(), name) == unknownAxes_.end()) {
    unknownAxes_.emplace_back(name);
    log::error("Input: unknown axis \"{}\"", name);
  }
  return 0;
}

// Goes through axis(name), so an unknown name is logged there and gives 0 here too.
float Input::axisRaw(std::string_view name) const { return rawOf(axis(name)); }

}  // namespace fq
