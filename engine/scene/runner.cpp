/*
 * Starts a run, steps it frame by frame and saves its input so that it can be played again.
 * setup() must succeed before any stepping, since it creates the world and input subsystem; it
 * merges the replay header into the options, runs the setup steps, then loads templates, the scene
 * list and the first scene. header_ first holds what the replay asked for and is then updated with
 * what the run uses, for finish() to write. stepFrame() advances framesRun_, which finished()
 * compares with the frame count or the script's end. runHeadless() ties these together.
 */
#include "engine/scene/runner.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/content_root.h"
#include "engine/core/events.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/scene/content_files.h"
#include "engine/scene/level_build.h"
#include "engine/scene/tiled_loader.h"

namespace fq {

namespace {
// Reads a file the run was given or the content names; `error` says what is wrong with it.
bool readText(const std::string& path, size_t maxBytes, std::string& out, std::string& error) {
  files::ReadResult r = files::readFile(path, maxBytes);
  if (!r) {
    error = r.notFound ? path + ": no such file" : r.error;
    return false;
  }
  out = std::move(r.data);
  return true;
}

}  // namespace

// Works in two passes: build all the objects, then check their events. Either failure is reported
// with the bare file name in front.
bool buildSceneFile(World& world, const std::string& path, std::string& error) {
  std::string text;
  if (!readText(path, files::limits::kTemplateBytes, text, error)) return false;
  std::vector<TemplateDef> objects;
  if (!parseSceneFile(text, path, objects, error)) return false;
  std::string file = std::filesystem::path(path).filename().string();
  std::vector<GameObject*> built;
  for (size_t i = 0; i < objects.size(); ++i) {
    std::string e;
    GameObject* o = world.instantiate(objects[i], {}, &e);
    if (!o) {
      error = file + ": object " + std::to_string(i) + ": " + e;
      return false;
    }
    built.push_back(o);
  }
  // Only once every object is whole: a call may name a component made later in the file.
  std::vector<std::string> problems;
  for (GameObject* root : built) {
    // Walks the object's whole tree with an explicit stack instead of recursion, since events may
    // sit on children as well as on the root.
    std::vector<Transform*> stack{&root->transform()};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      findEventsWithoutMethod(t->gameObject(), problems);
      for (Transform* ch : t->children()) stack.push_back(ch);
    }
  }
  if (!problems.empty()) {
    // Problems from all the objects are gathered, but only the first is reported.
    error = file + ": " + problems.front();
    return false;
  }
  return true;
}

// The extension picks the builder: ".tmj" goes to the level loader, anything else is treated as a
// scene file. An index of -1 marks a scene outside the build order.
static SceneDef makeSceneDef(int index, std::string name, std::string path) {
  if (std::filesystem::path(path).extension() == ".tmj") return levelScene(std::move(name), path, index);
  SceneDef d;
  d.buildIndex = index;
  d.name = std::move(name);
  d.path = path;
  // Captures the path by value, because the builder is kept in the SceneDef and runs after this
  // function has returned.
  d.build = [path](World& w, const std::shared_ptr<void>&, std::string& err) { return buildSceneFile(w, path, err); };
  return d;
}

bool registerBuildList(World& world, const std::string& contentDir, std::string& error) {
  std::string path = contentDir + "/build.json", text;
  if (!readText(path, files::limits::kTemplateBytes, text, error)) return false;
  std::vector<BuildEntry> entries;
  if (!parseBuildList(text, path, entries, error)) return false;
  int index = 0;
  for (BuildEntry& e : entries) {
    // Only entries in the build use up an index: with the middle one of three left out, they get
    // 0, -1 and 1. All of them are registered, so a scene outside the build can still be started
    // by name.
    world.scenes().add(makeSceneDef(e.inBuild ? index : -1, std::move(e.name), contentDir + "/" + e.file));
    if (e.inBuild) ++index;
  }
  return true;
}

// ---- Runner ----------------------------------------------------------------------------------------

Runner::Runner(RunOptions options) : options_(std::move(options)) {}

// Members are destroyed in reverse order of declaration, so recorder_ goes before world_, which
// owns the input it is attached to. Keep that order in the class.
Runner::~Runner() = default;

// The order matters: options are settled before the world is made with the seed, and templates and
// scenes are registered before the first scene loads. Each early return leaves badOptions_ as it
// stands at that point.
bool Runner::setup(std::span<const WorldSetup> setups, std::string& error) {
  // What the command line names is checked before anything starts: a mistake there is the
  // caller's (exit status 2), and says so once.
  badOptions_ = true;
  std::string script;
  if (!options_.replayFile.empty()) {
    std::string text;
    if (!readText(options_.replayFile, files::limits::kScriptBytes, text, error)) return false;
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
      error = options_.replayFile + ": the replay is empty";
      return false;
    }
    // The replay file serves twice: its header is read here, and the same path is loaded below as
    // the input script. An input file is used only when no replay is given.
    header_ = parseReplayHeader(text, options_.replayOptionKeys);
    if (!header_.errors.empty()) {
      error = options_.replayFile + ": " + header_.errors.front();
      return false;
    }
    // Options already set are kept, since emplace does not replace them, while the seed, scene and
    // level in the header override those of the run.
    for (const auto& [k, v] : header_.options) options_.extra.emplace(k, v);
    if (header_.seed) options_.seed = *header_.seed;
    if (!header_.scene.empty()) options_.scene = header_.scene;
    if (!header_.level.empty()) options_.level = header_.level;
    // A frame count given to the run wins; a negative one means none was given.
    if (header_.frames && options_.frames < 0) options_.frames = *header_.frames;
    script = options_.replayFile;
  } else if (!options_.inputFile.empty()) {
    script = options_.inputFile;
  }

  std::error_code ec;
  if (!std::filesystem::is_directory(options_.contentDir, ec)) {
    error = "the content folder '" + options_.contentDir + "' " +
            (std::filesystem::exists(options_.contentDir, ec) ? "is not a folder" : "does not exist");
    return false;
  }
  if (!options_.level.empty()) {
    // Reads the level only to report a missing or unreadable file early; the data is not kept.
    files::ReadResult probe = files::readFile(options_.level, files::limits::kLevelBytes);
    if (!probe) {
      error = "--level " + (probe.notFound ? options_.level + ": no such file" : probe.error);
      return false;
    }
  }
  setLevelContentRoot(options_.contentDir);
  setContentRoot(options_.contentDir);
  world_ = std::make_unique<World>(options_.seed);
  // The world owns the subsystem; input_ is a plain pointer that lives only as long as world_.
  input_ = &world_->addSubsystem(std::make_unique<InputSubsystem>());
  if (options_.touch) input_->input.setTouchModeOverride(true);

  if (!script.empty()) {
    auto parsed = InputScript::load(script);
    if (!parsed.ok()) {
      error = script + ":\n" + parsed.errorText();
      return false;
    }
    input_->play(std::move(parsed.script));
  }
  // From here on a failure is no longer blamed on the options, unless the first scene's load sets
  // the flag again.
  badOptions_ = false;
  for (const WorldSetup& step : setups) {
    std::string e;
    if (!step.run(*world_, options_, e)) {
      error = std::string(step.name) + ": " + e;
      return false;
    }
  }
  if (!options_.recordFile.empty()) {
    // Attached before the first frame, so that the recording covers the run from its start.
    recorder_ = std::make_unique<InputRecorder>();
    recorder_->attach(input_->input);
  }
  if (!options_.traceFile.empty()) {
    trace_.open(options_.traceFile, std::ios::binary | std::ios::trunc);
    if (!trace_) {
      error = options_.traceFile + ": cannot write the trace";
      return false;
    }
  }

  std::vector<std::string> errors;
  std::string templates = options_.contentDir + "/templates";
  if (std::filesystem::is_directory(templates) && !world_->templates().loadFolder(templates, errors)) {
    for (auto& e : errors) error += e + "\n";
    return false;
  }
  std::string e;
  if (std::filesystem::exists(options_.contentDir + "/build.json") &&
      !registerBuildList(*world_, options_.contentDir, e)) {
    error = e;
    return false;
  }

  std::string first = options_.scene;
  if (!options_.level.empty()) {
    // The scene is named after the file without its extension: "levels/level_01.tmj" starts as
    // "level_01". A level takes precedence over a scene name.
    std::string name = std::filesystem::path(options_.level).stem().string();
    // Absolute, so that paths inside the map resolve the same from any working folder.
    std::error_code ec;
    auto abs = std::filesystem::absolute(options_.level, ec);
    world_->scenes().add(makeSceneDef(-1, name, ec ? options_.level : abs.lexically_normal().string()));
    first = name;
  } else if (first.empty()) {
    // With neither a level nor a scene named, the run starts at build index 0.
    const SceneDef* d = world_->scenes().byIndex(0);
    if (!d) {
      error = "no scene to start: the build list is empty";
      return false;
    }
    first = d->name;
  }
  // The header now describes the run as it really starts, so a recording repeats the same seed,
  // options and scene. For each option key, a value in the run's options wins over a note left in
  // the world.
  header_.seed = options_.seed;
  for (const std::string& k : options_.replayOptionKeys)
    if (auto it = options_.extra.find(k); it != options_.extra.end())
      header_.options[k] = it->second;
    else if (auto note = world_->runNotes().find(k); note != world_->runNotes().end())
      header_.options[k] = note->second;
  if (!options_.level.empty())
    header_.level = options_.level;
  else
    header_.scene = first;
  if (!world_->loadSceneNow(first, &e)) {
    // The loader logged each of the map's errors already; this line only says what stopped.
    error = options_.level.empty() ? "scene \"" + first + "\" did not load"
                                   : "--level " + options_.level + ": the level did not load";
    // A registered scene that fails to load is a fault in the content; a level file or an
    // unregistered scene name came from the caller.
    badOptions_ = !options_.level.empty() || !world_->scenes().byName(first);
    return false;
  }
  return true;
}

// The count goes up after the step, so framesRun_ is the number of completed frames.
void Runner::stepFrame(float realDt) {
  world_->step(realDt);
  ++framesRun_;
  if (trace_) {
    trace_ << world_->traceFrame().dump() << '\n';
  }
}

// Tested in order of priority: a quit request, then the frame count, then the script. A count of 0
// ends the run before its first frame.
bool Runner::finished() const {
  if (world_->quitRequested()) return true;
  if (options_.frames >= 0) return framesRun_ >= options_.frames;
  // Without a frame count a scripted run ends one second after its last event.
  if (input_->lastScriptedFrame() >= 0)
    return input_->scriptFinished() && framesRun_ > input_->lastScriptedFrame() + 60;
  // With neither a frame count nor scripted input, only a quit request ends the run.
  return false;
}

// Returns the process exit status: 1 means that the recording could not be saved.
int Runner::runHeadless() {
  if (options_.frames < 0 && input_->lastScriptedFrame() < 0) {
    log::warning("headless run without --frames or input: stepping 600 frames");
    // Stored in the options because finished() reads it there; without a limit the loop below
    // might never end.
    options_.frames = 600;
  }
  while (!finished()) stepFrame();
  return finish() ? 0 : 1;
}

// Succeeds at once when nothing is being recorded. runHeadless() calls this itself, but a caller
// that drives stepFrame() has to call it at the end.
bool Runner::finish() {
  if (trace_) trace_.flush();
  if (!recorder_) return true;
  // Works on a copy and stores the frames actually run, so a run that was quit early replays to
  // the same length.
  ReplayHeader h = header_;
  h.frames = framesRun_;
  std::string text = formatReplayHeader(h) + recorder_->script().toText();
  // Written beside the target and renamed over it afterwards, so a failed write leaves an earlier
  // recording in place. The inner block closes the stream before the rename.
  std::string tmp = options_.recordFile + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
      log::error("{}: cannot write the recording", options_.recordFile);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, options_.recordFile, ec);
  if (ec) {
    log::error("{}: cannot write the recording: {}", options_.recordFile, ec.message());
    return false;
  }
  log::info("recorded {} frames to {}", framesRun_, options_.recordFile);
  return true;
}

}  // namespace fq
