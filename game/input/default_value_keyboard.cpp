/*
 * Translates keys between level data and Key values, and puts a level's bindings into use. The
 * registered fields carry the level's own keys; awake() then publishes the object and has Bindings
 * lay the player's choices over them. Code that reads Instance after that sees the merged keys, so
 * the level's values must be in place before awake().
 */
#include "game/input/default_value_keyboard.h"

#include "engine/core/world.h"
#include "engine/platform/prefs_subsystem.h"
#include "game/input/bindings.h"

namespace fq {

bool FieldTraits<Key>::fromJson(const Json& j, Key& out, const FieldContext&, std::string& err) {
  if (j.is_null()) {
    out = Key::None;
    return true;
  }
  if (!j.is_string()) {
    err = "expected key name";
    return false;
  }
  const std::string name = j.get<std::string>();
  if (name.empty() || name == "None") {
    out = Key::None;
    return true;
  }
  Key k = keyFromName(name);
  // None doubles as the failure result of the lookup, which is why the name "None" is accepted
  // earlier. On an error the old value of out is kept.
  if (k == Key::None) {
    err = "unknown key \"" + name + "\"";
    return false;
  }
  out = k;
  return true;
}

// An unbound key is written as null, which fromJson() reads back as None.
Json FieldTraits<Key>::toJson(const Key& v) { return v == Key::None ? Json(nullptr) : Json(std::string(keyName(v))); }

FQ_REGISTER(DefaultValueKeyboard) {
  b.order(-800);
  b.field("Left", &DefaultValueKeyboard::Left);
  b.field("Right", &DefaultValueKeyboard::Right);
  b.field("Up", &DefaultValueKeyboard::Up);
  b.field("Down", &DefaultValueKeyboard::Down);
  b.field("Jump", &DefaultValueKeyboard::Jump);
  b.field("Shooting", &DefaultValueKeyboard::Shooting);
  b.field("Melee", &DefaultValueKeyboard::Melee);
  b.field("Throw", &DefaultValueKeyboard::Throw);
  b.field("Jetpack", &DefaultValueKeyboard::Jetpack);
  b.field("Run", &DefaultValueKeyboard::Run);
  b.field("Slide", &DefaultValueKeyboard::Slide);
  b.field("Dogge", &DefaultValueKeyboard::Dogge);
  b.field("PushandPull", &DefaultValueKeyboard::PushandPull);
  b.field("ElevatorUp", &DefaultValueKeyboard::ElevatorUp);
  b.field("ElevatorDown", &DefaultValueKeyboard::ElevatorDown);
  b.field("Pause", &DefaultValueKeyboard::Pause);
  b.field("ShieldItem", &DefaultValueKeyboard::ShieldItem);
  b.field("Action", &DefaultValueKeyboard::Action);
}

void DefaultValueKeyboard::awake() {
  Instance = this;
  // The level's keys are the defaults; what the player rebound goes over them.
  Bindings::load(PrefsSubsystem::of(world()), this);
  Bindings::applyTo(*this);
}

}  // namespace fq
