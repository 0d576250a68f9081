#pragma once
// Scripted input: a text file of input events by frame, the player that feeds it into an Input,
// and the recorder that writes what an Input received in the same format. A recording played back
// into a fresh Input gives the same state, frame by frame.
//
// One event per line; '#' starts a comment; blank lines are ignored; frames count from 0 and the
// events of frame N are applied just before the N-th beginFrame():
//   FRAME KEY down|up                 KEY is a key name and may contain spaces ("Left Shift")
//   FRAME button BUTTON down|up       a gamepad button ("B", "DPadLeft")
//   FRAME axis AXIS VALUE             an axis as a stick gives it after the dead zone; it holds
//                                     until the next axis line for the same name
//   FRAME touch ID down|move|up X Y   a finger, X and Y normalised 0..1 from the top left
//   FRAME touch ID cancel
//   FRAME mouse X Y                   the mouse position, normalised
// Words are case-insensitive. A bad line is reported with its line number and skipped; parsing
// never throws. Lines need not be in frame order; events of one frame keep their file order.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace fq {

struct InputEvent {
  enum class Type : uint8_t { Key, Button, Axis, Touch, Mouse };
  int frame = 0;
  Type type = Type::Key;
  bool down = false;  // Key, Button
  Key key = Key::None;
  GamepadButton button = GamepadButton::A;
  Axis axis = Axis::Horizontal;
  float value = 0;  // Axis
  int64_t touchId = 0;
  TouchAction touchAction = TouchAction::Down;
  Vec2 position;  // Touch, Mouse (normalised)
};

struct InputScriptError {
  int line = 0;  // 1-based
  std::string message;
};

class InputScript {
 public:
  struct ParseResult;
  static ParseResult parse(std::string_view text);
  // Reads and parses a file; a missing file is one error on line 0.
  static ParseResult load(const std::string& path);

  const std::vector<InputEvent>& events() const { return events_; }
  // The last frame that has an event, or -1 for an empty script.
  int lastFrame() const { return events_.empty() ? -1 : events_.back().frame; }
  void add(const InputEvent& e);  // keeps frame order
  std::string toText() const;

 private:
  std::vector<InputEvent> events_;  // sorted by frame, stable
};

struct InputScript::ParseResult {
  InputScript script;
  std::vector<InputScriptError> errors;
  bool ok() const { return errors.empty(); }
  // "line 3: ..." lines joined by newlines.
  std::string errorText() const;
};

// Writes one event as a script line (without the newline).
std::string formatInputEvent(const InputEvent& e);
// Applies one event to an Input.
void applyInputEvent(const InputEvent& e, Input& input);

// Plays a script into an Input. Call apply(frame, input) before input.beginFrame() of that frame;
// frames must not go backwards. A frame that is skipped is caught up: its events are applied with
// the next frame asked for, in order, rather than lost.
class InputScriptPlayer {
 public:
  explicit InputScriptPlayer(InputScript script) : script_(std::move(script)) {}
  void apply(int frame, Input& input);
  bool finished() const { return next_ >= script_.events().size(); }
  void rewind() { next_ = 0; }
  const InputScript& script() const { return script_; }

 private:
  InputScript script_;
  size_t next_ = 0;
};

// Records what reaches an Input, by frame, while attached as its observer. Frame numbers count the
// beginFrame() calls seen since the recorder was attached (the first frame is 0). The mouse
// position and the analog part of each axis are sampled once per frame and written when changed.
class InputRecorder : public InputObserver {
 public:
  void attach(Input& input);
  void detach();
  ~InputRecorder() override { detach(); }

  const InputScript& script() const { return script_; }
  int frame() const { return frame_; }
  // Writes the recording; false (and an error line in the log) when the file cannot be written.
  bool save(const std::string& path) const;

  void onKey(Key key, bool down) override;
  void onGamepadButton(GamepadButton button, bool down) override;
  void onTouch(int64_t id, TouchAction action, Vec2 normalized) override;
  void onBeginFrame(const Input& input) override;

 private:
  Input* input_ = nullptr;
  InputScript script_;
  int frame_ = 0;
  Vec2 lastMouse_{-1, -1};
  std::array<float, kAxisCount> lastAxes_{};
};

}  // namespace fq
