/*
 * Builds an animator controller from JSON and refuses it at the first mistake, with a message
 * saying where it is. The readers run in a fixed order (parameters, clips, states, transitions)
 * because each turns names into indices of lists filled before it. Every reader returns false with
 * the error filled in, and the half-built controller is then dropped, so callers get a complete
 * one or null. load() adds the file handling around fromJson() and puts the path in front of its
 * messages.
 */
#include "engine/anim/animator_controller.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/files.h"

namespace fq {

namespace {

// Gives text such as "transitions[2] (Any -> Die)" for error messages. A negative source index
// stands for "Any".
std::string describeTransition(const AnimatorController& c, const AnimTransition& t, size_t index) {
  std::string from = t.from < 0 ? "Any" : c.states[t.from].name;
  std::string to = t.to < 0 ? "?" : c.states[t.to].name;
  return fmt::format("transitions[{}] ({} -> {})", index, from, to);
}

bool readParameters(const Json& j, AnimatorController& c, std::string& error) {
  if (!j.contains("parameters")) return true;
  if (!j["parameters"].is_array()) {
    error = "\"parameters\" must be a list";
    return false;
  }
  for (size_t i = 0; i < j["parameters"].size(); ++i) {
    const Json& p = j["parameters"][i];
    // Returns false in every case, so a caller can report and leave with one "return fail(...)".
    auto fail = [&](std::string msg) {
      error = fmt::format("parameters[{}]: {}", i, msg);
      return false;
    };
    // The order of the tests matters: contains() must pass before [] is used, because reading a
    // missing key of a const Json is undefined.
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || p["name"].get<std::string>().empty())
      return fail("needs a \"name\"");
    AnimParamDef d;
    d.name = p["name"].get<std::string>();
    // Only the parameters read so far are searched, so it is the second of two equal names that is
    // reported.
    if (c.parameterIndex(d.name) >= 0) return fail(fmt::format("\"{}\" is declared twice", d.name));
    // A missing type or one that is not a string becomes "", which ends in the unknown type error
    // below.
    std::string type = p.contains("type") && p["type"].is_string() ? p["type"].get<std::string>() : "";
    const Json* def = p.contains("default") ? &p["default"] : nullptr;
    if (type == "float") {
      d.type = AnimParamType::Float;
      if (def && !def->is_number()) return fail("a float default must be a number");
      if (def) d.defaultFloat = def->get<float>();
    } else if (type == "int") {
      d.type = AnimParamType::Int;
      // A default of 1.0 is refused here, because JSON numbers written with a decimal point are
      // not stored as integers.
      if (def && !def->is_number_integer()) return fail("an int default must be an integer");
      if (def) d.defaultInt = def->get<int>();
    } else if (type == "bool") {
      d.type = AnimParamType::Bool;
      if (def && !def->is_boolean()) return fail("a bool default must be true or false");
      if (def) d.defaultBool = def->get<bool>();
    } else if (type == "trigger") {
      // A "default" given for a trigger is ignored.
      d.type = AnimParamType::Trigger;
    } else {
      return fail(fmt::format("unknown type \"{}\" (float, int, bool or trigger)", type));
    }
    c.parameters.push_back(std::move(d));
  }
  return true;
}

// Each entry is either a file name, looked up under baseDir when relative, or a clip written in
// place. One bad clip fails the whole controller.
bool readClips(const Json& j, const std::string& baseDir, AnimatorController& c, std::string& error) {
  if (!j.contains("clips")) return true;
  if (!j["clips"].is_array()) {
    error = "\"clips\" must be a list";
    return false;
  }
  for (size_t i = 0; i < j["clips"].size(); ++i) {
    const Json& cj = j["clips"][i];
    std::string err;
    std::optional<AnimationClip> clip;
    if (cj.is_string()) {
      std::filesystem::path p(cj.get<std::string>());
      if (p.is_relative()) p = std::filesystem::path(baseDir) / p;
      clip = AnimationClip::load(p.string(), err);
    } else {
      clip = AnimationClip::fromJson(cj, err);
    }
    if (!clip) {
      error = fmt::format("clips[{}]: {}", i, err);
      return false;
    }
    // The check uses the name the loaded clip carries, not its entry in the list, since states
    // refer to clips by that name.
    if (c.clipIndex(clip->name) >= 0) {
      error = fmt::format("clips[{}]: a clip named \"{}\" already exists", i, clip->name);
      return false;
    }
    c.clips.push_back(std::move(*clip));
  }
  return true;
}

// Needs the parameters and clips to be read already. The transition list of each state stays empty
// here and is filled by readTransitions().
bool readStates(const Json& j, AnimatorController& c, std::string& error) {
  if (!j.contains("states") || !j["states"].is_array() || j["states"].empty()) {
    error = "needs at least one state in \"states\"";
    return false;
  }
  for (size_t i = 0; i < j["states"].size(); ++i) {
    const Json& s = j["states"][i];
    auto fail = [&](std::string msg) {
      error = fmt::format("states[{}]: {}", i, msg);
      return false;
    };
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty())
      return fail("needs a \"name\"");
    AnimStateDef d;
    d.name = s["name"].get<std::string>();
    if (d.name == "Any") return fail("\"Any\" names every state in transitions and cannot be a state");
    if (c.stateIndex(d.name) >= 0) return fail(fmt::format("\"{}\" is declared twice", d.name));
    // Without a "clip" the index stays -1, which is allowed. A name that matches no clip is an
    // error.
    if (s.contains("clip")) {
      if (!s["clip"].is_string()) return fail("\"clip\" must be a clip name");
      d.clip = c.clipIndex(s["clip"].get<std::string>());
      if (d.clip < 0) return fail(fmt::format("no clip named \"{}\"", s["clip"].get<std::string>()));
    }
    if (s.contains("speed")) {
      // The type is tested first because get<float>() throws on a value that is not a number. Zero
      // is accepted.
      if (!s["speed"].is_number() || s["speed"].get<float>() < 0) return fail("\"speed\" must be a number >= 0");
      d.speed = s["speed"].get<float>();
    }
    if (s.contains("speedParameter")) {
      // A value that is not a string becomes "", which can match no parameter since empty names
      // are refused, so it fails below.
      std::string name = s["speedParameter"].is_string() ? s["speedParameter"].get<std::string>() : "";
      d.speedParameter = c.parameterIndex(name);
      // The index is tested first, as -1 must not reach parameters[].
      if (d.speedParameter < 0 || c.parameters[d.speedParameter].type != AnimParamType::Float)
        return fail(fmt::format("\"speedParameter\" must name a float parameter, not \"{}\"", name));
    }
    c.states.push_back(std::move(d));
  }
  return true;
}

// Checks one condition against the declared parameters. On failure `out` may be partly filled, and
// the caller throws it away.
bool readCondition(const Json& cj, const AnimatorController& c, AnimCondition& out, std::string& error) {
  if (!cj.is_object() || !cj.contains("parameter") || !cj["parameter"].is_string()) {
    error = "needs a \"parameter\"";
    return false;
  }
  std::string name = cj["parameter"].get<std::string>();
  out.parameter = c.parameterIndex(name);
  if (out.parameter < 0) {
    error = fmt::format("no parameter named \"{}\"", name);
    return false;
  }
  std::string modeName = cj.contains("mode") && cj["mode"].is_string() ? cj["mode"].get<std::string>() : "";
  auto mode = conditionModeFromName(modeName);
  if (!mode) {
    error = fmt::format("unknown mode \"{}\"", modeName);
    return false;
  }
  out.mode = *mode;
  AnimParamType type = c.parameters[out.parameter].type;
  // Stays false unless the mode suits the parameter's type: "Equals" on a float or "IfNot" on a
  // trigger is refused.
  bool fits = false;
  switch (out.mode) {
    case ConditionMode::Greater:
    case ConditionMode::Less:
      fits = type == AnimParamType::Float || type == AnimParamType::Int;
      break;
    case ConditionMode::Equals:
    case ConditionMode::NotEqual:
      fits = type == AnimParamType::Int;
      break;
    case ConditionMode::If:
      fits = type == AnimParamType::Bool || type == AnimParamType::Trigger;
      break;
    case ConditionMode::IfNot:
      fits = type == AnimParamType::Bool;
      break;
  }
  if (!fits) {
    error = fmt::format("mode \"{}\" does not apply to parameter \"{}\"", modeName, name);
    return false;
  }
  // If and IfNot test the parameter alone, so a "threshold" given with them is ignored.
  bool needsThreshold = out.mode != ConditionMode::If && out.mode != ConditionMode::IfNot;
  if (needsThreshold) {
    if (!cj.contains("threshold") || !cj["threshold"].is_number()) {
      error = fmt::format("mode \"{}\" needs a numeric \"threshold\"", modeName);
      return false;
    }
    out.threshold = cj["threshold"].get<float>();
  }
  return true;
}

// Runs last because it needs the states and parameters. Besides storing each transition, it enters
// its index in the list of the state it leaves, or in the any-state list.
bool readTransitions(const Json& j, AnimatorController& c, std::string& error) {
  if (!j.contains("transitions")) return true;
  if (!j["transitions"].is_array()) {
    error = "\"transitions\" must be a list";
    return false;
  }
  for (size_t i = 0; i < j["transitions"].size(); ++i) {
    const Json& tj = j["transitions"][i];
    auto fail = [&](std::string msg) {
      error = fmt::format("transitions[{}]: {}", i, msg);
      return false;
    };
    if (!tj.is_object()) return fail("expected an object");
    AnimTransition t;
    std::string from = tj.contains("from") && tj["from"].is_string() ? tj["from"].get<std::string>() : "";
    std::string to = tj.contains("to") && tj["to"].is_string() ? tj["to"].get<std::string>() : "";
    // "Any" skips the lookup and leaves `from` at -1. A missing "from" becomes "", matches no
    // state and is refused.
    if (from != "Any") {
      t.from = c.stateIndex(from);
      if (t.from < 0) return fail(fmt::format("no state \"{}\" to come from", from));
    }
    t.to = c.stateIndex(to);
    if (t.to < 0) return fail(fmt::format("no state \"{}\" to go to", to));
    if (tj.contains("conditions")) {
      if (!tj["conditions"].is_array()) return fail("\"conditions\" must be a list");
      for (size_t k = 0; k < tj["conditions"].size(); ++k) {
        AnimCondition cond;
        std::string err;
        if (!readCondition(tj["conditions"][k], c, cond, err)) return fail(fmt::format("conditions[{}]: {}", k, err));
        t.conditions.push_back(cond);
      }
    }
    if (tj.contains("exitTime")) {
      if (!tj["exitTime"].is_number() || tj["exitTime"].get<float>() < 0)
        return fail("\"exitTime\" must be a number >= 0");
      t.exitTime = tj["exitTime"].get<float>();
    }
    if (tj.contains("duration")) {
      if (!tj["duration"].is_number() || tj["duration"].get<float>() < 0)
        return fail("\"duration\" must be a number >= 0");
      t.duration = tj["duration"].get<float>();
    }
    if (tj.contains("canTransitionToSelf")) {
      if (!tj["canTransitionToSelf"].is_boolean()) return fail("\"canTransitionToSelf\" must be true or false");
      t.canTransitionToSelf = tj["canTransitionToSelf"].get<bool>();
    }
    // This asks whether an exit time was given, not what it is, so "exitTime": 0 with no
    // conditions is accepted.
    if (t.conditions.empty() && !t.exitTime)
      return fail(fmt::format("{} has neither conditions nor an exit time", describeTransition(c, t, i)));
    // Taken before the push, so it is the place the transition is about to get: with two stored,
    // the next is 2. Lists hold indices because pointers would dangle when the vector grows.
    int index = static_cast<int>(c.transitions.size());
    if (t.from < 0)
      c.anyStateTransitions.push_back(index);
    else
      c.states[t.from].transitions.push_back(index);
    c.transitions.push_back(std::move(t));
  }
  return true;
}

}  // namespace

// The match is exact and case-sensitive: "greater" gives nothing, which readCondition() reports as
// an unknown mode.
std::optional<ConditionMode> conditionModeFromName(std::string_view name) {
  if (name == "Greater") return ConditionMode::Greater;
  if (name == "Less") return ConditionMode::Less;
  if (name == "Equals") return ConditionMode::Equals;
  if (name == "NotEqual") return ConditionMode::NotEqual;
  if (name == "If") return ConditionMode::If;
  if (name == "IfNot") return ConditionMode::IfNot;
  return std::nullopt;
}

// Linear search for an exact name, -1 if there is none. The readers use these lookups both to
// refuse duplicates and to resolve references, so during loading they see only the entries added
// so far.
int AnimatorController::stateIndex(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::parameterIndex(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::clipIndex(std::string_view name) const {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == name) return static_cast<int>(i);
  return -1;
}

// Null both for an index out of range and for a state with no clip. The pointer leads into
// `clips`, so it must not outlive the controller.
const AnimationClip* AnimatorController::clipOf(int state) const {
  if (state < 0 || state >= static_cast<int>(states.size())) return nullptr;
  int c = states[state].clip;
  return c >= 0 ? &clips[c] : nullptr;
}

std::shared_ptr<const AnimatorController> AnimatorController::fromJson(const Json& j, const std::string& baseDir,
                                                                       std::string& error) {
  if (!j.is_object()) {
    error = "an animator controller must be a JSON object";
    return nullptr;
  }
  auto c = std::make_shared<AnimatorController>();
  // The || stops at the first reader that fails, so its message is not overwritten by a later one.
  if (!readParameters(j, *c, error) || !readClips(j, baseDir, *c, error) || !readStates(j, *c, error) ||
      !readTransitions(j, *c, error))
    return nullptr;
  // Without the key defaultState stays 0, which is a valid index because readStates() refuses an
  // empty list.
  if (j.contains("defaultState")) {
    std::string name = j["defaultState"].is_string() ? j["defaultState"].get<std::string>() : "";
    c->defaultState = c->stateIndex(name);
    if (c->defaultState < 0) {
      error = fmt::format("no state \"{}\" for \"defaultState\"", name);
      return nullptr;
    }
  }
  return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::load(const std::string& path, std::string& error) {
  files::ReadResult r = files::readFile(path);
  if (!r) {
    error = r.notFound ? fmt::format("{}: cannot open", path) : r.error;
    return nullptr;
  }
  // The last argument turns exceptions off, so bad JSON comes back as a discarded value to test
  // for.
  Json j = Json::parse(r.data, nullptr, false);
  if (j.is_discarded()) {
    error = fmt::format("{}: not valid JSON", path);
    return nullptr;
  }
  // Clip files are looked up beside the controller: "anim/hero.json" naming "idle.json" reads
  // "anim/idle.json".
  auto c = fromJson(j, std::filesystem::path(path).parent_path().string(), error);
  if (!c) {
    error = fmt::format("{}: {}", path, error);
    return nullptr;
  }
  // The cast is allowed because fromJson() created the object as non-const. It happens before the
  // pointer is handed out, so nobody else sees the change.
  std::const_pointer_cast<AnimatorController>(c)->source = path;
  return c;
}

}  // namespace fq
