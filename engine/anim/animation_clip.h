#pragma once
// Animation clips: keyed curves over time for transform and colour channels, sprite swaps, and
// named events, on the animated object itself or on child objects named by path ("Body/Arm").
// A clip is immutable once loaded and shared by every animator that plays it.
//
// JSON form:
//   { "name": "run", "length": 0.6, "loop": true,
//     "curves":  [ { "path": "Body/Arm", "property": "rotation", "interpolation": "linear",
//                    "keys": [[0, 0], [0.3, 45], [0.6, 0]] } ],
//     "sprites": [ { "path": "", "keys": [[0, "hero_run_0"], [0.15, "hero_run_1"]] } ],
//     "events":  [ { "time": 0.3, "function": "Footstep", "int": 1 } ] }
// Properties: position.x, position.y, rotation (degrees), scale.x, scale.y (local to the parent),
// color.r, color.g, color.b, color.a. Interpolation: "linear" (default), "constant" (holds each
// key's value until the next key) or "smooth" (eases in and out of every key). An event carries at
// most one argument: "int", "float" or "string". "length" defaults to the last key or event time.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace fq {

enum class AnimProperty : uint8_t {
  PositionX,
  PositionY,
  Rotation,
  ScaleX,
  ScaleY,
  ColorR,
  ColorG,
  ColorB,
  ColorA,
  Count
};
std::string_view animPropertyName(AnimProperty p);
std::optional<AnimProperty> animPropertyFromName(std::string_view name);
inline bool isColorProperty(AnimProperty p) { return p >= AnimProperty::ColorR && p <= AnimProperty::ColorA; }

enum class Interpolation : uint8_t { Linear, Constant, Smooth };

struct Keyframe {
  float time = 0;
  float value = 0;
};

struct FloatCurve {
  std::string path;  // "" is the animated object itself
  AnimProperty property = AnimProperty::PositionX;
  Interpolation interpolation = Interpolation::Linear;
  std::vector<Keyframe> keys;  // sorted by time, at least one
  // Before the first key: its value; after the last: the last value.
  float sample(float t) const;
};

struct SpriteKey {
  float time = 0;
  std::string sprite;
};

struct SpriteCurve {
  std::string path;
  std::vector<SpriteKey> keys;  // sorted, at least one
  // Index of the key in force at t (the first key before it starts).
  size_t keyAt(float t) const;
};

struct AnimationEvent {
  float time = 0;
  std::string function;
  MethodArg argument;  // monostate, int, float or string
};

struct AnimationClip {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<FloatCurve> curves;
  std::vector<SpriteCurve> sprites;
  std::vector<AnimationEvent> events;  // sorted by time

  // Seconds of play that a state counts against for its normalised time and exit time: the length,
  // or one second for a clip of no length (a single pose), so a state always moves on.
  float duration() const { return length > 0 ? length : 1.0f; }
  // Where in the clip a state that has played `elapsed` seconds samples: wrapped when looping,
  // held at the end when not.
  float localTime(double elapsed) const;

  // Fills `error` ("curves[2]: ...") and returns nothing when the JSON is not a valid clip.
  static std::optional<AnimationClip> fromJson(const Json& j, std::string& error);
  static std::optional<AnimationClip> load(const std::string& path, std::string& error);
};

}  // namespace fq
