#pragma once
// EyeSearchLightEnemy: a wall eye whose light beam sweeps. AlwayOpen sweeps between -maxAngle and
// +maxAngle without end; OpenAndClose opens, sweeps out to one side and back to the middle, closes
// for closeEyeDelay and takes the next side from rotateOrder; CloseWhenMiddle is closed while it
// stands at its start and open anywhere else (something else carries it). The beam object does its
// own detecting.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "game/core/game_types.h"

namespace fq {

class Animator;

class EyeSearchLightEnemy : public Component, public ICanTakeDamage, public IListener {
  FQ_COMPONENT(EyeSearchLightEnemy, Component)
 public:
  enum class Type { AlwayOpen = 0, OpenAndClose = 1, CloseWhenMiddle = 2 };
  enum class ROTATEORDER { LEFT = 0, RIGHT = 1 };

  Type eyeType = Type::AlwayOpen;
  float rotateSpeed = 30;  // degrees per second
  float changeDirectionDelay = 1;
  float maxAngle = 30;
  float closeEyeDelay = 2;
  std::vector<ROTATEORDER> rotateOrder;
  Handle<Animator> eyeAnim;  // bool "close"
  Handle<GameObject> searchLightObj;
  bool isRotateRight = true;
  Handle<AudioSource> audio3DScr;
  AudioClipRef soundLight;
  TemplateRef HurtEffect;
  TemplateRef DestroyEffect;
  float health = 50;
  float currentHealth = 0;  // runtime
  AudioClipRef hurtSound;
  AudioClipRef deadSound;
  // runtime
  Vec3 originalPos;
  int currentOrder = 0;
  bool isDead = false;
  bool isStop = false;
  float angle = 0;

  bool isClosed() const { return closed_; }

  void TakeDamage(float damage, Vec2 force, GameObject* instigator, Vec3 hitPoint) override;
  void IGameOver() override { isStop = true; }
  void IOnStopMovingOn() override;
  void IOnRespawn() override { isStop = false; }
  void IOnStopMovingOff() override { isStop = false; }

  void awake() override;
  void start() override;
  void update() override;

 private:
  Sequence ConstantSweep();
  Sequence BlinkingSweep();
  void setOpen(bool open);
  void lightVolume(bool on);
  void applyAngle() { transform().setLocalRotation(angle); }
  bool stepTowards(float target);  // true when the angle stands at target
  bool nextRight();
  bool closed_ = false;
};

}  // namespace fq
