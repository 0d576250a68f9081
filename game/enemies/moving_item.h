#pragma once
// MovingItem: an item that walks (a running bonus): it turns at walls and, unless canBeFallDown,
// at ledges, and stands while the hero is not playing. Collecting it (its removal) plays
// soundCollected.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace fq {

class Controller2D;

class MovingItem : public Component {
  FQ_COMPONENT(MovingItem, Component)
 public:
  float gravity = 35;
  float moveSpeed = 3;
  bool canBeFallDown = false;
  AudioClipRef soundCollected;
  // runtime
  Vec3 velocity;
  Handle<Controller2D> controller;
  Vec2 _direction{1, 0};
  bool isPlaying = false;
  float velocityXSmoothing = 0;

  void awake() override;
  void update() override;
  void lateUpdate() override;
  void onDestroy() override;
};

}  // namespace fq
