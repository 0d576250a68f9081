#pragma once
// PassengerCarrier: the passenger pass of a moving solid (the three ray passes with the skin, the
// handled set, the before/after split) for movers other than PlatformController that carry and
// push raycast-moved bodies the same way: the falling spiked object.
//
// Promises as PlatformController's: each passenger moves at most once per frame; collision movers
// are looked up once and kept by handle (a destroyed passenger drops out); moved passengers'
// colliders are synced at once so later rays of the frame see them.
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "game/level_objects/platform_controller.h"

namespace fq {

class Controller2D;
class GameObject;
class PhysicsWorld;
class RaycastController;

struct PassengerCarrier {
  using PassengerMovement = PlatformController::PassengerMovement;

  std::vector<PassengerMovement> passengerMovement;
  std::vector<std::pair<Handle<GameObject>, Handle<Controller2D>>> passengerDictionary;

  // Rebuilds this frame's moves for `body` moving by `velocity`; true when any passenger was found.
  bool Calculate(const PhysicsWorld& pw, const RaycastController& body, Vec3 velocity, LayerMask mask);
  void Move(bool beforeMovePlatform);
  static void SyncColliders(GameObject& o);

 private:
  bool add(GameObject* o, Vec3 velocity, bool standing, bool before);
  Controller2D* mover(const Handle<GameObject>& o);
  std::vector<Handle<GameObject>> handled_;
};

}  // namespace fq
