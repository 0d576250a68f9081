// libFuzzer target for the two loaders of progress: the save record and the preference store.
// The first byte picks the loader; the rest is the file. A record that loads must write out and
// read back to the same record.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/global_value.h"
#include "game/persistence/save_record.h"

// The target links the record and the store alone, without the world: these two are the only
// calls the record's store copy makes into the rest of the game, and the fuzzer never reaches them.
namespace fq {
PrefStore* GlobalValue::Store() { return nullptr; }
void GameBridge::SaveProgress() {}
}  // namespace fq

namespace {

namespace fs = std::filesystem;

const fs::path& folder() {
  static const fs::path dir = [] {
    // Memory-backed where there is one: the loader syncs the folder when it sets a file aside.
    fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path d = base / ("fq-fuzz-prefs-" + std::to_string(::getpid()));
    fs::create_directories(d);
    fq::log::setEcho(false);
    return d;
  }();
  return dir;
}

void loadSave(std::string_view text) {
  fq::SaveRecordParse parsed = fq::SaveRecord::parse(text);
  if (!parsed.ok) return;
  fq::SaveRecordParse again = fq::SaveRecord::parse(parsed.record.toJson());
  if (!again.ok || !again.problems.empty() || !(again.record == parsed.record)) std::abort();
}

void loadPrefs(std::string_view text) {
  const fs::path& dir = folder();
  {
    std::ofstream out(dir / "prefs.json", std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  // Loading only: a save would fsync on every input and starve the fuzzer.
  { fq::PrefStore store(dir); }
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove(e.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1)
    loadPrefs(text);
  else
    loadSave(text);
  return 0;
}
