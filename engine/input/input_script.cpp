/*
 * Turns text lines into input events sorted by frame and back, plays such a list into an Input,
 * and builds one from a live Input. Text goes line by line through LineParser, which yields an
 * event or an error message. Playback walks the sorted list with a cursor and hands due events to
 * applyInputEvent(). Recording stamps observer callbacks with the current frame number, which
 * onBeginFrame() advances. The words written by formatInputEvent() must stay ones LineParser
 * accepts, or a saved recording will not load again.
 */
#include "engine/input/input_script.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace fq {

namespace {

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The words are views into the line, so they live only as long as the text given to parse(). A run
// of spaces and tabs counts as one gap, and a blank line gives no words.
std::vector<std::string_view> splitWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

template <class T>
bool parseNumber(std::string_view word, T& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  // The whole word must be used up, so "12x" fails although from_chars reads 12 from it. A number
  // out of range fails through ec.
  return ec == std::errc{} && ptr == end;
}

// from_chars accepts "inf" and "nan" for floats, and neither is usable as a position or axis
// value.
bool parseFinite(std::string_view word, float& out) { return parseNumber(word, out) && std::isfinite(out); }

// Shortest text that reads back as the same float, so a recording replays bit for bit.
std::string floatText(float v) { return fmt::format("{}", v); }

// Parses one line. The caller fills w before parse(); after a failure e may be half filled, so
// only error may be used then.
struct LineParser {
  std::vector<std::string_view> w;
  InputEvent e;
  std::string error;

  bool fail(std::string message) {
    error = std::move(message);
    return false;
  }

  bool downUp(std::string_view word) {
    if (equalsNoCase(word, "down")) {
      e.down = true;
      return true;
    }
    if (equalsNoCase(word, "up")) {
      e.down = false;
      return true;
    }
    return fail(fmt::format("expected \"down\" or \"up\" at the end, found \"{}\"", word));
  }

  bool position(std::string_view xw, std::string_view yw) {
    if (!parseFinite(xw, e.position.x) || !parseFinite(yw, e.position.y))
      return fail(fmt::format("bad position \"{} {}\"", xw, yw));
    return true;
  }

  bool parse() {
    if (w.size() < 2) return fail("expected \"FRAME KEY down|up\"");
    if (!parseNumber(w[0], e.frame) || e.frame < 0) return fail(fmt::format("bad frame number \"{}\"", w[0]));
    std::string_view kind = w[1];
    // A second word that is none of these four starts a key name, so adding a keyword here takes
    // that word away from key names.
    if (equalsNoCase(kind, "button")) return button();
    if (equalsNoCase(kind, "axis")) return axis();
    if (equalsNoCase(kind, "touch")) return touch();
    if (equalsNoCase(kind, "mouse")) return mouse();
    return key();
  }

  bool key() {
    if (w.size() < 3) return fail("expected \"FRAME KEY down|up\"");
    // The name is every word between the frame and the last, so "Left Shift" needs no quoting.
    std::string name;
    // For "3 Left Shift down" the loop joins words 1 and 2 with one space into "Left Shift" and
    // leaves word 3 to downUp().
    for (size_t i = 1; i + 1 < w.size(); ++i) {
      if (!name.empty()) name += ' ';
      name += w[i];
    }
    e.type = InputEvent::Type::Key;
    e.key = keyFromName(name);
    if (e.key == Key::None) return fail(fmt::format("unknown key \"{}\"", name));
    return downUp(w.back());
  }

  bool button() {
    if (w.size() != 4) return fail("expected \"FRAME button BUTTON down|up\"");
    e.type = InputEvent::Type::Button;
    auto b = gamepadButtonFromName(w[2]);
    if (!b) return fail(fmt::format("unknown gamepad button \"{}\"", w[2]));
    e.button = *b;
    return downUp(w[3]);
  }

  bool axis() {
    if (w.size() != 4) return fail("expected \"FRAME axis AXIS VALUE\"");
    e.type = InputEvent::Type::Axis;
    auto a = axisFromName(w[2]);
    if (!a) return fail(fmt::format("unknown axis \"{}\"", w[2]));
    e.axis = *a;
    // The range tests alone would let a NaN through, as both comparisons are false for it;
    // parseFinite() rejects it first.
    if (!parseFinite(w[3], e.value) || e.value < -1 || e.value > 1)
      return fail(fmt::format("axis value \"{}\" is not a number in -1..1", w[3]));
    return true;
  }

  bool touch() {
    if (w.size() < 4) return fail("expected \"FRAME touch ID down|move|up X Y\" or \"FRAME touch ID cancel\"");
    e.type = InputEvent::Type::Touch;
    if (!parseNumber(w[2], e.touchId)) return fail(fmt::format("bad finger id \"{}\"", w[2]));
    std::string_view action = w[3];
    // Settled before the other actions because it takes four words where they need six.
    if (equalsNoCase(action, "cancel")) {
      e.touchAction = TouchAction::Cancel;
      if (w.size() != 4) return fail("\"cancel\" takes no position");
      return true;
    }
    if (equalsNoCase(action, "down"))
      e.touchAction = TouchAction::Down;
    else if (equalsNoCase(action, "move"))
      e.touchAction = TouchAction::Move;
    else if (equalsNoCase(action, "up"))
      e.touchAction = TouchAction::Up;
    else
      return fail(fmt::format("unknown touch action \"{}\"", action));
    if (w.size() != 6) return fail(fmt::format("touch {} needs a position X Y", action));
    return position(w[4], w[5]);
  }

  bool mouse() {
    if (w.size() != 4) return fail("expected \"FRAME mouse X Y\"");
    e.type = InputEvent::Type::Mouse;
    return position(w[2], w[3]);
  }
};

const char* touchActionWord(TouchAction a) {
  switch (a) {
    case TouchAction::Down:
      return "down";
    case TouchAction::Move:
      return "move";
    case TouchAction::Up:
      return "up";
    case TouchAction::Cancel:
      return "cancel";
  }
  return "down";
}

}  // namespace

// ---- InputScript

InputScript::ParseResult InputScript::parse(std::string_view text) {
  ParseResult result;
  int lineNo = 0;
  size_t pos = 0;
  // pos may equal the text size after a final newline, which just gives one more blank line. For
  // "a\nb" end is 1 and then 3, the text size, where the loop stops.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    // The comment is cut first and takes a carriage return behind it along; the next test handles
    // CRLF lines that have no comment.
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    LineParser p;
    p.w = splitWords(line);
    if (p.w.empty()) continue;
    // Appended and sorted once at the end: inserting in order would make a script written
    // backwards cost the square of its length.
    if (p.parse())
      result.script.events_.push_back(p.e);
    else
      result.errors.push_back({lineNo, std::move(p.error)});
    if (end == text.size()) break;
  }
  // The sort must be stable: a key pressed and released within one frame has to keep its down
  // before its up.
  std::stable_sort(result.script.events_.begin(), result.script.events_.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
  return result;
}

InputScript::ParseResult InputScript::load(const std::string& path) {
  files::ReadResult read = files::readFile(path, files::limits::kScriptBytes);
  if (!read) {
    ParseResult r;
    r.errors.push_back({0, read.notFound ? fmt::format("cannot open \"{}\"", path) : read.error});
    return r;
  }
  return parse(read.data);
}

std::string InputScript::ParseResult::errorText() const {
  std::string out;
  for (const auto& e : errors) {
    if (!out.empty()) out += '\n';
    out += fmt::format("line {}: {}", e.line, e.message);
  }
  return out;
}

void InputScript::add(const InputEvent& e) {
  // upper_bound finds the place after the last event of the same frame. With frames 1, 4, 4, 9 a
  // new event of frame 4 goes in at index 3, so events of one frame keep the order they were added
  // in.
  auto at = std::upper_bound(events_.begin(), events_.end(), e.frame,
                             [](int frame, const InputEvent& x) { return frame < x.frame; });
  events_.insert(at, e);
}

std::string InputScript::toText() const {
  std::string out = "# frame event\n";
  for (const auto& e : events_) {
    out += formatInputEvent(e);
    out += '\n';
  }
  return out;
}

std::string formatInputEvent(const InputEvent& e) {
  switch (e.type) {
    case InputEvent::Type::Key:
      return fmt::format("{} {} {}", e.frame, keyName(e.key), e.down ? "down" : "up");
    case InputEvent::Type::Button:
      return fmt::format("{} button {} {}", e.frame, gamepadButtonName(e.button), e.down ? "down" : "up");
    case InputEvent::Type::Axis:
      return fmt::format("{} axis {} {}", e.frame, axisName(e.axis), floatText(e.value));
    case InputEvent::Type::Touch:
      if (e.touchAction == TouchAction::Cancel) return fmt::format("{} touch {} cancel", e.frame, e.touchId);
      return fmt::format("{} touch {} {} {} {}", e.frame, e.touchId, touchActionWord(e.touchAction),
                         floatText(e.position.x), floatText(e.position.y));
    case InputEvent::Type::Mouse:
      return fmt::format("{} mouse {} {}", e.frame, floatText(e.position.x), floatText(e.position.y));
  }
  return {};
}

void applyInputEvent(const InputEvent& e, Input& input) {
  switch (e.type) {
    case InputEvent::Type::Key:
      input.setKey(e.key, e.down);
      break;
    case InputEvent::Type::Button:
      input.setScriptedButton(e.button, e.down);
      break;
    case InputEvent::Type::Axis:
      input.setScriptedAxis(e.axis, e.value);
      break;
    case InputEvent::Type::Touch:
      input.touch(e.touchId, e.touchAction, e.position);
      break;
    case InputEvent::Type::Mouse:
      // The script holds a fraction of the window, so it is scaled by the size the window has now:
      // (0.5, 0.5) in an 800 by 600 window becomes (400, 300).
      input.setMousePosition(scale(e.position, input.windowSize()));
      break;
  }
}

// ---- InputScriptPlayer

void InputScriptPlayer::apply(int frame, Input& input) {
  // next_ moves past each event as it is applied, so none is repeated until rewind(). With events
  // at frames 2, 5 and 5, apply(3) applies the first and apply(6) the other two.
  const auto& events = script_.events();
  while (next_ < events.size() && events[next_].frame <= frame) applyInputEvent(events[next_++], input);
}

// ---- InputRecorder

void InputRecorder::attach(Input& input) {
  detach();
  input_ = &input;
  frame_ = 0;
  // Change detection starts from zero, so the first frame writes a mouse or axis line only for a
  // value that is not zero.
  lastMouse_ = {0, 0};
  lastAxes_ = {};
  input.setObserver(this);
}

void InputRecorder::detach() {
  // The recorder does not own the Input, which must still exist here; the destructor comes this
  // way too. Clearing input_ makes a second call do nothing.
  if (input_) input_->setObserver(nullptr);
  input_ = nullptr;
}

bool InputRecorder::save(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::string text = script_.toText();
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing before the test flushes the buffer, so a write that fails late, as on a full disk, is
  // noticed too.
  out.close();
  if (!out) {
    log::error("Input recording: cannot write \"{}\"", path);
    return false;
  }
  return true;
}

void InputRecorder::onKey(Key key, bool down) {
  InputEvent e;
  // frame_ is the number of the beginFrame() still to come: a key that arrives between calls 4 and
  // 5 is stamped 5, and the player applies it before call 5.
  e.frame = frame_;
  e.type = InputEvent::Type::Key;
  e.key = key;
  e.down = down;
  script_.add(e);
}

void InputRecorder::onGamepadButton(GamepadButton button, bool down) {
  InputEvent e;
  e.frame = frame_;
  e.type = InputEvent::Type::Button;
  e.button = button;
  e.down = down;
  script_.add(e);
}

void InputRecorder::onTouch(int64_t id, TouchAction action, Vec2 normalized) {
  InputEvent e;
  e.frame = frame_;
  e.type = InputEvent::Type::Touch;
  e.touchId = id;
  e.touchAction = action;
  e.position = normalized;
  script_.add(e);
}

void InputRecorder::onBeginFrame(const Input& input) {
  // The mouse position and analog axes only matter as they stand when a frame begins, so one
  // sample per frame replays exactly and keeps motion events out of the file.
  Vec2 mouse = input.mouseNormalized();
  if (!(mouse == lastMouse_)) {
    InputEvent e;
    e.frame = frame_;
    e.type = InputEvent::Type::Mouse;
    e.position = mouse;
    script_.add(e);
    lastMouse_ = mouse;
  }
  for (int a = 0; a < kAxisCount; ++a) {
    float v = input.analogAxis(static_cast<Axis>(a));
    if (v == lastAxes_[a]) continue;
    InputEvent e;
    e.frame = frame_;
    e.type = InputEvent::Type::Axis;
    e.axis = static_cast<Axis>(a);
    e.value = v;
    script_.add(e);
    lastAxes_[a] = v;
  }
  // Advanced last, so the samples above carry the same number as the key, button and touch events
  // that came before this call.
  ++frame_;
}

}  // namespace fq
