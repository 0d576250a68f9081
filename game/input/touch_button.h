#pragma once
// TouchButton: one on-screen control of the input router (a direction arrow, jump, fire, ...).
// It sits on a UiButton and forwards its press and release to ControllerInput. Each button keeps
// its own finger, so two fingers on two buttons (walk and jump) act together.
#include "engine/core/component.h"
#include "engine/core/events.h"

namespace fq {

class TouchButton final : public Component {
  FQ_COMPONENT(TouchButton, Component)
 public:
  enum class Action {
    Left = 0,
    Right = 1,
    Up = 2,
    Down = 3,
    Jump = 4,
    Melee = 5,
    Shoot = 6,
    Throw = 7,
    RunOrSlide = 8,
    Jetpack = 9,
    Dogge = 10,
    DialogueNext = 11,
    PushPull = 12,
    Rope = 13,
  };
  Action action = Action::Left;

  // What the button does when a finger goes down on it and when that finger lets go.
  void Press();
  void Release();
  bool held() const { return held_; }

  void awake() override;
  void onDisable() override;

 private:
  bool held_ = false;
};

}  // namespace fq
