#pragma once
// TriggerForBigBullets: large projectiles placed in the level, hidden at start, released (active
// copies at their places) when the hero enters. Once per hero life with canUseAgain, else once.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/layers.h"
#include "game/core/game_types.h"

namespace fq {

class TriggerForBigBullets : public Component, public IListener {
  FQ_COMPONENT(TriggerForBigBullets, Component)
 public:
  bool canUseAgain = true;
  AudioClipRef soundShowUp;
  std::vector<Handle<GameObject>> BigBullets;
  bool isWorked = false;
  bool isStop = false;

  void start() override;
  void onTriggerEnter(Collider2D& other) override;
  void IOnRespawn() override { isWorked = !canUseAgain; }
};

// RayCastCheckCollision: a stand-alone sensor of four rays (left, right and two down) from a point,
// its flags kept in State for scene logic.
class RayCastCheckCollision : public Component {
  FQ_COMPONENT(RayCastCheckCollision, Component)
 public:
  struct Collison {
    bool isCollidingLeft = false;
    bool isCollidingRight = false;
    bool isCollidingBottomLeft = false;
    bool isCollidingBottomRight = false;
  };
  Handle<GameObject> RaycastPoint;
  LayerMask CollisionMask;
  float rayLengthLeft = 1;
  float rayLengthRight = 1;
  float rayLengthBottom = 2;
  float rayBottomRange = 0.6f;
  Collison State;

  void start() override { check(); }
  void update() override { check(); }

 private:
  void check();
};

}  // namespace fq
