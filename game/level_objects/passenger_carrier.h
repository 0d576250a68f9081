#pragma once
// PassengerCarrier: the passenger pass of a moving solid (the three ray passes with the skin, the
// handled set, the before/after split) for the movers that carry and push raycast-moved bodies:
// PlatformController and the falling spiked object.
//
// Promises: each passenger moves at most once per frame; collision movers are looked up once and
// kept by handle (a destroyed passenger drops out); moved passengers' colliders are synced at once
// so later rays of the frame see them.
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/layers.h"

namespace fq {

class Controller2D;
class GameObject;
class PhysicsWorld;
class RaycastController;

struct PassengerCarrier {
  struct PassengerMovement {
    Handle<GameObject> transform;
    Vec3 velocity;
    bool standingOnPlatform = false;
    bool moveBeforePlatform = false;
    PassengerMovement() = default;
    PassengerMovement(Handle<GameObject> t, Vec3 v, bool standing, bool before)
        : transform(t), velocity(v), standingOnPlatform(standing), moveBeforePlatform(before) {}
  };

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
