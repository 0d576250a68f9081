#pragma once
// Ropes.
// - RopeCatcher is a zip line: a handle (`dot`) that carries the hero from `beginPos` toward
//   `targetPoint` at `movingHangingSpeed` once caught, then lets go; used up until a respawn.
// - RopeUI is the catch button: shown and pressable only while a line is in reach.
// - CheckRopePlayer is a rope point: the hero holds on where its trigger is touched.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/physics/layers.h"
#include "game/core/game_types.h"

namespace fq {

class LineRenderer;

class RopeCatcher final : public Component, public IListener {
  FQ_COMPONENT(RopeCatcher, Component)
 public:
  float radius = 7;
  LayerMask playerLayer;
  AudioClipRef hangingRopeSound;
  Handle<GameObject> dot;
  Handle<GameObject> end;
  Handle<GameObject> beginPos;
  Handle<GameObject> targetPoint;
  float movingHangingSpeed = 10;
  bool isInZone = false;
  bool isWorking = false;
  Handle<LineRenderer> lineRend;
  Vec3 dotOripos;
  float targetPercent = 0;
  Vec2 offsetBeginWithDot;
  bool isFinishTheDestination = false;

  void CatchTheRope();
  void Stop() { isWorking = false; }

  void IGameOver() override;
  void IOnRespawn() override;

  void start() override;
  void update() override;

 private:
  void drawLine();
};

class RopeUI final : public Component, public IRopeButton {
  FQ_COMPONENT(RopeUI, Component)
 public:
  static inline Handle<RopeUI> instance;
  Handle<RopeCatcher> CurrentRope;
  Handle<GameObject> button;

  void Click() override;
  void ExitRope();
  bool HasCurrentRope() const override { return CurrentRope.get() != nullptr; }

  void onEnable() override;
  void update() override;
};

class CheckRopePlayer final : public Component {
  FQ_COMPONENT(CheckRopePlayer, Component)
 public:
  void onTriggerEnter(Collider2D& other) override;
};

}  // namespace fq
