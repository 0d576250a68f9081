// libFuzzer target for input scripts and replay headers: whatever a script or replay file holds,
// parsing reports bad lines and never crashes, hangs or reads out of bounds; the events come out
// in frame order, a script written back reads back to as many events, and a header written back
// reads back to the same settings.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "engine/input/input_script.h"
#include "engine/scene/runner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    fq::log::setEcho(false);
    return true;
  }();
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = fq::InputScript::parse(text);
  const auto& events = parsed.script.events();
  if (!std::is_sorted(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; }))
    std::abort();
  auto again = fq::InputScript::parse(parsed.script.toText());
  if (again.script.events().size() != events.size()) std::abort();

  fq::ReplayHeader h = fq::parseReplayHeader(text, {"ads"});
  fq::ReplayHeader back = fq::parseReplayHeader(fq::formatReplayHeader(h), {"ads"});
  if (back.seed != h.seed || back.frames != h.frames || back.scene != h.scene || back.level != h.level ||
      !back.errors.empty())
    std::abort();
  fq::log::clearRecent();
  return 0;
}
