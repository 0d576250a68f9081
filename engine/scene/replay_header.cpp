// The header of a replay file: the leading comment block that carries a run's settings.
#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/scene/runner.h"

namespace fq {

namespace {
// The carriage return is in the set because lines are split at '\n' alone; a file with CRLF
// endings would otherwise keep it at the end of its values.
std::string trim(std::string_view s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string_view::npos) return {};
  size_t b = s.find_last_not_of(" \t\r");
  return std::string(s.substr(a, b - a + 1));
}
}  // namespace

// from_chars skips no leading space, takes no sign for an unsigned type and stops at the first
// foreign character, so comparing r.ptr with the end refuses "12x". `out` changes on success
// alone.
bool parseSeed(std::string_view text, uint64_t& out) {
  uint64_t v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  out = v;
  return true;
}

// Signed parsing accepts "-5", hence the explicit lower bound; 0 is a valid count.
bool parseFrameCount(std::string_view text, int64_t& out) {
  int64_t v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size() || v < 0 || v > kMaxFrames)
    return false;
  out = v;
  return true;
}

// Only the first space splits a line, so "# scene Level 1" gives the key "scene" and the value
// "Level 1". Blank lines do not end the header.
ReplayHeader parseReplayHeader(std::string_view text, const std::vector<std::string>& optionKeys) {
  ReplayHeader h;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    pos = end == std::string_view::npos ? text.size() : end + 1;
    std::string t = trim(line);
    if (t.empty()) continue;
    if (t[0] != '#') break;  // the header is the leading comment block
    t = trim(std::string_view(t).substr(1));
    auto sp = t.find(' ');
    std::string key = t.substr(0, sp), value = sp == std::string::npos ? "" : trim(std::string_view(t).substr(sp + 1));
    if (key == "seed") {
      uint64_t v = 0;
      if (parseSeed(value, v))
        h.seed = v;
      else
        h.errors.push_back(fmt::format("\"# seed {}\": a seed is a whole number from 0 to {}", value, UINT64_MAX));
    } else if (key == "frames") {
      int64_t v = 0;
      if (parseFrameCount(value, v))
        h.frames = v;
      else
        h.errors.push_back(
            fmt::format("\"# frames {}\": a frame count is a whole number from 0 to {}", value, kMaxFrames));
    } else if (key == "scene") {
      h.scene = value;
    } else if (key == "level") {
      h.level = value;
    } else if (!value.empty() && std::find(optionKeys.begin(), optionKeys.end(), key) != optionKeys.end()) {
      // emplace keeps the first of a repeated option, whereas a repeated seed or frame count takes
      // the last valid one.
      h.options.emplace(key, value);
    }
  }
  return h;
}

// Writes lines that parseReplayHeader() reads back, though options return only if their keys are
// named again in optionKeys. Unset parts get no line.
std::string formatReplayHeader(const ReplayHeader& h) {
  std::string s = "# flintquake replay\n";
  if (h.seed) s += "# seed " + std::to_string(*h.seed) + "\n";
  if (!h.scene.empty()) s += "# scene " + h.scene + "\n";
  if (!h.level.empty()) s += "# level " + h.level + "\n";
  if (h.frames) s += "# frames " + std::to_string(*h.frames) + "\n";
  for (const auto& [k, v] : h.options) s += "# " + k + " " + v + "\n";
  return s;
}

}  // namespace fq
