// libFuzzer target for the Tiled map loader: whatever a level file holds (broken JSON, absurd
// sizes, bad base64 or compressed data, odd object shapes and properties), loading reports errors
// and never crashes, hangs or reads out of bounds. External tilesets resolve against the test
// fixtures' folder, so the fuzzer can reach a real tileset too.
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "engine/scene/tiled_loader.h"

// The fixtures' folder comes from the build as a bare path.
#define FQ_STRINGIFY2(x) #x
#define FQ_STRINGIFY(x) FQ_STRINGIFY2(x)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    fq::log::setEcho(false);
    return true;
  }();
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  fq::LevelLoadResult r = fq::parseTiledLevel(text, "fuzz.tmj", FQ_STRINGIFY(FQ_FUZZ_FIXTURES));
  // A map that loads has what the level builder relies on: sizes within the limits.
  if (r.ok() &&
      (r.level.width < 0 || r.level.height < 0 || r.level.width > fq::kMaxMapSide || r.level.height > fq::kMaxMapSide))
    __builtin_trap();
  fq::log::clearRecent();
  return 0;
}
