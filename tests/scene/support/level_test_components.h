#pragma once
// Small components the level tests place through templates. Their names are the tests' own, so
// they never collide with the game's registered components.
#include <string>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"

namespace fq::leveltest {

class LvSpring : public Component {
  FQ_COMPONENT(LvSpring, Component)
 public:
  float pushHeight = 1;
  int count = 0;
  bool enabledAtStart = true;
  std::string label;
  Color tint = Color::white();
  std::string sound;
  Vec2 offset;
  Handle<GameObject> target;
  TemplateRef prefab;
  int awakeCalls = 0;
  Vec2 positionAtAwake;
  bool targetSetAtAwake = false;
  int bounces = 0;
  void Bounce() { ++bounces; }
  void awake() override {
    ++awakeCalls;
    positionAtAwake = transform().position2();
    targetSetAtAwake = static_cast<bool>(target);
  }
};

// A stronger spring: overrides naming LvSpring reach it too.
class LvBigSpring : public LvSpring {
  FQ_COMPONENT(LvBigSpring, LvSpring)
 public:
  float extra = 0;
};

class LvManager : public Component {
  FQ_COMPONENT(LvManager, Component)
 public:
  float timeLimit = 60;
  Handle<GameObject> hero;
};

class LvMarker : public Component {
  FQ_COMPONENT(LvMarker, Component)
 public:
  SceneEvent onTouch;
};

}  // namespace fq::leveltest
