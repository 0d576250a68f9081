#pragma once
// StandFallingSpikedObject: a spiked block (or platform) that starts shaking when the hero stands
// on it or passes below it, falls straight down carrying and pushing raycast-moved bodies exactly
// like a moving platform, and shatters on the ground or a platform. It comes back when the hero
// respawns, and with AfterTime also delayRespawn seconds after it was set off (shaking included,
// so a short delay puts it back before it falls).
//
// Promises: the stop-moving freeze holds both the shake countdown and the fall; a return always
// rebuilds the 100-unit path from the start position and switches the object back on, so it falls
// again from where it hung; it shatters once, however many colliders it lands on.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/templates.h"
#include "game/core/game_types.h"
#include "game/level_objects/passenger_carrier.h"
#include "game/player/raycast_controller.h"

namespace fq {

enum class RespawnType { PlayerDead = 0, AfterTime = 1 };

class StandFallingSpikedObject : public RaycastController, public IListener {
  FQ_COMPONENT(StandFallingSpikedObject, RaycastController)
 public:
  using PassengerMovement = PassengerCarrier::PassengerMovement;

  RespawnType respawnType = RespawnType::PlayerDead;
  float delayRespawn = 1;
  LayerMask passengerMask;
  std::vector<Vec3> globalWaypoints;
  float speed = 1;
  bool cyclic = false;
  float waitTime = 0;
  float easeAmount = 0;
  bool isLoop = false;
  int fromWaypointIndex = 0;
  float percentBetweenWaypoints = 0;
  float nextMoveTime = 0;
  TemplateRef destroyFX;
  PassengerCarrier passengers;  // passengerMovement and passengerDictionary
  bool isMoving = false;
  float fallingDelay = 1;
  float detectPlayerDistanceX = 3;
  float detectPlayerDistanceY = 5;
  AudioClipRef soundFalling;
  AudioClipRef soundDestroy;
  Vec3 oriPos;
  bool isWorked = false;
  bool isStop = false;

  StandFallingSpikedObject() {
    horizontalRayCount = 4;
    verticalRayCount = 4;
  }

  void Work();
  void RespawnPos();
  Vec3 CalculatePlatformMovement();

  void start() override;
  void update() override;
  void IOnRespawn() override { RespawnPos(); }
  void IOnStopMovingOn() override { isStop = true; }
  void IOnStopMovingOff() override { isStop = false; }

 private:
  Sequence ShakeCo();
  void buildPath();
  void fall();
  bool shatterOn(const char* layer, Vec2 centre, float radius, Vec3 fxOffset);
};

}  // namespace fq
