#pragma once
// A run of the game's persistence in a test: a world whose preference store and save file live
// in one folder. Ending a run (destroying it) is what quitting the game does; a new PersistRun on
// the same folder is the next start of the program.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "common/temp_folder.h"
#include "engine/core/world.h"

namespace fq::test {

using TempDir = TempFolder;

class PersistRun {
 public:
  explicit PersistRun(const std::filesystem::path& folder, std::string lang = "en");
  ~PersistRun();
  World& world() { return *world_; }
  // A level scene of this name, made active (scroll keys read it).
  void openScene(const std::string& name);

 private:
  std::unique_ptr<World> world_;
};

std::filesystem::path savePath(const std::filesystem::path& folder);

}  // namespace fq::test
