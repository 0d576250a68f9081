#pragma once
// DefaultValueKeyboard: the configurable key bindings of a level (one scene object). Key::None
// means unbound. Slide, ElevatorUp, ElevatorDown, ShieldItem and Action are kept for the scene
// but not read by the input router (those are touch controls).
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/input/input.h"

namespace fq {

class DefaultValueKeyboard final : public Component {
  FQ_COMPONENT(DefaultValueKeyboard, Component)
 public:
  static inline Handle<DefaultValueKeyboard> Instance;
  Key Left = Key::Left;
  Key Right = Key::Right;
  Key Up = Key::Up;
  Key Down = Key::Down;
  Key Jump = Key::Space;
  Key Shooting = Key::F;
  Key Melee = Key::Mouse1;
  Key Throw = Key::G;
  Key Jetpack = Key::N;
  Key Run = Key::None;
  Key Slide = Key::LeftShift;
  Key Dogge = Key::LeftCtrl;
  Key PushandPull = Key::E;
  Key ElevatorUp = Key::None;
  Key ElevatorDown = Key::None;
  Key Pause = Key::Escape;
  Key ShieldItem = Key::None;
  Key Action = Key::None;

  void awake() override;
};

// Level data names keys by their names ("Left Shift", "Space", "Mouse1"); null or "" is None.
template <>
struct FieldTraits<Key> {
  static constexpr const char* typeName = "key";
  static bool fromJson(const Json& j, Key& out, const FieldContext&, std::string& err);
  static Json toJson(const Key& v);
  static void copy(const Key& s, Key& d, const FieldContext&) { d = s; }
};

}  // namespace fq
