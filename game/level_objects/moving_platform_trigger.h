#pragma once
// MovingPlatformTrigger: an object that shuttles its moving part from point1 to point2 when the
// hero steps on it and back again, and carries the hero while the hero is inside its trigger in
// the air (hanging on it). With isLoop it comes straight back and starts again only while the hero
// is still inside; without, it waits at point2 until the hero has left.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/game_types.h"

namespace fq {

class Animator;

class MovingPlatformTrigger : public Component, public IListener {
  FQ_COMPONENT(MovingPlatformTrigger, Component)

 public:
  bool moveWhenLedge = true;      // not read
  bool moveWhenClimbVine = true;  // not read
  bool moveWhenStandOn = true;    // not read
  bool isDetectPlayer = false;
  float speedForward = 9;
  float speedBackward = 3;
  Handle<GameObject> movingObj;
  Handle<GameObject> point1;
  Handle<GameObject> point2;
  int nextPoint = 0;  // not read
  bool isMoving = false;
  AudioClipRef clickSound;  // not read
  AudioClipRef movingSound;
  Handle<AudioSource> movingSoundSrc;
  Handle<Animator> chainAnim;
  Handle<Animator> platformAnim;
  bool isLoop = true;
  bool isFinishWay = false;
  bool isMoveFoward = true;
  Vec3 lastPos;
  bool isStop = false;

  void Move();
  void Stop();

  void start() override;
  void update() override;
  void lateUpdate() override;
  void onTriggerEnter(Collider2D& other) override;
  void onTriggerExit(Collider2D& other) override;

  void IOnStopMovingOn() override;
  void IOnStopMovingOff() override;
};

}  // namespace fq
