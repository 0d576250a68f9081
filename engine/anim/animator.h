#pragma once
// The Animator component: runs an animator controller on its object. Every frame (after the
// gameplay updates, so parameters set in update count the same frame) it advances the state
// machine, fires animation events, samples the current clip (cross-fading from the previous one
// while a transition's duration runs) and writes the result: local position, rotation and scale of
// the object and of named children ("Body/Arm"), sprite swaps and colour on their SpriteTarget.
//
// Animation events call the named method (registered with b.method(...) in a component's type) on
// every component of the animator's object that has it, with the event's int, float or string
// argument. An event nobody receives logs one warning per name.
//
// Only what a clip animates is written; other channels keep whatever game code set. Sprites and
// colours need a component implementing SpriteTarget on the target object; a curve whose child or
// sprite target is missing logs one warning when bound and is skipped. Targets are bound when the
// controller is set or the animator wakes; call rebind() after building children later.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_state_machine.h"
#include "engine/core/component.h"
#include "engine/core/world.h"

namespace fq {

// What a sprite renderer offers the animator. Implemented by the drawing side's sprite component.
class SpriteTarget {
 public:
  virtual ~SpriteTarget() = default;
  virtual void setSprite(const std::string& name) = 0;
  virtual Color color() const = 0;
  virtual void setColor(Color c) = 0;
};

// Shares loaded controllers between animators. Add one to the world to load each file once;
// without it every animator loads its own copy.
class AnimationLibrary : public Subsystem {
 public:
  // Paths are relative to the content folder unless absolute. A file that fails to load logs one
  // error and yields null every time after.
  std::shared_ptr<const AnimatorController> controller(const std::string& path);

 private:
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache_;
};

std::shared_ptr<const AnimatorController> loadAnimatorController(const std::string& path);

class Animator : public Component, private AnimationEventReceiver {
  FQ_COMPONENT(Animator, Component)

 public:
  // Tunable fields
  std::string controllerPath;  // "controller"
  float speed = 1;
  bool unscaledTime = false;  // keeps animating while the game is paused

  void setController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return machine_.controller(); }
  void rebind();

  void setFloat(std::string_view name, float v) { machine_.setFloat(name, v); }
  void setInteger(std::string_view name, int v) { machine_.setInteger(name, v); }
  void setBool(std::string_view name, bool v) { machine_.setBool(name, v); }
  void setTrigger(std::string_view name) { machine_.setTrigger(name); }
  void resetTrigger(std::string_view name) { machine_.resetTrigger(name); }
  float getFloat(std::string_view name) const { return machine_.getFloat(name); }
  int getInteger(std::string_view name) const { return machine_.getInteger(name); }
  bool getBool(std::string_view name) const { return machine_.getBool(name); }

  // Jumps to a state and shows its first pose at once.
  bool play(std::string_view state, float normalizedTime = 0);
  std::string_view getCurrentState() const { return machine_.currentStateName(); }
  bool isInState(std::string_view name) const { return machine_.isInState(name); }
  float normalizedTime() const { return machine_.normalizedTime(); }
  const AnimatorStateMachine& stateMachine() const { return machine_; }

  // Advances by dt seconds and applies the pose; update() calls it with the frame's delta time.
  void advance(float dt);

  void awake() override;
  void update() override;

 private:
  struct Target {
    std::string path;
    Handle<GameObject> object;
    Handle<SpriteTarget> sprite;
    const std::string* shownSprite = nullptr;
  };
  struct Slot {
    int target = -1;
    AnimProperty property = AnimProperty::PositionX;
  };
  struct ClipBinding {
    std::vector<int> curveSlots;     // per float curve, -1 when unbound
    std::vector<int> spriteTargets;  // per sprite curve, -1 when unbound
  };

  void onAnimationEvent(const AnimationEvent& event) override;
  int targetFor(const std::string& path);
  void sampleInto(int state, double elapsed, std::vector<float>& values, std::vector<uint8_t>& written);
  void applyPose();

  AnimatorStateMachine machine_;
  std::vector<Target> targets_;
  std::vector<Slot> slots_;
  std::vector<ClipBinding> clipBindings_;
  std::vector<float> current_, previous_;
  std::vector<uint8_t> currentSet_, previousSet_;
  std::vector<std::string> warned_;
};

}  // namespace fq
