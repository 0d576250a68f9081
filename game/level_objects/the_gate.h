#pragma once
// TheGate: slides open upward once the hero comes close, unless it is locked and the hero has no
// key; a locked gate uses the key up. A refused hero hears the locked sound once per approach.
//
// DoorSwitch: struck (or touched by a scene event) it plays its animation and runs its door (a
// PlatformController switched off until then), optionally under a held earthquake that ends when
// the door reaches its path's end, or after maxShakeTime at the latest. With needKey it opens only
// for the key, and uses it up; without, the hero's key is left alone.
//
// TriggerBoxKeyObstacle: a box the hero bumps from below to switch on a target object.
// TriggerObstacles: a zone that switches on a target when the hero enters, and can put it back on
// the hero's respawn.
// ShowHidePlatformer: a row of platforms shown two at a time (the current and the previous one),
// advancing one per showTime.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "game/core/game_types.h"

namespace fq {

class Animator;
class PlatformController;

class TheGate : public Component {
  FQ_COMPONENT(TheGate, Component)
 public:
  Handle<GameObject> gate;
  float speed = 2;
  float moveY = 3;
  float checkingRadius = 0.2f;
  bool isLocked = false;
  Handle<GameObject> buttonTrigger;
  AudioClipRef soundOpen;
  AudioClipRef soundLocked;
  AudioClipRef soundUnlock;
  bool isOpening = false;
  Vec3 oriGatePos;
  TemplateRef openFX;

  bool OpenGate();
  void awake() override;
  void start() override;
  void onEnable() override;

 private:
  Sequence CheckCo();
  bool heroNear() const;
  void showHint(bool on);
};

class DoorSwitch : public Component, public ICanTakeDamage {
  FQ_COMPONENT(DoorSwitch, Component)
 public:
  Handle<PlatformController> Door;
  AudioClipRef doorSound;
  AudioClipRef switchSound;
  bool useCameraShake = false;
  bool needKey = false;
  float maxShakeTime = 10;
  bool isDetectPlayer = false;
  Handle<Animator> anim;
  bool isOpen = false;
  bool isWoring = false;

  void Work();
  void start() override;
  void TakeDamage(float damage, Vec2 force, GameObject* instigator, Vec3 hitPoint) override;

 private:
  Sequence OpenCo();
};

class TriggerBoxKeyObstacle : public Component {
  FQ_COMPONENT(TriggerBoxKeyObstacle, Component)
 public:
  static constexpr int kExecutionOrder = 110;  // after the hero's move
  Handle<GameObject> boxKey;
  AudioClipRef sound;
  float rotatePercent = 0;  // not read
  Handle<GameObject> target;
  std::vector<Handle<Component>> listMono;
  bool disableTargetOnStart = true;
  bool isWorked = false;

  void start() override;
  void lateUpdate() override;

 private:
  bool bumped() const;
  Sequence WorkCo();
};

class TriggerObstacles : public Component, public IListener {
  FQ_COMPONENT(TriggerObstacles, Component)
 public:
  Handle<GameObject> target;
  bool disableTargetOnStart = true;
  bool resetWhenPlayerDead = false;
  bool resetToOriginalPostion = false;
  bool resetRotation = false;
  std::vector<Handle<Component>> listMono;
  bool isWorked = false;
  Vec3 originalPos;
  float originalRot = 0;

  void Init();
  void awake() override;
  void onTriggerEnter(Collider2D& other) override;
  void IOnRespawn() override;
};

class ShowHidePlatformer : public Component, public IListener {
  FQ_COMPONENT(ShowHidePlatformer, Component)
 public:
  AudioClipRef sound;
  std::vector<Handle<GameObject>> platformers;
  std::vector<Handle<GameObject>> platformAvailable;
  float showTime = 1;
  float timer = 0;
  int current = 0;
  Handle<AudioSource> ASource;
  bool isStop = false;

  void ShowPlatformer(int i);
  void start() override;
  void update() override;
  void IOnStopMovingOn() override { isStop = true; }
  void IOnStopMovingOff() override { isStop = false; }
};

}  // namespace fq
