#pragma once
// Bindings: which key, second key and gamepad control does each of the hero's actions, as the
// player set them on the controls screen.
//
// Every action has a key (the level's DefaultValueKeyboard value unless the player rebound it), a
// second key (the mouse and the extra keys the game has always taken: P pauses, Left Shift runs,
// the mouse buttons hit, grab, dash and fly), and a gamepad control (a button or a trigger). The
// movement actions keep the stick and the D-pad on a gamepad; only their keys are rebound.
//
// Rebinding takes the new key away from any other action that had it: that action gets the key
// the rebound one gave up in the same slot (a swap), or loses the slot when the clash was on its
// second key. Player choices are stored in the preference store ("BindKey<Action>",
// "BindAlt<Action>", "BindPad<Action>") only when they differ from the default, and reset() takes
// every one back.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/input.h"

namespace fq {

class DefaultValueKeyboard;
class PrefStore;

enum class Action : uint8_t {
  Left,
  Right,
  Up,
  Down,
  Jump,
  Shoot,
  Melee,
  Throw,
  Jetpack,
  Run,
  Dash,
  PushPull,
  Pause,
  Count
};
inline constexpr int kActionCount = static_cast<int>(Action::Count);

// A gamepad button, or one of the triggers held past half way.
enum class PadControl : uint8_t {
  None,
  A,
  B,
  X,
  Y,
  Back,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  LeftTrigger,
  RightTrigger,
  Count
};

struct ActionBinding {
  Key key = Key::None;
  Key alt = Key::None;
  PadControl pad = PadControl::None;
  bool operator==(const ActionBinding&) const = default;
};

// The gamepad as the bindings see it: buttons as the input reports them, the triggers turned into
// buttons (down past half way) with their own edges, measured once a frame by update().
class PadEdges {
 public:
  void update(const Input& in);
  bool held(const Input& in, PadControl c) const;
  bool pressed(const Input& in, PadControl c) const;
  bool released(const Input& in, PadControl c) const;
  // The first control that went down this frame, None if none did.
  PadControl firstPressed(const Input& in) const;

 private:
  bool down_[2] = {false, false}, was_[2] = {false, false};  // left, right trigger
};

class Bindings {
 public:
  // The action's name in the prefs keys and in logs ("Jump"), and its text key ("BINDJUMP").
  static std::string_view name(Action a);
  static std::string textKey(Action a);
  // Movement keeps the stick and the D-pad.
  static bool padFixed(Action a) { return a <= Action::Down; }

  // The defaults for a level whose keyboard object holds `kb` (null: the game's own defaults).
  static ActionBinding defaultFor(Action a, const DefaultValueKeyboard* kb = nullptr);

  // Reads the player's choices over the defaults of `kb`; then every get below answers from them.
  static void load(const PrefStore* store, const DefaultValueKeyboard* kb = nullptr);
  // Before any load (a world without a keyboard object) the game's own defaults answer.
  static const ActionBinding& get(Action a) {
    if (!loaded_) load(nullptr);
    return table_[static_cast<size_t>(a)];
  }
  // The next get() starts from the defaults again (a new run).
  static void forget() { loaded_ = false; }
  // Writes the keys into a level's keyboard object, whose fields the input router reads.
  static void applyTo(DefaultValueKeyboard& kb);
  static Key levelKey(const DefaultValueKeyboard& kb, Action a);

  // What the action's slot clashed with: the other action and the key it now has instead.
  struct Moved {
    Action other;
    Key key = Key::None;  // its key (or second key) after the swap; None when it lost it
    PadControl pad = PadControl::None;
  };
  static std::optional<Moved> setKey(Action a, Key key, PrefStore* store);
  static std::optional<Moved> setPad(Action a, PadControl pad, PrefStore* store);
  static void reset(PrefStore* store);

  static std::string keyText(Key k);
  static std::string_view padText(PadControl c);

 private:
  static void save(PrefStore* store);
  static inline std::array<ActionBinding, kActionCount> table_ = {};
  static inline std::array<ActionBinding, kActionCount> defaults_ = {};
  static inline bool loaded_ = false;
};

}  // namespace fq
