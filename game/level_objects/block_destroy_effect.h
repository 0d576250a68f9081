#pragma once
// BlockDestroyEffect: one debris piece of a broken block. It flies off with a random velocity and
// spin, lives `timeToLive` seconds, then fades out and removes itself.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace fq {

class Rigidbody2D;
class SpriteRenderer;

class BlockDestroyEffect final : public Component {
  FQ_COMPONENT(BlockDestroyEffect, Component)
 public:
  Vec2 forceMin{};
  Vec2 forceMax{};
  float timeToLive = 2;          // seconds before it starts to fade
  Handle<Rigidbody2D> rig;       // run-time
  Handle<SpriteRenderer> rend;   // run-time
  Color color = Color::white();  // run-time
  float alpha = 1;
  float delayToCollision = 0.3f;  // counted down, not otherwise read

  void start() override;
  void update() override;
};

}  // namespace fq
