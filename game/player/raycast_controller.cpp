/*
 * Measures a box collider and lays out the points from which collision rays start. awake finds the
 * collider, start then works out the ray spacing from it, and UpdateRaycastOrigins places the four
 * corners. Both calculations take the bounds afresh and shrink them by skinWidth on each side, so
 * their results go stale once the collider moves or changes size, until they are called again.
 */
#include "game/player/raycast_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace fq {

FQ_REGISTER(RaycastController) {
  b.field("collisionMask", &RaycastController::collisionMask);
  b.field("collisionMaskHorizontal", &RaycastController::collisionMaskHorizontal);
  b.field("horizontalRayCount", &RaycastController::horizontalRayCount);
  b.field("verticalRayCount", &RaycastController::verticalRayCount);
  b.field("boxcollider", &RaycastController::boxcollider);
}

void RaycastController::awake() {
  if (!boxcollider) boxcollider = getComponent<BoxCollider2D>();
  collisionMaskHorizontal = collisionMask;
}

void RaycastController::start() { CalculateRaySpacing(); }

Rect RaycastController::colliderBounds() const {
  if (BoxCollider2D* box = boxcollider.get()) return box->bounds();
  Vec2 p = transform().position2();
  return {p.x, p.y, 0, 0};
}

void RaycastController::CalculateRaySpacing() {
  Rect b = colliderBounds();
  float w = std::max(0.0f, b.w - 2 * skinWidth);
  float h = std::max(0.0f, b.h - 2 * skinWidth);
  // At least two rays keeps the divisors below from reaching zero. For a box 1.03 high and 4 rays,
  // h is 1.0 and the spacing is 1.0 / 3, about 0.333.
  horizontalRayCount = std::max(horizontalRayCount, 2);
  verticalRayCount = std::max(verticalRayCount, 2);
  horizontalRaySpacing = h / static_cast<float>(horizontalRayCount - 1);
  verticalRaySpacing = w / static_cast<float>(verticalRayCount - 1);
}

void RaycastController::UpdateRaycastOrigins() {
  Rect b = colliderBounds();
  // A box thinner than two skins collapses to its centre line instead of turning inside out.
  float minX = b.x + skinWidth, maxX = b.x + b.w - skinWidth;
  float minY = b.y + skinWidth, maxY = b.y + b.h - skinWidth;
  // Example: with b.x 0 and a width of 0.02, minX is 0.015 and maxX 0.005, so both become 0.01.
  if (minX > maxX) minX = maxX = b.x + b.w * 0.5f;
  if (minY > maxY) minY = maxY = b.y + b.h * 0.5f;
  raycastOrigins.bottomLeft = {minX, minY};
  raycastOrigins.bottomRight = {maxX, minY};
  raycastOrigins.topLeft = {minX, maxY};
  raycastOrigins.topRight = {maxX, maxY};
}

PhysicsWorld* RaycastController::physics() const { return PhysicsWorld::of(world()); }

}  // namespace fq
