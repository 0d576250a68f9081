#pragma once
// SpawnItem: the pop-out motion of an item released from a block or treasure. It jumps up with a
// random speed, falls under its own gravity through the object's Controller2D and stops on what it
// lands on or bumps into; with a `timeToLive` it removes itself after that many seconds.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace fq {

class Controller2D;

class SpawnItem final : public Component {
  FQ_COMPONENT(SpawnItem, Component)
 public:
  float timeToLive = 0;  // seconds; 0 keeps it for ever
  float gravity = 35;
  float minForce = 9;
  float maxForce = 9;
  Vec3 velocity{};
  Handle<Controller2D> controller;  // run-time: its own
  bool isPlaying = false;           // kept for level data, not read
  float velocityXSmoothing = 0;     // kept for level data, not read

  void start() override;
  void lateUpdate() override;
};

}  // namespace fq
