/*
 * Works out which bodies a moving solid pushes or carries, then moves them. Calculate() casts rays
 * from the solid's edges and fills passengerMovement; Move() is meant to run twice, with true
 * before the solid moves and with false after it. The rays start from the body's stored
 * raycastOrigins, which are not refreshed here, so the caller must have them up to date.
 */
#include "game/level_objects/passenger_carrier.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "game/player/controller2d.h"

namespace fq {

namespace {
constexpr float kSkin = RaycastController::skinWidth;
}

// The first entry for an object wins, so several rays or passes hitting the same passenger do not
// add up their moves.
bool PassengerCarrier::add(GameObject* o, Vec3 velocity, bool standing, bool before) {
  Handle<GameObject> h(o);
  if (std::find(handled_.begin(), handled_.end(), h) != handled_.end()) return false;
  handled_.push_back(h);
  passengerMovement.emplace_back(h, velocity, standing, before);
  return true;
}

bool PassengerCarrier::Calculate(const PhysicsWorld& pw, const RaycastController& body, Vec3 v, LayerMask mask) {
  handled_.clear();
  passengerMovement.clear();
  bool any = false;
  const RaycastOrigins& o = body.raycastOrigins;
  const float dx = v.x >= 0 ? 1.0f : -1.0f;
  const float dy = v.y >= 0 ? 1.0f : -1.0f;
  auto hitOf = [&](Vec2 origin, Vec2 dir, float length) -> GameObject* {
    const RayHit hit = pw.raycast(origin, dir, length, mask);
    return hit && hit.distance != 0 ? hit.object : nullptr;
  };

  if (v.y != 0) {
    const float length = std::fabs(v.y) + kSkin;
    for (int i = 0; i < body.verticalRayCount; ++i) {
      const Vec2 origin = (dy == -1 ? o.bottomLeft : o.topLeft) + Vec2{body.verticalRaySpacing * float(i), 0};
      const RayHit hit = pw.raycast(origin, Vec2{0, dy}, length, mask);
      // A distance of 0 means the ray began inside a collider, which gives no usable gap.
      if (!hit || hit.distance == 0 || !hit.object) continue;
      const float pushX = dy == 1 ? v.x : 0;
      // The passenger is pushed only by what remains after the gap closes: moving up 0.5 with a
      // gap of 0.2 gives 0.3, moving down 0.5 gives -0.3. Sideways motion is added only upwards,
      // where the passenger stands on top.
      const float pushY = v.y - (hit.distance - kSkin) * dy;
      any |= add(hit.object, Vec3{pushX, pushY, 0}, dy == 1, true);
    }
  }
  if (v.x != 0) {
    const float length = std::fabs(v.x) + kSkin;
    for (int i = 0; i < body.horizontalRayCount; ++i) {
      const Vec2 origin = (dx == -1 ? o.bottomLeft : o.bottomRight) + Vec2{0, body.horizontalRaySpacing * float(i)};
      const RayHit hit = pw.raycast(origin, Vec2{dx, 0}, length, mask);
      if (!hit || hit.distance == 0 || !hit.object) continue;
      // Pushed bodies move before the solid, so that they clear its path.
      any |= add(hit.object, Vec3{v.x - (hit.distance - kSkin) * dx, -kSkin, 0}, false, true);
    }
  }
  // Riders on top of a solid that sinks or moves purely sideways; a rising one has found them in
  // the vertical pass. They move after the solid, which has to give way first.
  if (dy == -1 || (v.y == 0 && v.x != 0)) {
    for (int i = 0; i < body.verticalRayCount; ++i) {
      GameObject* rider = hitOf(o.topLeft + Vec2{body.verticalRaySpacing * float(i), 0}, Vec2::up(), kSkin * 2);
      if (rider) any |= add(rider, Vec3{v.x, v.y, 0}, true, false);
    }
  }
  return any;
}

Controller2D* PassengerCarrier::mover(const Handle<GameObject>& o) {
  for (auto& [key, m] : passengerDictionary)
    if (key == o) return m.get();
  // Dead entries are purged only when a new passenger is added, which keeps the list from growing
  // without end.
  std::erase_if(passengerDictionary, [](const auto& e) { return !e.first; });
  Handle<Controller2D> m(o ? o->getComponent<Controller2D>() : nullptr);
  // A passenger without a Controller2D is stored too, as a null handle, so the component search is
  // not repeated for it.
  passengerDictionary.emplace_back(o, m);
  return m.get();
}

void PassengerCarrier::SyncColliders(GameObject& o) {
  for (const auto& c : o.components())
    if (c && c->type().isA(Collider2D::staticType())) static_cast<Collider2D*>(c.get())->syncTransform();
}

void PassengerCarrier::Move(bool beforeMovePlatform) {
  for (const PassengerMovement& p : passengerMovement) {
    Controller2D* m = mover(p.transform);
    if (!m || p.moveBeforePlatform != beforeMovePlatform) continue;
    m->Move(p.velocity, p.standingOnPlatform);
    // Done inside the loop, so the next passenger's move already meets this one at its new place.
    SyncColliders(m->gameObject());
  }
}

}  // namespace fq
