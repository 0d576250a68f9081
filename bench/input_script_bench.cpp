// Time to parse a long input script written in frame order and the same lines written backwards
// (a generated or hand-merged script may be in any order). Both must cost about the same: a
// parse that keeps its events sorted by inserting each one costs the square of the length.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/input/input_script.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string script(int lines, bool descending) {
  std::string text;
  text.reserve(size_t(lines) * 16);
  for (int i = 0; i < lines; ++i) {
    const int frame = descending ? lines - 1 - i : i;
    text += std::to_string(frame) + (frame % 2 ? " Right up\n" : " Right down\n");
  }
  return text;
}

double parseMs(const std::string& text, size_t& events) {
  auto t0 = Clock::now();
  auto r = fq::InputScript::parse(text);
  events = r.script.events().size();
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

}  // namespace

int main() {
  const int lines = std::getenv("FQ_BENCH_QUICK") ? 20'000 : 200'000;
  size_t ascendingEvents = 0, descendingEvents = 0;
  const double ascending = parseMs(script(lines, false), ascendingEvents);
  const double descending = parseMs(script(lines, true), descendingEvents);
  std::printf("input script of %d lines: ascending %.1f ms, descending %.1f ms (%.2fx)\n", lines, ascending, descending,
              descending / ascending);
  return ascendingEvents == size_t(lines) && descendingEvents == size_t(lines) ? 0 : 1;
}
