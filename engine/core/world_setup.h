#pragma once
// What a run starts with, and the steps that prepare each new world before its first scene loads.
//
// The steps are one explicit list (the game's, in game/world_setups.h), run in its order: each
// subsystem a step adds takes its frame hooks in that order too. The runner only walks the list;
// the folders that provide steps (platform, scene, the game) need nothing but this header.
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fq {

class World;

struct RunOptions {
  bool headless = false;
  bool touch = false;   // play as on a touch screen, whatever the input has seen
  std::string scene;    // by name; empty: build index 0
  std::string level;    // a .tmj opened directly
  int64_t frames = -1;  // -1: until quit (windowed) or until the script ends (headless)
  uint64_t seed = 1;
  std::string dataDir;
  std::string inputFile;
  std::string traceFile;
  std::string recordFile;
  std::string replayFile;
  std::string lang;
  std::string contentDir = FQ_CONTENT_DIR;
  // The app's own settings by name ("ads" = "ok", ...). Those named in replayOptionKeys are also
  // read from a replay's header (the command line wins) and written into a recording's header.
  std::map<std::string, std::string, std::less<>> extra;
  std::vector<std::string> replayOptionKeys;
};

// One step: false with `error` filled stops the run before it starts ("name: error").
struct WorldSetup {
  std::string_view name;
  bool (*run)(World& world, const RunOptions& options, std::string& error);
};

// The list runs use when their caller hands them none. The game sets it once, to its own list.
void setDefaultWorldSetups(std::span<const WorldSetup> setups);

// What the game does once a world is gone (every object and subsystem destroyed, so nothing can
// write the save any more): it puts its run-wide values back to a fresh start. Null: nothing.
void setWorldTeardown(void (*afterWorld)());
void runWorldTeardown();
std::span<const WorldSetup> defaultWorldSetups();

}  // namespace fq
