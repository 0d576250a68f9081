/*
 * Swings an arm by turning its own transform a little each late step, measuring the resulting
 * angle from dot to end and reversing once a limit is passed. The target is placed last, so it
 * gets the arm's position after the turn.
 */
#include "game/level_objects/rotate_platform.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/line_renderer.h"

namespace fq {

FQ_REGISTER(RotatePlatform) {
  b.field("workingAngle", &RotatePlatform::workingAngle);
  b.field("speed", &RotatePlatform::speed);
  b.field("dot", &RotatePlatform::dot);
  b.field("end", &RotatePlatform::end);
  b.field("target", &RotatePlatform::target);
  b.field("offset", &RotatePlatform::offset);
  b.field("goRight", &RotatePlatform::goRight);
}

void RotatePlatform::start() {
  lineRend = getComponent<LineRenderer>();
  LineRenderer* line = lineRend.get();
  GameObject* e = end.get();
  if (!line || !e) return;
  if (line->positionCount() < 2) line->setPositionCount(2);
  line->setPosition(1, e->transform().localPosition());
}

float RotatePlatform::armAngle() const {
  const GameObject* d = dot.get();
  const GameObject* e = end.get();
  if (!d || !e) return offset;
  const Vec3 a = d->transform().position(), b = e->transform().position();
  // An end straight below dot measures -90 degrees, which the default offset of 90 turns into 0;
  // an end at (1, -1) from dot gives -45 + 90 = 45.
  return std::atan2(b.y - a.y, b.x - a.x) * 57.29578f + offset;
}

void RotatePlatform::lateUpdate() {
  if (isStop) return;
  const float step = speed * time().deltaTime;
  transform().rotate(goRight ? step : -step);
  float angle = armAngle();
  // atan2 wraps at the top; an arm measured past +180 reads as its equivalent below -180.
  if (angle > 180) angle -= 360;
  // Testing the direction along with the limit keeps an arm that overshot to 45.3 from flipping
  // again while it is still above 45.
  if (goRight && angle > workingAngle)
    goRight = false;
  else if (!goRight && angle < -workingAngle)
    goRight = true;
  if (GameObject* t = target.get(); t && end) t->transform().setPosition(end->transform().position());
}

void RotatePlatform::IOnStopMovingOn() {
  log::info("IOnStopMovingOn");
  isStop = true;
}

void RotatePlatform::IOnStopMovingOff() { isStop = false; }

}  // namespace fq
