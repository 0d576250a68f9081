#pragma once
// The running side of an animator controller, free of objects and the world: parameter values, the
// current state and its time, transitions, cross-fades and event timing. The Animator component
// owns one and applies what it samples to objects.
//
// One update(dt):
//   1. the current state's time advances by dt times the state's speed (and its speed parameter);
//      the clip's events whose time was reached are fired in time order, each exactly once per loop,
//      also when one long frame passes over several of them or over several loops;
//   2. unless an event changed the state, the first transition that may fire does (any-state
//      transitions first, then the current state's, in file order); it consumes the triggers its
//      conditions read; at most one transition per update;
//   3. a cross-fade, if running, moves on by dt seconds.
// A state entered by a transition or by play() starts at time 0; events at time 0 fire with its
// first update. Triggers stay set until a transition consumes them or resetTrigger().
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"

namespace fq {

class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void onAnimationEvent(const AnimationEvent& event) = 0;
};

class AnimatorStateMachine {
 public:
  void setController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // ---- parameters (unknown names and wrong types log one warning each and change nothing)
  void setFloat(std::string_view name, float v);
  void setInteger(std::string_view name, int v);
  void setBool(std::string_view name, bool v);
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  float getFloat(std::string_view name) const;
  int getInteger(std::string_view name) const;
  bool getBool(std::string_view name) const;  // also reads a trigger
  // By index, for per-frame callers that looked the index up once.
  int parameterIndex(std::string_view name) const;
  void setFloat(int index, float v);
  void setBool(int index, bool v);

  // ---- playback
  void update(float dt, AnimationEventReceiver* events);
  // Jumps to a state now, without a fade; false (and a warning) for an unknown state.
  bool play(std::string_view state, float normalizedTime = 0);
  int currentState() const { return current_; }
  std::string_view currentStateName() const;
  bool isInState(std::string_view name) const { return currentStateName() == name; }
  // Seconds the current state has played (not wrapped).
  double stateTime() const { return time_; }
  // Loops played: 0.5 is half way through the first pass, 2.25 a quarter into the third.
  float normalizedTime() const;

  // Cross-fade in progress: the state faded out, its time, and the weight of the current state.
  bool fading() const { return fadeFrom_ >= 0; }
  int fadeFromState() const { return fadeFrom_; }
  double fadeFromTime() const { return fadeFromTime_; }
  float fadeWeight() const;

  // Bumped whenever the state changes, so callers can notice a change made inside an event.
  uint32_t stateSerial() const { return serial_; }

 private:
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  int lookup(std::string_view name, AnimParamType want, const char* what, bool triggerToo = false) const;
  float stateSpeed(int state) const;
  bool conditionsHold(const AnimTransition& t) const;
  bool exitTimeReached(const AnimTransition& t, double prevNorm, double curNorm) const;
  bool tryTransitions(double prevNorm, double curNorm);
  void enter(int state, float fade);
  void fireEvents(double from, double to, bool inclusiveStart, AnimationEventReceiver* events);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Value> values_;
  int current_ = -1;
  double time_ = 0;
  bool fresh_ = true;  // no update since the state was entered
  int fadeFrom_ = -1;
  double fadeFromTime_ = 0;
  float fadeElapsed_ = 0;
  float fadeDuration_ = 0;
  uint32_t serial_ = 0;
  mutable std::vector<std::string> warned_;
};

}  // namespace fq
