/*
 * Stores each written line in memory, then passes it to stderr if echo is on and to the sink if
 * one is set. One State shared by the whole process holds the lines and both settings. The
 * searches look only through the stored lines, so dropped or cleared ones are no longer found.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace fq::log {
namespace {
constexpr size_t kRingSize = 4096;
struct State {
  std::vector<Line> ring;
  bool echo = true;
  std::function<void(Level, std::string_view)> sink;
};
State& state() {
  static State s;
  return s;
}
}  // namespace

const char* levelName(Level level) {
  switch (level) {
    case Level::Info:
      return "info";
    case Level::Warning:
      return "warning";
    case Level::Error:
      return "error";
  }
  return "?";
}

void write(Level level, std::string_view text) {
  State& s = state();
  // At 4096 lines the oldest 1024 go at once, leaving 3072, so the shift of the remaining lines
  // happens once in 1024 writes rather than at each one.
  if (s.ring.size() >= kRingSize) s.ring.erase(s.ring.begin(), s.ring.begin() + kRingSize / 4);
  s.ring.push_back({level, std::string(text)});
  // A string_view need not end in a zero byte, hence the explicit length.
  if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
  if (s.sink) s.sink(level, text);
}

void setEcho(bool toStderr) { state().echo = toStderr; }
void setSink(std::function<void(Level, std::string_view)> sink) { state().sink = std::move(sink); }
const std::vector<Line>& recent() { return state().ring; }
void clearRecent() { state().ring.clear(); }

bool contains(std::string_view needle) {
  for (const Line& l : state().ring)
    if (l.text.find(needle) != std::string::npos) return true;
  return false;
}
bool contains(Level level, std::string_view needle) {
  for (const Line& l : state().ring)
    if (l.level == level && l.text.find(needle) != std::string::npos) return true;
  return false;
}
size_t count(std::string_view needle) {
  size_t n = 0;
  for (const Line& l : state().ring)
    if (l.text.find(needle) != std::string::npos) ++n;
  return n;
}

}  // namespace fq::log
