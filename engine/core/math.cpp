/*
 * Moves values towards targets over time and handles values that wrap. The two smoothDamp versions
 * run the same spring, one on a number and one on a vector. The wrapping functions build on
 * repeat: pingPong and deltaAngle call it, and the angle helpers go through deltaAngle.
 */
#include "engine/core/math.h"

namespace fq {

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Approximates e^-x. For x >= 0 the result stays within 0..1, so a long frame damps the motion
  // instead of blowing it up.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  change = std::clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Never overshoot the target.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.0f;
  }
  return output;
}

Vec2 smoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vec2 change = current - target;
  Vec2 originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  float sq = change.sqrLength();
  // Limits the length of the vector rather than each axis, so its direction is kept.
  if (sq > maxChange * maxChange) change = change / std::sqrt(sq) * maxChange;
  target = current - change;
  Vec2 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * exp;
  Vec2 output = target + (change + temp) * exp;
  // A positive dot product means output lies beyond the target as seen from the start.
  if (dot(originalTo - current, output - originalTo) > 0) {
    output = originalTo;
    velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : Vec2{};
  }
  return output;
}

float repeat(float t, float length) {
  if (length <= 0) return 0;
  // floor makes negative input wrap upwards: t = -90 with length 360 gives -90 + 360 = 270. The
  // clamp catches rounding at the ends.
  return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float pingPong(float t, float length) {
  if (length <= 0) return 0;
  t = repeat(t, length * 2);
  // With length 2, t = 3 stays 3 in the 0..4 cycle and folds back to 2 - 1 = 1.
  return length - std::fabs(t - length);
}

float deltaAngle(float current, float target) {
  float d = repeat(target - current, 360.0f);
  // From 10 to 350 the wrapped difference is 340, which becomes -20, the shorter way round.
  // Exactly 180 stays positive.
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float moveTowardsAngle(float current, float target, float maxDelta) {
  float d = deltaAngle(current, target);
  if (-maxDelta < d && d < maxDelta) return target;
  // Aims at current + d instead of target, so the step goes the short way: from 350 towards 10 by
  // 5 gives 355.
  return moveTowards(current, current + d, maxDelta);
}

}  // namespace fq
