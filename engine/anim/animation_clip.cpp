/*
 * Turns JSON text into animation clips and evaluates them at a given time. Loading parses the
 * file, then builds the clip through small readers that each return nothing and fill an error
 * string on bad input, and callers prefix that message with the list index or the path. The
 * readers leave keys non-empty and sorted by time, which the length calculation and the binary
 * searches in the sampling code rely on. For playback, an elapsed time is first mapped into the
 * clip, and the result can then be given to the curves.
 */
#include "engine/anim/animation_clip.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>

#include "engine/platform/files.h"

namespace fq {

namespace {

// Indexed by the numeric value of AnimProperty, in both directions, so the order here must match
// the enum. A reordered entry would still compile but would bind curves to the wrong property.
constexpr std::array<std::string_view, static_cast<size_t>(AnimProperty::Count)> kPropertyNames = {
    "position.x", "position.y", "rotation", "scale.x", "scale.y", "color.r", "color.g", "color.b", "color.a",
};

// Writes out before checking the range, so the value is only usable when this returns true.
bool readTime(const Json& j, float& out) {
  if (!j.is_number()) return false;
  out = j.get<float>();
  return std::isfinite(out) && out >= 0;
}

// A missing path is not an error: out keeps its default and the read succeeds.
bool readPath(const Json& obj, std::string& out, std::string& error) {
  if (!obj.contains("path")) return true;
  if (!obj["path"].is_string()) {
    error = "\"path\" must be a string";
    return false;
  }
  out = obj["path"].get<std::string>();
  return true;
}

std::optional<FloatCurve> readCurve(const Json& j, std::string& error) {
  if (!j.is_object()) {
    error = "expected an object";
    return std::nullopt;
  }
  FloatCurve c;
  if (!readPath(j, c.path, error)) return std::nullopt;
  if (!j.contains("property") || !j["property"].is_string()) {
    error = "missing \"property\"";
    return std::nullopt;
  }
  auto prop = animPropertyFromName(j["property"].get<std::string>());
  if (!prop) {
    error = fmt::format("unknown property \"{}\"", j["property"].get<std::string>());
    return std::nullopt;
  }
  c.property = *prop;
  if (j.contains("interpolation")) {
    const Json& ij = j["interpolation"];
    // A value that isn't a string becomes "" and so ends in the unknown-interpolation error below,
    // where dump() shows it as written.
    std::string mode = ij.is_string() ? ij.get<std::string>() : "";
    if (mode == "linear")
      c.interpolation = Interpolation::Linear;
    else if (mode == "constant")
      c.interpolation = Interpolation::Constant;
    else if (mode == "smooth")
      c.interpolation = Interpolation::Smooth;
    else {
      error = fmt::format("unknown interpolation {}", ij.dump());
      return std::nullopt;
    }
  }
  // Rejecting an empty list here is what lets fromJson call keys.back() without a check.
  if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) {
    error = "needs at least one key";
    return std::nullopt;
  }
  for (size_t i = 0; i < j["keys"].size(); ++i) {
    const Json& k = j["keys"][i];
    Keyframe key;
    // The order of the tests matters: the array and size checks must pass before k[0] and k[1] are
    // read, and the value is stored inside the condition so that it can be tested for being
    // finite.
    if (!k.is_array() || k.size() != 2 || !readTime(k[0], key.time) || !k[1].is_number() ||
        !std::isfinite(key.value = k[1].get<float>())) {
      error = fmt::format("keys[{}]: expected [time >= 0, number]", i);
      return std::nullopt;
    }
    c.keys.push_back(key);
  }
  // The sort is stable, so keys sharing a time keep their file order and make a jump. With keys
  // (0,0), (1,2), (1,5), (2,5), the curve climbs towards 2 just before time 1 and gives 5 at time
  // 1.
  std::stable_sort(c.keys.begin(), c.keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  return c;
}

std::optional<SpriteCurve> readSpriteCurve(const Json& j, std::string& error) {
  if (!j.is_object()) {
    error = "expected an object";
    return std::nullopt;
  }
  SpriteCurve c;
  if (!readPath(j, c.path, error)) return std::nullopt;
  if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) {
    error = "needs at least one key";
    return std::nullopt;
  }
  for (size_t i = 0; i < j["keys"].size(); ++i) {
    const Json& k = j["keys"][i];
    SpriteKey key;
    if (!k.is_array() || k.size() != 2 || !readTime(k[0], key.time) || !k[1].is_string()) {
      error = fmt::format("keys[{}]: expected [time >= 0, sprite name]", i);
      return std::nullopt;
    }
    key.sprite = k[1].get<std::string>();
    c.keys.push_back(std::move(key));
  }
  std::stable_sort(c.keys.begin(), c.keys.end(),
                   [](const SpriteKey& a, const SpriteKey& b) { return a.time < b.time; });
  return c;
}

std::optional<AnimationEvent> readEvent(const Json& j, std::string& error) {
  if (!j.is_object()) {
    error = "expected an object";
    return std::nullopt;
  }
  AnimationEvent e;
  if (!j.contains("time") || !readTime(j["time"], e.time)) {
    error = "\"time\" must be a number >= 0";
    return std::nullopt;
  }
  if (!j.contains("function") || !j["function"].is_string() || j["function"].get<std::string>().empty()) {
    error = "missing \"function\"";
    return std::nullopt;
  }
  e.function = j["function"].get<std::string>();
  // Counts which of the three argument keys are present, since they all write the same field and a
  // second one would silently replace the first.
  int args = 0;
  if (j.contains("int")) {
    ++args;
    if (!j["int"].is_number_integer()) {
      error = "\"int\" must be an integer";
      return std::nullopt;
    }
    e.argument = j["int"].get<int>();
  }
  if (j.contains("float")) {
    ++args;
    if (!j["float"].is_number()) {
      error = "\"float\" must be a number";
      return std::nullopt;
    }
    e.argument = j["float"].get<float>();
  }
  if (j.contains("string")) {
    ++args;
    if (!j["string"].is_string()) {
      error = "\"string\" must be a string";
      return std::nullopt;
    }
    e.argument = j["string"].get<std::string>();
  }
  if (args > 1) {
    error = "an event takes one argument at most";
    return std::nullopt;
  }
  return e;
}

// Reads an optional list, where an absent key leaves out empty and succeeds. Item errors are
// nested, as in "curves[2]: keys[0]: ...". On failure out may already hold earlier items, so the
// caller has to drop it, as fromJson does with the whole clip.
template <class T, class F>
bool readList(const Json& j, const char* key, std::vector<T>& out, F read, std::string& error) {
  if (!j.contains(key)) return true;
  if (!j[key].is_array()) {
    error = fmt::format("\"{}\" must be a list", key);
    return false;
  }
  for (size_t i = 0; i < j[key].size(); ++i) {
    std::string err;
    auto item = read(j[key][i], err);
    if (!item) {
      error = fmt::format("{}[{}]: {}", key, i, err);
      return false;
    }
    out.push_back(std::move(*item));
  }
  return true;
}

}  // namespace

// A value outside the table, Count included, gives an empty view.
std::string_view animPropertyName(AnimProperty p) {
  auto i = static_cast<size_t>(p);
  return i < kPropertyNames.size() ? kPropertyNames[i] : std::string_view{};
}

std::optional<AnimProperty> animPropertyFromName(std::string_view name) {
  for (size_t i = 0; i < kPropertyNames.size(); ++i)
    if (kPropertyNames[i] == name) return static_cast<AnimProperty>(i);
  return std::nullopt;
}

// Holds the first value before the first key and the last value after the last one. Between keys
// (0,10) and (2,20) at t = 0.5, u is 0.25: linear gives 12.5, smooth turns u into 0.15625 and
// gives 11.5625, constant stays at 10.
float FloatCurve::sample(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The two returns above leave t strictly between the first and last key times, so hi is neither
  // begin nor end and hi - 1 is valid.
  auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
  auto lo = hi - 1;
  float span = hi->time - lo->time;
  float u = span > 0 ? (t - lo->time) / span : 1.0f;
  switch (interpolation) {
    case Interpolation::Constant:
      return lo->value;
    case Interpolation::Smooth:
      u = u * u * (3 - 2 * u);
      break;
    case Interpolation::Linear:
      break;
  }
  return lo->value + (hi->value - lo->value) * u;
}

// Index of the last key at or before t: with keys at 0, 0.1 and 0.2, t = 0.15 gives 1. A time
// before the first key gives 0, and so does an empty list, so check keys before indexing with the
// result.
size_t SpriteCurve::keyAt(float t) const {
  auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const SpriteKey& k) { return x < k.time; });
  return hi == keys.begin() ? 0 : static_cast<size_t>(hi - keys.begin() - 1);
}

// A looping clip of length 1 maps 2.5 to 0.5 and exactly 1 to 0, while a clip that doesn't loop
// stops at its length. The zero-length return keeps fmod from dividing by zero and yielding NaN.
float AnimationClip::localTime(double elapsed) const {
  if (length <= 0) return 0;
  if (!loop) return static_cast<float>(std::min<double>(elapsed, length));
  return static_cast<float>(std::fmod(elapsed, static_cast<double>(length)));
}

std::optional<AnimationClip> AnimationClip::fromJson(const Json& j, std::string& error) {
  if (!j.is_object()) {
    error = "a clip must be a JSON object";
    return std::nullopt;
  }
  AnimationClip c;
  if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty()) {
    error = "missing \"name\"";
    return std::nullopt;
  }
  c.name = j["name"].get<std::string>();
  if (j.contains("loop")) {
    if (!j["loop"].is_boolean()) {
      error = "\"loop\" must be true or false";
      return std::nullopt;
    }
    c.loop = j["loop"].get<bool>();
  }
  if (!readList(j, "curves", c.curves, readCurve, error) ||
      !readList(j, "sprites", c.sprites, readSpriteCurve, error) || !readList(j, "events", c.events, readEvent, error))
    return std::nullopt;
  // Stable, so events at the same time stay in file order.
  std::stable_sort(c.events.begin(), c.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  float last = 0;
  for (const auto& cv : c.curves) last = std::max(last, cv.keys.back().time);
  for (const auto& sc : c.sprites) last = std::max(last, sc.keys.back().time);
  for (const auto& ev : c.events) last = std::max(last, ev.time);
  // An explicit length may be shorter than the last key, which just leaves the later keys out of
  // reach; without one the clip ends at its latest key or event.
  if (j.contains("length")) {
    if (!readTime(j["length"], c.length)) {
      error = "\"length\" must be a number >= 0";
      return std::nullopt;
    }
  } else {
    c.length = last;
  }
  // An event past the end would never fire.
  for (const auto& ev : c.events) {
    // An event exactly at the end is accepted: with length 1, time 1 passes and 1.2 fails the
    // load.
    if (ev.time > c.length) {
      error = fmt::format("event \"{}\" at {} is after the end of the clip ({})", ev.function, ev.time, c.length);
      return std::nullopt;
    }
  }
  return c;
}

std::optional<AnimationClip> AnimationClip::load(const std::string& path, std::string& error) {
  files::ReadResult r = files::readFile(path);
  if (!r) {
    error = r.notFound ? fmt::format("{}: cannot open", path) : r.error;
    return std::nullopt;
  }
  // With exceptions turned off, a syntax error comes back as a discarded value, which has to be
  // tested before j is used.
  Json j = Json::parse(r.data, nullptr, false);
  if (j.is_discarded()) {
    error = fmt::format("{}: not valid JSON", path);
    return std::nullopt;
  }
  auto clip = fromJson(j, error);
  // fromJson knows nothing of the file, so the path is added here.
  if (!clip) error = fmt::format("{}: {}", path, error);
  return clip;
}

}  // namespace fq
