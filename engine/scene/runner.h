#pragma once
// The runner: one run of the game, in a window or headless.
//
// It owns the world, plugs in the engine subsystems (input, and whatever the app adds), loads the
// templates and the build list of scenes, feeds scripted or replayed input, writes the per-frame
// trace and records input. Headless runs step the world with the nominal frame time, so the same
// seed and input give the same trace, bit for bit.
//
// Replay files are input scripts whose header comments carry the run's settings:
//   # flintquake replay
//   # seed 42
//   # scene Level 1          (or: # level content/levels/level_01.tmj)
//   # frames 900
//   0 Right down
//   ...
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/core/world_setup.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"

namespace fq {

// Samples input at the head of each frame (step 1), applying scripted events first.
class InputSubsystem : public Subsystem {
 public:
  Input input;
  void play(InputScript script) { player_.emplace(std::move(script)); }
  bool scriptFinished() const { return !player_ || player_->finished(); }
  int lastScriptedFrame() const { return player_ ? player_->script().lastFrame() : -1; }
  void frameBegin(World&) override {
    if (player_) player_->apply(frame_, input);
    input.beginFrame();
    ++frame_;
  }
  int frame() const { return frame_; }

 private:
  std::optional<InputScriptPlayer> player_;
  int frame_ = 0;
};

struct ReplayHeader {
  std::optional<uint64_t> seed;
  std::string scene;
  std::string level;
  std::optional<int64_t> frames;
  // Header lines whose value is not what they name ("# seed abc"); a replay with any is refused.
  std::vector<std::string> errors;
  // The app's own "# key value" lines ("ads ok", ...), for the keys it names in `optionKeys`;
  // other comment lines (descriptions, the trace checker's "expect" lines) are not kept.
  std::map<std::string, std::string, std::less<>> options;
};
// The largest frame count a run takes (about 414 days at 60 frames a second).
inline constexpr int64_t kMaxFrames = INT32_MAX;
// Strict readers of a seed (0 .. 2^64-1) and a frame count (0 .. kMaxFrames): the whole text is
// one decimal number in range, or it is refused (never clamped, never wrapped).
bool parseSeed(std::string_view text, uint64_t& out);
bool parseFrameCount(std::string_view text, int64_t& out);

ReplayHeader parseReplayHeader(std::string_view text, const std::vector<std::string>& optionKeys = {});
std::string formatReplayHeader(const ReplayHeader& h);

// Registers every scene of content/build.json (index, name, file) with a builder per file kind.
// Files ending in .tmj are levels (engine/scene/level_build.h); .json files are scene files: a list
// of template instances.
bool registerBuildList(World& world, const std::string& contentDir, std::string& error);
// A scene file: {"name": "...", "objects": [ <template def>, ... ]}.
bool buildSceneFile(World& world, const std::string& path, std::string& error);

class Runner {
 public:
  explicit Runner(RunOptions options);
  ~Runner();

  // Prepares the world with `setups` in their order, then loads content, scripts and the first
  // scene. False with a message when the run cannot start; badOptions() then says whether the
  // fault lies in what the command line named (a missing or empty replay, a bad header, no content
  // folder, a level that is no map).
  bool setup(std::span<const WorldSetup> setups, std::string& error);
  // The same with the program's list (defaultWorldSetups()).
  bool setup(std::string& error) { return setup(defaultWorldSetups(), error); }
  bool badOptions() const { return badOptions_; }
  // One frame: step the world, write the trace line.
  void stepFrame(float realDt = World::kFrameTime);
  // Headless loop: steps until the frame count is reached, the script has ended, or quit.
  int runHeadless();

  World& world() { return *world_; }
  InputSubsystem& input() { return *input_; }
  const RunOptions& options() const { return options_; }
  bool finished() const;
  // Writes the recording (if recording). Called at the end of a run.
  bool finish();

 private:
  RunOptions options_;
  std::unique_ptr<World> world_;
  InputSubsystem* input_ = nullptr;
  std::ofstream trace_;
  std::unique_ptr<InputRecorder> recorder_;
  ReplayHeader header_;
  int64_t framesRun_ = 0;
  bool badOptions_ = false;
};

}  // namespace fq
