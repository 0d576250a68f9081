#pragma once
// RaycastController: the base of the collision mover. It owns the body's box collider, the two
// layer masks the mover resolves against and the ray layout: the corners of the box shrunk by the
// skin width, and the spacing of the sideways and vertical rays. Both are recomputed from the
// collider's current bounds before every move, so a box that changes size (the slide halves it)
// needs no further call.
#include <string>

#include "engine/core/component.h"
#include "engine/physics/colliders.h"
#include "engine/physics/layers.h"

namespace fq {

struct RaycastOrigins {
  Vec2 topLeft, topRight;
  Vec2 bottomLeft, bottomRight;
};

class RaycastController : public Component {
  FQ_COMPONENT(RaycastController, Component)

 public:
  // All rays start this far inside the box; hit distances are reduced by it.
  static constexpr float skinWidth = 0.015f;

  LayerMask collisionMask;            // blocks vertical motion and the slope probes
  LayerMask collisionMaskHorizontal;  // blocks sideways motion; copied from collisionMask in awake
  int horizontalRayCount = 4;
  int verticalRayCount = 4;
  float horizontalRaySpacing = 0;
  float verticalRaySpacing = 0;
  Handle<BoxCollider2D> boxcollider;  // the object's own box when not set
  RaycastOrigins raycastOrigins;

  void awake() override;
  void start() override;

  // Ray counts below 2 are raised to 2 (and keep the raised value).
  void CalculateRaySpacing();
  void UpdateRaycastOrigins();
  // The collider's world bounds (zero-sized at the object's position without a collider).
  Rect colliderBounds() const;

 protected:
  PhysicsWorld* physics() const;
};

}  // namespace fq
