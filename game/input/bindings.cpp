/*
 * Keeps one table of bindings for the whole game beside a table of the defaults it was built from.
 * load fills both, laying the stored choices over the defaults, and applyTo copies the keys out to
 * a level's keyboard object. setKey and setPad settle clashes inside the table and save at once;
 * save compares the two tables to decide what to store. PadEdges stands apart: it remembers the
 * triggers' last state, so its update must run once a frame before its queries.
 */
#include "game/input/bindings.h"

#include <fmt/format.h>

#include <cctype>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "game/input/default_value_keyboard.h"

namespace fq {

namespace {

// Indexed by Action, so the order must match the enum. The names are also part of the preference
// keys: changing one cuts off the choices already stored under it.
constexpr std::string_view kNames[kActionCount] = {"Left",  "Right",   "Up",  "Down", "Jump",     "Shoot", "Melee",
                                                   "Throw", "Jetpack", "Run", "Dash", "PushPull", "Pause"};

// The second keys and the gamepad controls the game has always had.
struct Fixed {
  Key alt;
  PadControl pad;
};
// One row per action, in the order of the Action enum.
constexpr Fixed kFixed[kActionCount] = {
    {Key::None, PadControl::DPadLeft},
    {Key::None, PadControl::DPadRight},
    {Key::None, PadControl::DPadUp},
    {Key::None, PadControl::DPadDown},
    {Key::None, PadControl::A},
    {Key::None, PadControl::B},
    {Key::None, PadControl::X},
    {Key::None, PadControl::Y},
    {Key::Mouse3, PadControl::RightTrigger},
    {Key::LeftShift, PadControl::RightShoulder},
    {Key::Mouse2, PadControl::LeftShoulder},
    {Key::Mouse1, PadControl::LeftTrigger},
    {Key::P, PadControl::Start},
};

// The level's key for each action (what DefaultValueKeyboard carries).
Key DefaultValueKeyboard::*const kKeyField[kActionCount] = {
    &DefaultValueKeyboard::Left,  &DefaultValueKeyboard::Right, &DefaultValueKeyboard::Up,
    &DefaultValueKeyboard::Down,  &DefaultValueKeyboard::Jump,  &DefaultValueKeyboard::Shooting,
    &DefaultValueKeyboard::Melee, &DefaultValueKeyboard::Throw, &DefaultValueKeyboard::Jetpack,
    &DefaultValueKeyboard::Run,   &DefaultValueKeyboard::Dogge, &DefaultValueKeyboard::PushandPull,
    &DefaultValueKeyboard::Pause,
};

// Slot "Key" with Action::Jump gives "BindKeyJump".
std::string prefKey(std::string_view slot, Action a) {
  return fmt::format("Bind{}{}", slot, kNames[static_cast<int>(a)]);
}

// Relies on the triggers being the last controls in PadControl: LeftTrigger and everything after
// it is no button.
std::optional<GamepadButton> buttonOf(PadControl c) {
  if (c == PadControl::None || c >= PadControl::LeftTrigger) return std::nullopt;
  // PadControl lists the buttons in GamepadButton's order, without Guide.
  int i = static_cast<int>(c) - 1;
  // Taking 1 off drops None, so A goes from 1 to 0; from Guide's position on, one is added back to
  // step over it.
  if (i >= static_cast<int>(GamepadButton::Guide)) ++i;
  return static_cast<GamepadButton>(i);
}

// The result indexes down_ and was_; -1 means the control is not a trigger.
int triggerOf(PadControl c) { return c == PadControl::LeftTrigger ? 0 : c == PadControl::RightTrigger ? 1 : -1; }

// The -1 that load asks for when nothing is stored fails both range checks, so it counts as no
// choice.
bool validKey(int v) { return v >= 0 && v < kKeyCount; }
// 0 passes, so an action deliberately left with PadControl::None stays that way after a reload.
bool validPad(int v) { return v >= 0 && v < static_cast<int>(PadControl::Count); }

}  // namespace

// ---- the gamepad's edges -------------------------------------------------------------------------

void PadEdges::update(const Input& in) {
  // The old state is moved over before the new one is read. A second call in the same frame would
  // make both equal and lose the press and release edges.
  was_[0] = down_[0];
  was_[1] = down_[1];
  // A trigger at exactly 0.5 still counts as up.
  down_[0] = in.axis(Axis::LeftTrigger) > 0.5f;
  down_[1] = in.axis(Axis::RightTrigger) > 0.5f;
}

bool PadEdges::held(const Input& in, PadControl c) const {
  if (auto b = buttonOf(c)) return in.held(*b);
  const int t = triggerOf(c);
  return t >= 0 && down_[t];
}

bool PadEdges::pressed(const Input& in, PadControl c) const {
  if (auto b = buttonOf(c)) return in.pressed(*b);
  const int t = triggerOf(c);
  // The test of t comes first because -1 must not reach the arrays.
  return t >= 0 && down_[t] && !was_[t];
}

bool PadEdges::released(const Input& in, PadControl c) const {
  if (auto b = buttonOf(c)) return in.released(*b);
  const int t = triggerOf(c);
  return t >= 0 && !down_[t] && was_[t];
}

PadControl PadEdges::firstPressed(const Input& in) const {
  // Starts at 1 to skip None. When several controls go down in one frame, the earliest in the enum
  // wins, so A beats B and the triggers come last.
  for (int i = 1; i < static_cast<int>(PadControl::Count); ++i)
    if (pressed(in, static_cast<PadControl>(i))) return static_cast<PadControl>(i);
  return PadControl::None;
}

// ---- the table -------------------------------------------------------------------------------------

std::string_view Bindings::name(Action a) { return kNames[static_cast<int>(a)]; }

std::string Bindings::textKey(Action a) {
  std::string k = "BIND";
  // The cast to unsigned char is required: toupper is undefined for negative char values other
  // than EOF.
  for (char c : name(a)) k += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return k;
}

ActionBinding Bindings::defaultFor(Action a, const DefaultValueKeyboard* kb) {
  const int i = static_cast<int>(a);
  static const DefaultValueKeyboard plain;
  const DefaultValueKeyboard& k = kb ? *kb : plain;
  ActionBinding b{k.*kKeyField[i], kFixed[i].alt, kFixed[i].pad};
  // A level that already uses P for Pause would hold P in both slots; the second one is emptied.
  if (b.alt == b.key) b.alt = Key::None;
  return b;
}

void Bindings::load(const PrefStore* store, const DefaultValueKeyboard* kb) {
  for (int i = 0; i < kActionCount; ++i) {
    const Action a = static_cast<Action>(i);
    // Kept apart from the player's choices because save and reset need the untouched defaults.
    defaults_[i] = defaultFor(a, kb);
    ActionBinding b = defaults_[i];
    if (store) {
      const int key = store->getInt(prefKey("Key", a), -1);
      const int alt = store->getInt(prefKey("Alt", a), -1);
      const int pad = store->getInt(prefKey("Pad", a), -1);
      // Each slot is checked on its own, so one bad number leaves just that slot at its default.
      if (validKey(key)) b.key = static_cast<Key>(key);
      if (validKey(alt)) b.alt = static_cast<Key>(alt);
      if (validPad(pad) && !padFixed(a)) b.pad = static_cast<PadControl>(pad);
    }
    table_[i] = b;
  }
  loaded_ = true;
}

void Bindings::applyTo(DefaultValueKeyboard& kb) {
  // Taken before the loop overwrites Up and Down, since the lift keys are compared with the old
  // values. If Up moves from W to I, a lift key on W becomes I, while one on E stays.
  const Key oldUp = kb.Up, oldDown = kb.Down;
  for (int i = 0; i < kActionCount; ++i) kb.*kKeyField[i] = table_[i].key;
  // A level that rides its lifts on the climb keys follows them when they move.
  if (kb.ElevatorUp == oldUp) kb.ElevatorUp = kb.Up;
  if (kb.ElevatorDown == oldDown) kb.ElevatorDown = kb.Down;
}

Key Bindings::levelKey(const DefaultValueKeyboard& kb, Action a) { return kb.*kKeyField[static_cast<int>(a)]; }

void Bindings::save(PrefStore* store) {
  if (!store) return;
  for (int i = 0; i < kActionCount; ++i) {
    const Action a = static_cast<Action>(i);
    const ActionBinding& b = table_[i];
    const ActionBinding& d = defaults_[i];
    auto put = [&](std::string_view slot, int value, int def) {
      const std::string k = prefKey(slot, a);
      // Deleting a value equal to the default, instead of storing it, lets the slot follow another
      // level's default on the next load.
      if (value == def)
        store->deleteKey(k);
      else
        store->setInt(k, value);
    };
    put("Key", static_cast<int>(b.key), static_cast<int>(d.key));
    put("Alt", static_cast<int>(b.alt), static_cast<int>(d.alt));
    put("Pad", static_cast<int>(b.pad), static_cast<int>(d.pad));
  }
}

// With Jump on K and Shoot on J, giving J to Jump leaves Shoot on K and returns Shoot with K. An
// empty result means that no other action changed.
std::optional<Bindings::Moved> Bindings::setKey(Action a, Key key, PrefStore* store) {
  if (!loaded_) load(store);
  ActionBinding& mine = table_[static_cast<size_t>(a)];
  const Key old = mine.key;
  if (key == old) return std::nullopt;
  std::optional<Moved> moved;
  // Clearing a key skips the search, as other actions may have no key either and must not be
  // handed the old one.
  for (int i = 0; i < kActionCount && key != Key::None; ++i) {
    if (i == static_cast<int>(a)) continue;
    ActionBinding& other = table_[i];
    if (other.key == key) {
      other.key = old;  // a swap: nothing is left without the key it gave up
      moved = Moved{static_cast<Action>(i), old, PadControl::None};
    } else if (other.alt == key) {
      other.alt = Key::None;
      moved = Moved{static_cast<Action>(i), Key::None, PadControl::None};
    }
  }
  mine.key = key;
  // Choosing the action's own second key promotes it to the first slot and empties the second.
  if (mine.alt == key) mine.alt = Key::None;
  save(store);
  log::info("Key for {} is now {}", name(a), keyText(key));
  return moved;
}

std::optional<Bindings::Moved> Bindings::setPad(Action a, PadControl pad, PrefStore* store) {
  if (!loaded_) load(store);
  if (padFixed(a)) return std::nullopt;
  ActionBinding& mine = table_[static_cast<size_t>(a)];
  const PadControl old = mine.pad;
  if (pad == old) return std::nullopt;
  std::optional<Moved> moved;
  for (int i = 0; i < kActionCount && pad != PadControl::None; ++i) {
    ActionBinding& other = table_[i];
    if (i == static_cast<int>(a) || other.pad != pad) continue;
    // The movement actions come first in the enum, so this refusal happens before another action's
    // control has been changed.
    if (padFixed(static_cast<Action>(i))) return std::nullopt;  // the D-pad stays the hero's walk
    other.pad = old;
    moved = Moved{static_cast<Action>(i), Key::None, old};
  }
  mine.pad = pad;
  save(store);
  log::info("Gamepad control for {} is now {}", name(a), padText(pad));
  return moved;
}

void Bindings::reset(PrefStore* store) {
  // With both tables equal, the save below deletes every stored choice.
  table_ = defaults_;
  save(store);
}

std::string Bindings::keyText(Key k) {
  if (k == Key::None) return "—";
  std::string n(keyName(k));
  // "Mouse1" reads better with the space the other names have.
  if (n.starts_with("Mouse") && n.size() == 6) n.insert(5, " ");
  return n;
}

std::string_view Bindings::padText(PadControl c) {
  // In PadControl's order; a value past the end shows the dash of None.
  constexpr std::string_view names[] = {"—",          "A",          "B",           "X",  "Y",  "Back",
                                        "Start",      "L3",         "R3",          "LB", "RB", "D-pad up",
                                        "D-pad down", "D-pad left", "D-pad right", "LT", "RT"};
  const auto i = static_cast<size_t>(c);
  return i < std::size(names) ? names[i] : names[0];
}

}  // namespace fq
