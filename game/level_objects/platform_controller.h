#pragma once
// PlatformController: a solid platform that travels along its waypoints (or follows another
// object) and carries its passengers, every raycast-moved body it stands under or pushes. The
// passengers are moved through their own Controller2D so that they keep colliding while riding:
// riders of a rising platform and bodies it pushes are moved before the platform itself, riders of
// a platform that sinks or slides after it. Riders count as grounded for that frame.
//
// Promises: each passenger moves at most once per frame per platform; the collision mover of each
// passenger is looked up once and kept by handle, so a destroyed passenger (a hero replaced on
// respawn) drops out of the cache and never reaches a freed object; the platform's collider is
// synced into the physics space after it moves, so rays cast later in the same frame see it.
// No heap allocation per frame once the lists have grown.
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "game/core/game_types.h"
#include "game/level_objects/passenger_carrier.h"
#include "game/player/raycast_controller.h"

namespace fq {

class Controller2D;

// The passenger lists (passengerMovement, passengerDictionary) are the carrier's.
class PlatformController : public RaycastController, public IListener, public PassengerCarrier {
  FQ_COMPONENT(PlatformController, RaycastController)

 public:
  // Before the hero (100) in the late step: riders are carried first and then make their own
  // move against the platform where it now stands.
  static constexpr int kExecutionOrder = 50;

  using PassengerMovement = PassengerCarrier::PassengerMovement;

  bool autoStart = true;  // "auto" in level data
  bool moveWhenPlayer = false;
  LayerMask passengerMask;
  bool isStanding = false;
  std::vector<Vec3> localWaypoints;
  std::vector<Vec3> globalWaypoints;
  float speed = 0;
  bool cyclic = false;
  float waitTime = 0;
  float easeAmount = 0;  // below 0 counts as 0
  bool isLoop = true;
  AudioClipRef soundEndPoint;
  int fromWaypointIndex = 0;
  float percentBetweenWaypoints = 0;
  float nextMoveTime = 0;
  Handle<GameObject> followTarget;
  bool allowMoving = true;
  bool isFinishedWays = false;
  bool isPlaying = false;
  Vec2 _tempVelocity;
  Handle<AudioSource> ASource;
  bool isStop = false;

  void Play() { isPlaying = true; }
  float Ease(float x) const;
  Vec3 CalculatePlatformMovement();
  void CalculatePassengerMovement(Vec3 velocity);
  void MovePassengers(bool beforeMovePlatform);

  void start() override;
  void lateUpdate() override;

  void IOnStopMovingOn() override;
  void IOnStopMovingOff() override;
};

}  // namespace fq
