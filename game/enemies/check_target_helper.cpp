/*
 * Runs a physics query in the shape chosen by checkTargetType and returns the object it hit.
 * Circle and Box sit at an offset mirrored to the asked side, while the default casts a fan of
 * lines from the check point to a span detectDistance ahead.
 */
#include "game/enemies/check_target_helper.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"

namespace fq {

FQ_REGISTER(CheckTargetHelper) {
  b.field("checkTargetType", &CheckTargetHelper::checkTargetType);
  b.field("targetLayer", &CheckTargetHelper::targetLayer);
  b.field("checkPoint", &CheckTargetHelper::checkPoint);
  b.field("detectDistance", &CheckTargetHelper::detectDistance);
  b.field("width", &CheckTargetHelper::width);
  b.field("numberLineCheck", &CheckTargetHelper::numberLineCheck);
  b.field("radius", &CheckTargetHelper::radius);
  b.field("circleOffset", &CheckTargetHelper::circleOffset);
  b.field("size", &CheckTargetHelper::size);
  b.field("boxOffset", &CheckTargetHelper::boxOffset);
}

GameObject* CheckTargetHelper::CheckTarget(int direction) {
  dir = direction;
  if (!checkPoint) checkPoint = &gameObject();
  const PhysicsWorld* pw = PhysicsWorld::of(world());
  if (!pw) return nullptr;
  const PhysicsSpace& space = pw->space();
  const Transform& t = checkPoint->transform();
  const Vec2 origin = t.position2();
  const float sign = direction == 1 ? 1.0f : -1.0f;
  switch (checkTargetType) {
    case CheckTargetType::Box: {
      // The mirrored offset is written back, so the sign is dropped first: 2 becomes -2 for
      // direction -1 and 2 again for direction 1. As direction is multiplied in, it has to be 1 or
      // -1 here.
      boxOffset.x = std::fabs(boxOffset.x) * static_cast<float>(direction);
      const OverlapHit h = space.overlapBox(origin + boxOffset, size, 0, targetLayer);
      return h ? h.object : nullptr;
    }
    case CheckTargetType::Circle: {
      circleOffset.x = std::fabs(circleOffset.x) * static_cast<float>(direction);
      const OverlapHit h = space.overlapCircle(origin + circleOffset, radius, targetLayer);
      return h ? h.object : nullptr;
    }
    case CheckTargetType::LookAHead:
    default: {
      const Vec2 ahead{sign, 0};
      const Vec2 up = t.up();
      // The upper end of the span: ahead follows the world's x axis, while up follows the check
      // point's rotation.
      const Vec2 top = origin + ahead * detectDistance + up * (width * 0.5f);
      limitUp = Vec3{top.x, top.y, 0};
      // No lines asked for still means one look: the centre line, not a division by zero.
      if (numberLineCheck <= 0) {
        const RayHit h = space.linecast(origin, top - up * (width * 0.5f), targetLayer);
        return h ? h.object : nullptr;
      }
      GameObject* found = nullptr;
      for (int i = 0; i <= numberLineCheck; ++i) {
        // A count of 5 casts 6 lines, both ends included: with width 5 they end at 2.5, 1.5, 0.5,
        // -0.5, -1.5 and -2.5 along up.
        const Vec2 end = top - up * (width * static_cast<float>(i) / static_cast<float>(numberLineCheck));
        const RayHit h = space.linecast(origin, end, targetLayer);
        // The loop does not stop at a hit, so the last line to hit, nearest the lower end, decides
        // the result.
        if (h) found = h.object;
      }
      return found;
    }
  }
}

}  // namespace fq
