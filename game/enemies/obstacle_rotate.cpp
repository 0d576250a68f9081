#include "game/enemies/obstacle_rotate.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace fq {

FQ_REGISTER(ObstacleRotate) {
  b.field("speed", &ObstacleRotate::speed);
  b.field("maxAngle", &ObstacleRotate::maxAngle);
}

float ObstacleRotate::SwingAngle(float startZ, float speed, float maxAngle, double t) {
  const float length = 2 * maxAngle;
  if (!(length > 0)) return startZ;  // a ping-pong over nothing is NaN
  // Folded in double first: game time grows without end and a float loses the phase.
  const double span = 2.0 * length;
  const double folded = std::fmod(double(speed) * t, span);
  const float p = pingPong(float(folded < 0 ? folded + span : folded), length);
  return startZ + p - maxAngle;
}

void ObstacleRotate::awake() {
  float z = std::fmod(transform().rotation(), 360.0f);
  if (z < 0) z += 360;
  if (transform().up().y <= 0) z -= 360;
  startZ = z;
}

void ObstacleRotate::update() {
  if (isStop) return;
  transform().setRotation(SwingAngle(startZ, speed, maxAngle, time().time));
}

void ObstacleRotate::IOnStopMovingOn() {
  log::info("IOnStopMovingOn");
  isStop = true;
}

}  // namespace fq
