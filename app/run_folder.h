#pragma once
// A data folder of its own for runs that are not a player's game (headless, replays, a level
// opened by file), so they never read or overwrite the player's saves. Removed when the run ends.
#include <filesystem>
#include <string>

namespace fq {

class TemporaryDataFolder {
 public:
  TemporaryDataFolder() = default;
  TemporaryDataFolder(const TemporaryDataFolder&) = delete;
  TemporaryDataFolder& operator=(const TemporaryDataFolder&) = delete;
  ~TemporaryDataFolder();

  // Makes a fresh, private folder under $TMPDIR (else /tmp); false with `error` if it cannot.
  bool create(std::string& error);
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace fq
