#pragma once
// Logging at three levels. Lines are UTF-8 text; the game's quoted messages go through unchanged.
// Every line also lands in a small in-memory ring so tests can assert on what was logged.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fq::log {

enum class Level { Info, Warning, Error };

struct Line {
  Level level;
  std::string text;
};

void write(Level level, std::string_view text);

template <class... A>
void info(fmt::format_string<A...> f, A&&... a) {
  write(Level::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void warning(fmt::format_string<A...> f, A&&... a) {
  write(Level::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void error(fmt::format_string<A...> f, A&&... a) {
  write(Level::Error, fmt::format(f, std::forward<A>(a)...));
}

// Where lines go besides the ring: stderr by default (quiet() turns that off for tests and
// benchmarks; a file sink can be added by the app).
void setEcho(bool toStderr);
void setSink(std::function<void(Level, std::string_view)> sink);

// The last lines written (at most a few thousand), oldest first.
const std::vector<Line>& recent();
void clearRecent();
// True if a line at `level` (or any level, if unset) contains `needle`.
bool contains(std::string_view needle);
bool contains(Level level, std::string_view needle);
size_t count(std::string_view needle);

const char* levelName(Level level);

}  // namespace fq::log
