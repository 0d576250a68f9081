#pragma once
// Animator controllers: the state machine an Animator runs, as data. Parameters (float, int, bool,
// trigger) with defaults, states that play a clip at a speed, and transitions between them gated by
// conditions on the parameters and optionally by an exit time. Loaded from JSON once and shared.
//
//   { "parameters": [ {"name": "Speed", "type": "float", "default": 0},
//                     {"name": "Grounded", "type": "bool", "default": true},
//                     {"name": "Jump", "type": "trigger"}, {"name": "Weapon", "type": "int"} ],
//     "clips": [ "idle.json", { "name": "inline", ... } ],      files are relative to this file
//     "defaultState": "Idle",                                     else the first state
//     "states": [ {"name": "Idle", "clip": "idle", "speed": 1, "speedParameter": "RunSpeed"} ],
//     "transitions": [ {"from": "Idle", "to": "Run", "duration": 0.1,
//                       "conditions": [ {"parameter": "Speed", "mode": "Greater", "threshold": 0.1} ]},
//                      {"from": "Land", "to": "Idle", "exitTime": 0.9},
//                      {"from": "Any", "to": "Die", "conditions": [ {"parameter": "Dead", "mode": "If"} ]} ] }
//
// Condition modes: Greater and Less (float, int), Equals and NotEqual (int), If and IfNot (bool;
// If also on a trigger). A transition with an "exitTime" (normalised: 0.9 is 90% of the clip) can
// only fire as the state's time passes that point; below 1 it may fire at that point of any loop.
// "duration" is a cross-fade in seconds. Transitions from "Any" are tried first and never re-enter
// the state already playing unless "canTransitionToSelf" is true (otherwise a held bool would
// restart the state every frame). A transition with neither conditions nor an exit time is
// refused: it would fire every frame.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace fq {

enum class AnimParamType : uint8_t { Float, Int, Bool, Trigger };

struct AnimParamDef {
  std::string name;
  AnimParamType type = AnimParamType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class ConditionMode : uint8_t { Greater, Less, Equals, NotEqual, If, IfNot };

struct AnimCondition {
  int parameter = -1;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct AnimTransition {
  int from = -1;  // -1: any state
  int to = -1;
  std::vector<AnimCondition> conditions;
  std::optional<float> exitTime;
  float duration = 0;
  bool canTransitionToSelf = false;
};

struct AnimStateDef {
  std::string name;
  int clip = -1;  // -1: a state with no clip
  float speed = 1;
  int speedParameter = -1;       // a float parameter multiplying the speed
  std::vector<int> transitions;  // indices into AnimatorController::transitions, in file order
};

class AnimatorController {
 public:
  std::vector<AnimParamDef> parameters;
  std::vector<AnimationClip> clips;
  std::vector<AnimStateDef> states;
  std::vector<AnimTransition> transitions;
  std::vector<int> anyStateTransitions;
  int defaultState = 0;
  std::string source;  // file it came from, for messages

  int stateIndex(std::string_view name) const;
  int parameterIndex(std::string_view name) const;
  int clipIndex(std::string_view name) const;
  const AnimationClip* clipOf(int state) const;

  // `baseDir` is where clip files named in the JSON are looked up.
  static std::shared_ptr<const AnimatorController> fromJson(const Json& j, const std::string& baseDir,
                                                            std::string& error);
  static std::shared_ptr<const AnimatorController> load(const std::string& path, std::string& error);
};

std::optional<ConditionMode> conditionModeFromName(std::string_view name);

}  // namespace fq
