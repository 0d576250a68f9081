#pragma once
// Elevator: a platform object travelling between its stops, one stop up or down per request. The
// requests come from the elevator action button (through the ElevatorTrigger the hero stands in),
// from the two arrow objects by the stop (ElevatorTriggerButton, clicked or by key) or from scene
// events. Only movingObj moves; carrying the hero is up to what movingObj carries.
//
// ElevatorTrigger: the zone at a stop; while the hero is in range (checked every 0.1 s, a circle of
// `radius` or a box 1 wide and detectHigh high) and the elevator rests, its arrows are shown and it
// is the action button's current elevator.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/game_types.h"

namespace fq {

class Elevator : public Component, public IListener {
  FQ_COMPONENT(Elevator, Component)
 public:
  float speed = 5;
  Handle<GameObject> movingObj;
  std::vector<Handle<GameObject>> paths;
  int nextPoint = 0;
  bool isMoving = false;
  AudioClipRef clickSound;
  AudioClipRef movingSound;
  Handle<AudioSource> movingSoundSrc;

  void Up();
  void Down();
  void Play();
  void Stop();

  void start() override;
  void update() override;
  void IOnRespawn() override;

 private:
  void go(int stop);
};

class ElevatorTrigger : public Component, public IElevatorTrigger {
  FQ_COMPONENT(ElevatorTrigger, Component)
 public:
  // The hint-sign detection it shares with information signs.
  bool detectZone = false;
  float radius = 1;
  float detectHigh = 3;
  bool playerInArea = false;
  // Own fields.
  Handle<Elevator> elevator;
  Handle<GameObject> UpButton;
  Handle<GameObject> DownButton;

  void Up() override;
  void Down() override;
  bool ReadyToRide() const override {
    const Elevator* e = elevator.get();
    return playerInArea && e && !e->isMoving;
  }
  void start() override;
  void update() override;
  void onDisable() override;

 private:
  void check();
  Sequence CheckCo();
  IElevatorButton* button();
  Handle<IElevatorButton> button_;
};

class ElevatorTriggerButton : public Component {
  FQ_COMPONENT(ElevatorTriggerButton, Component)
 public:
  enum class Type { UP = 0, DOWN = 1 };
  Type buttonType = Type::UP;  // "type" in level data
  Handle<ElevatorTrigger> elevator;

  void update() override;
};

}  // namespace fq
