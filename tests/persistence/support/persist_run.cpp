/*
 * Drives start-up and shut-down of the game's persistence for tests: each run resets the shared
 * game state, builds a new world and installs the persistence layer on the given folder, in that
 * order.
 */
#include "persistence/support/persist_run.h"

#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "game/persistence/game_bridge.h"
#include "game/persistence/global_value.h"
#include "game/persistence/persistence_subsystem.h"
#include "game/run_state.h"

namespace fq::test {

PersistRun::PersistRun(const std::filesystem::path& folder, std::string lang) {
  // A new program start: the statics begin as they do in a fresh process.
  resetRunState();
  // Seeded with 1 on each run.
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
  // Joined as text, because operator/ would drop the folder if the constant began with a slash.
  return folder.string() + std::string(GameBridge::PATH_SAVES_EDITOR);
}

}  // namespace fq::test
