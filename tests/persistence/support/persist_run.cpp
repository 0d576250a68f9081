#include "persistence/support/persist_run.h"

#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "game/persistence/game_bridge.h"
#include "game/persistence/global_value.h"
#include "game/persistence/persistence_subsystem.h"

namespace fq::test {

TempDir::TempDir() {
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = std::filesystem::temp_directory_path() /
                     ("fq-persist-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("no temp folder");
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

PersistRun::PersistRun(const std::filesystem::path& folder, std::string lang) {
  // A new program start: the statics begin as they do in a fresh process.
  GlobalValue::ResetRunTimeValues();
  GameBridge::savesData = SaveRecord{};
  GameBridge::EnvironmentData = BridgeEnvironmentData{};
  GameBridge::SDKEnabled = false;
  GameBridge::SDKFailed = false;
  world_ = std::make_unique<World>(1);
  PersistenceSubsystem::install(*world_, folder, std::move(lang));
}

PersistRun::~PersistRun() = default;

void PersistRun::openScene(const std::string& name) {
  if (!world_->scenes().byName(name)) {
    SceneDef def;
    def.name = name;
    def.build = [](World&, const std::shared_ptr<void>&, std::string&) { return true; };
    world_->scenes().add(std::move(def));
  }
  world_->loadSceneNow(name);
}

std::filesystem::path savePath(const std::filesystem::path& folder) {
  return folder.string() + std::string(GameBridge::PATH_SAVES_EDITOR);
}

std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void spill(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fq::test
