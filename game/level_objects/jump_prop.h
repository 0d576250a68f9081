#pragma once
// JumpProp: a floating bubble that launches the hero who jumps inside it (or at once on contact
// with autoJump): straight up at `force`, or thrown toward the ground along gravity (FallDown). It
// works from one second after it starts; a reusable prop recharges for a second (its visual hidden),
// a one-shot one vanishes 0.6 s after the launch.
//
// The hero's side: while inside, the hero holds this prop as its currentJumpProp and its jump calls
// MakeJump() instead of jumping (see Player::Jump).
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/game_types.h"

namespace fq {

class Animator;
class ParticleEmitter;

class JumpProp : public Component, public IJumpProp {
  FQ_COMPONENT(JumpProp, Component)
 public:
  enum class JumpType { Normal = 0, FallDown = 1 };
  enum class EffectChoose { Bubble = 0, New = 1, Anim = 2 };
  enum class Gravity { Up = 0, Down = 1, Drop = 2 };

  JumpType jumpType = JumpType::Normal;
  bool useIt = true;
  bool canUseAgain = true;
  bool changeDirection = false;
  bool autoJump = false;
  AudioClipRef sound;
  float force = 750;
  float radius = 0.8f;
  float redRadius = 3;
  float sJumpExtent = 5;
  float fallDownSpeed = 5;
  Color colorWhenJump{1, 0, 0, 1};
  float distanceToDisappear = 4;
  EffectChoose effectChoose = EffectChoose::Bubble;
  Handle<GameObject> child;
  Handle<ParticleEmitter> bubble;
  Handle<ParticleEmitter> newFX;
  Handle<ParticleEmitter> bubbleFX;
  Handle<Animator> anim;
  bool isJump = false;
  bool allowPush = false;
  float rate = 0.3f;
  float oriSize = 0;
  Color oriColor;

  void MakeJump() override;
  void start() override;
  void onTriggerEnter(Collider2D& other) override;
  void onTriggerExit(Collider2D& other) override;

 private:
  Sequence StartCo();
  Sequence RechargeCo();
  void setCollider(bool on);
};

}  // namespace fq
