#pragma once
// RaySensorTrigger: reads a RayCastCheckCollision and acts when the rays it watches start to
// touch something (a tripwire across a path: the hero walks into the beam). It then wakes its
// target (an ambush, a spawner) and/or calls a named method on it, shows its lamp in the tripped
// colour and plays its sound. Once per hero life when `once`; otherwise again each time the rays
// clear and touch anew. Only while playing; a hidden hero is not on the sensed layer.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/game_types.h"

namespace fq {

class RayCastCheckCollision;
class SpriteRenderer;

class RaySensorTrigger : public Component, public IListener {
  FQ_COMPONENT(RaySensorTrigger, Component)
 public:
  Handle<RayCastCheckCollision> sensor;  // its own when empty
  bool watchLeft = true, watchRight = true, watchBottom = false;
  Handle<GameObject> target;
  bool activateTarget = true;
  std::string message;  // a method of the target's components, called with no argument
  bool once = true;
  Handle<SpriteRenderer> lamp;
  Color armedColor = Color::white();
  Color trippedColor{1, 0.25f, 0.2f, 1};
  AudioClipRef soundTripped;
  bool isTripped = false;  // run-time: fired in this life

  void start() override;
  void lateUpdate() override;
  void IOnRespawn() override;

  bool sensing() const;

 private:
  void trip();
  bool wasSensing_ = false;
};

}  // namespace fq
