/*
 * Runs one animator controller: callers write parameters into values_, and update() advances time,
 * fires clip events and follows the transitions that read those values. setController() sizes
 * values_ to the controller's parameter list, so one parameter index serves both. A state is
 * always entered through enter(), which raises serial_; update() and fireEvents() compare it
 * around event callbacks, because a receiver may call play() in the middle of them. Time within a
 * state never runs backwards, and the event and exit time checks lean on that.
 */
#include "engine/anim/animator_state_machine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace fq {

namespace {

const char* typeName(AnimParamType t) {
  switch (t) {
    case AnimParamType::Float:
      return "float";
    case AnimParamType::Int:
      return "int";
    case AnimParamType::Bool:
      return "bool";
    case AnimParamType::Trigger:
      return "trigger";
  }
  return "?";
}

// A frame far longer than a clip would fire its events thousands of times; beyond this many loops
// in one update the rest are skipped (only absurdly short clips ever get here).
constexpr int kMaxLoopsPerUpdate = 64;

}  // namespace

// Old values and any fade are dropped before the null check, so a null controller leaves no
// current state and update() returns at once.
void AnimatorStateMachine::setController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  values_.clear();
  current_ = -1;
  fadeFrom_ = -1;
  if (!controller_) return;
  values_.resize(controller_->parameters.size());
  for (size_t i = 0; i < values_.size(); ++i) {
    const auto& p = controller_->parameters[i];
    values_[i] = {p.defaultFloat, p.defaultInt, p.defaultBool};
  }
  enter(controller_->defaultState, 0);
}

// ---- parameters

int AnimatorStateMachine::lookup(std::string_view name, AnimParamType want, const char* what, bool triggerToo) const {
  int i = controller_ ? controller_->parameterIndex(name) : -1;
  const char* problem = nullptr;
  if (i < 0)
    problem = "does not exist";
  else {
    AnimParamType have = controller_->parameters[i].type;
    bool ok = have == want || (triggerToo && have == AnimParamType::Trigger);
    if (!ok) problem = typeName(have);
  }
  if (!problem) return i;
  // The key joins the parameter and the calling method, so a bad name warns once per method:
  // speed/setFloat and speed/getFloat are two entries. Only failed lookups pay for this linear
  // search.
  std::string key = std::string(name) + '/' + what;
  if (std::find(warned_.begin(), warned_.end(), key) == warned_.end()) {
    warned_.push_back(key);
    if (i < 0)
      log::warning("Animator: parameter \"{}\" does not exist ({})", name, what);
    else
      log::warning("Animator: parameter \"{}\" is a {}, not a {} ({})", name, problem, typeName(want), what);
  }
  return -1;
}

int AnimatorStateMachine::parameterIndex(std::string_view name) const {
  return controller_ ? controller_->parameterIndex(name) : -1;
}

void AnimatorStateMachine::setFloat(std::string_view name, float v) {
  if (int i = lookup(name, AnimParamType::Float, "setFloat"); i >= 0) values_[i].f = v;
}
void AnimatorStateMachine::setInteger(std::string_view name, int v) {
  if (int i = lookup(name, AnimParamType::Int, "setInteger"); i >= 0) values_[i].i = v;
}
void AnimatorStateMachine::setBool(std::string_view name, bool v) {
  if (int i = lookup(name, AnimParamType::Bool, "setBool"); i >= 0) values_[i].b = v;
}
// A trigger lives in the same b slot as a bool, which is why getBool() can read it.
void AnimatorStateMachine::setTrigger(std::string_view name) {
  if (int i = lookup(name, AnimParamType::Trigger, "setTrigger"); i >= 0) values_[i].b = true;
}
void AnimatorStateMachine::resetTrigger(std::string_view name) {
  if (int i = lookup(name, AnimParamType::Trigger, "resetTrigger"); i >= 0) values_[i].b = false;
}
float AnimatorStateMachine::getFloat(std::string_view name) const {
  int i = lookup(name, AnimParamType::Float, "getFloat");
  return i >= 0 ? values_[i].f : 0;
}
int AnimatorStateMachine::getInteger(std::string_view name) const {
  int i = lookup(name, AnimParamType::Int, "getInteger");
  return i >= 0 ? values_[i].i : 0;
}
bool AnimatorStateMachine::getBool(std::string_view name) const {
  int i = lookup(name, AnimParamType::Bool, "getBool", true);
  return i >= 0 && values_[i].b;
}
// Unlike the overload by name, a bad index or a wrong type is ignored without a warning, so the -1
// of a failed parameterIndex() can be passed straight in.
void AnimatorStateMachine::setFloat(int index, float v) {
  if (index >= 0 && index < static_cast<int>(values_.size()) &&
      controller_->parameters[index].type == AnimParamType::Float)
    values_[index].f = v;
}
void AnimatorStateMachine::setBool(int index, bool v) {
  if (index >= 0 && index < static_cast<int>(values_.size()) &&
      controller_->parameters[index].type == AnimParamType::Bool)
    values_[index].b = v;
}

// ---- playback

std::string_view AnimatorStateMachine::currentStateName() const {
  if (!controller_ || current_ < 0) return {};
  return controller_->states[current_].name;
}

float AnimatorStateMachine::normalizedTime() const {
  if (!controller_ || current_ < 0) return 0;
  const AnimationClip* clip = controller_->clipOf(current_);
  // A state without a clip counts as one second long, here and in play() and update(), so its
  // normalized time equals its seconds.
  return static_cast<float>(time_ / (clip ? clip->duration() : 1.0f));
}

// With no fade running the current state has full weight; 0.1 s into a 0.4 s fade it has 0.25.
float AnimatorStateMachine::fadeWeight() const {
  if (fadeFrom_ < 0 || fadeDuration_ <= 0) return 1;
  return std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f);
}

float AnimatorStateMachine::stateSpeed(int state) const {
  const AnimStateDef& s = controller_->states[state];
  float speed = s.speed;
  if (s.speedParameter >= 0) speed *= values_[s.speedParameter].f;
  // Negative, infinite and NaN products hold the state still, which keeps time_ from decreasing. A
  // speed of 2 with a parameter at 0.5 gives 1.
  return std::isfinite(speed) && speed > 0 ? speed : 0;
}

bool AnimatorStateMachine::play(std::string_view state, float normalizedTime) {
  int s = controller_ ? controller_->stateIndex(state) : -1;
  if (s < 0) {
    log::warning("Animator: no state \"{}\" to play", state);
    return false;
  }
  enter(s, 0);
  const AnimationClip* clip = controller_->clipOf(s);
  // Must follow enter(), which zeroes time_. 0.5 in a 2 s clip starts at 1 s; negative and NaN
  // inputs give 0. Events before that point are skipped, while one exactly on it is due at the
  // next update.
  time_ = std::max(0.0f, normalizedTime) * (clip ? clip->duration() : 1.0f);
  return true;
}

void AnimatorStateMachine::enter(int state, float fade) {
  // Only one outgoing state is kept: if A is still fading into B when C is entered with a fade, B
  // becomes the outgoing state and A is dropped at once. A zero fade, or no state to leave,
  // cancels a running fade.
  if (fade > 0 && current_ >= 0) {
    fadeFrom_ = current_;
    fadeFromTime_ = time_;
    fadeElapsed_ = 0;
    fadeDuration_ = fade;
  } else {
    fadeFrom_ = -1;
  }
  current_ = state;
  time_ = 0;
  fresh_ = true;
  ++serial_;
}

void AnimatorStateMachine::update(float dt, AnimationEventReceiver* events) {
  if (!controller_ || current_ < 0) return;
  if (!std::isfinite(dt) || dt < 0) dt = 0;
  const AnimationClip* clip = controller_->clipOf(current_);
  double duration = clip ? clip->duration() : 1.0;
  double prev = time_;
  // fresh_ is read and cleared before events fire, so that an enter() made by a receiver can set
  // it again for the new state's first update.
  bool inclusive = fresh_;
  fresh_ = false;
  time_ += static_cast<double>(dt) * stateSpeed(current_);
  uint32_t serial = serial_;
  if (clip && !clip->events.empty()) fireEvents(prev, time_, inclusive, events);
  // If a receiver changed the state, time_ and the fade already belong to the new one, and this
  // frame's dt must not touch them. The fade moves before tryTransitions(), so one that starts in
  // this update begins at zero elapsed.
  if (serial_ == serial) {
    // A fade carries the outgoing state along at its own speed.
    if (fadeFrom_ >= 0) {
      fadeFromTime_ += static_cast<double>(dt) * stateSpeed(fadeFrom_);
      fadeElapsed_ += dt;
      if (fadeElapsed_ >= fadeDuration_) fadeFrom_ = -1;
    }
    tryTransitions(prev / duration, time_ / duration);
  }
}

// Covers the span after from, up to and including to, so consecutive updates do not fire a
// boundary event twice; inclusiveStart adds the start itself for a state's first update. Both
// loops break at the first event past to, so clip.events must be in ascending time order.
void AnimatorStateMachine::fireEvents(double from, double to, bool inclusiveStart, AnimationEventReceiver* events) {
  if (!events) return;
  const AnimationClip& clip = *controller_->clipOf(current_);
  uint32_t serial = serial_;
  auto due = [&](double t) { return (t > from || (inclusiveStart && t == from)) && t <= to; };
  if (!clip.loop || clip.length <= 0) {
    for (const auto& e : clip.events) {
      if (e.time > to) break;
      if (due(e.time)) {
        events->onAnimationEvent(e);
        if (serial_ != serial) return;  // the event changed the state: the old clip is done
      }
    }
    return;
  }
  double len = clip.length;
  // Pass k shifts the event times by k lengths. With len 0.5, from 0.4 and to 1.2, passes 0 to 2
  // are scanned and an event at 0.1 fires for 0.6 and 1.1.
  auto firstLoop = static_cast<int64_t>(std::floor(from / len));
  auto lastLoop = static_cast<int64_t>(std::floor(to / len));
  lastLoop = std::min(lastLoop, firstLoop + kMaxLoopsPerUpdate);
  for (int64_t k = firstLoop; k <= lastLoop; ++k) {
    for (const auto& e : clip.events) {
      double t = e.time + static_cast<double>(k) * len;
      if (t > to) break;
      if (due(t)) {
        events->onAnimationEvent(e);
        if (serial_ != serial) return;
      }
    }
  }
}

bool AnimatorStateMachine::conditionsHold(const AnimTransition& t) const {
  for (const auto& c : t.conditions) {
    const Value& v = values_[c.parameter];
    bool isInt = controller_->parameters[c.parameter].type == AnimParamType::Int;
    float number = isInt ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::Greater:
        ok = number > c.threshold;
        break;
      case ConditionMode::Less:
        ok = number < c.threshold;
        break;
      case ConditionMode::Equals:
        // Equality looks only at the int slot and rounds the threshold to the nearest whole
        // number, so 1.6 is compared as 2.
        ok = v.i == static_cast<int>(std::lround(c.threshold));
        break;
      case ConditionMode::NotEqual:
        ok = v.i != static_cast<int>(std::lround(c.threshold));
        break;
      case ConditionMode::If:
        ok = v.b;
        break;
      case ConditionMode::IfNot:
        ok = !v.b;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

bool AnimatorStateMachine::exitTimeReached(const AnimTransition& t, double prevNorm, double curNorm) const {
  if (!t.exitTime) return true;
  double e = *t.exitTime;
  // Without progress no exit point was crossed, so a zero dt or zero speed cannot fire a
  // transition that has an exit time.
  if (curNorm <= prevNorm) return false;
  // From 1 up the exit time is a single point in the whole stay: 2.5 is crossed only by the update
  // that goes from, say, 2.4 to 2.6. If the conditions fail in that update, the chance does not
  // come round again during this stay.
  if (e >= 1) return prevNorm < e && e <= curNorm;
  // Below 1 the exit point comes round once per loop: find the first one after prevNorm.
  double k = std::max(0.0, std::floor(prevNorm - e) + 1);
  // With e 0.75 and prevNorm 1.5, k is 1 and the point is 1.75, reached if curNorm is 1.8. From
  // prevNorm 1.75 k becomes 2, so the same point is not taken twice.
  return e + k <= curNorm;
}

bool AnimatorStateMachine::tryTransitions(double prevNorm, double curNorm) {
  auto attempt = [&](int index) {
    const AnimTransition& t = controller_->transitions[index];
    // A negative from marks an any-state transition. Without this check, one whose conditions stay
    // true would restart its own target on every update.
    if (t.from < 0 && t.to == current_ && !t.canTransitionToSelf) return false;
    if (!exitTimeReached(t, prevNorm, curNorm) || !conditionsHold(t)) return false;
    // Triggers are cleared only after every check has passed, so a transition that fails leaves
    // them set for the next candidate or a later update.
    for (const auto& c : t.conditions)
      if (controller_->parameters[c.parameter].type == AnimParamType::Trigger) values_[c.parameter].b = false;
    enter(t.to, t.duration);
    return true;
  };
  for (int i : controller_->anyStateTransitions)
    if (attempt(i)) return true;
  for (int i : controller_->states[current_].transitions)
    if (attempt(i)) return true;
  return false;
}

}  // namespace fq
