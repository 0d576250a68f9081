/*
 * Computes waypoint travel without state of its own: index, percentage and next start time belong
 * to the caller and change through references. After a step with segmentDone set, finishSegment()
 * has to run, or the percentage stays at 1 and the mover stays put.
 */
#include "game/level_objects/platform_path.h"

#include <algorithm>
#include <cmath>

namespace fq {

float platformEase(float x, float easeAmount) {
  // A negative strength would raise 0 to a negative power (inf / inf at the segment's ends).
  const float a = std::max(0.0f, easeAmount) + 1;
  x = std::clamp(x, 0.0f, 1.0f);
  // With easeAmount 1 the exponent is 2, so x = 0.25 gives 0.0625 / (0.0625 + 0.5625) = 0.1.
  const float p = std::pow(x, a);
  return p / (p + std::pow(1 - x, a));
}

PathStep advanceAlongPath(const std::vector<Vec3>& wps, int& fromIndex, float& percent, float dt, float speed,
                          float easeAmount) {
  PathStep step;
  const int n = static_cast<int>(wps.size());
  if (n < 2) return step;
  step.moved = true;
  // The remainder of a negative index is negative, hence the added n: with 4 points, -1 becomes 3
  // and 4 becomes 0.
  fromIndex = ((fromIndex % n) + n) % n;
  const int toIndex = (fromIndex + 1) % n;
  const Vec3 from = wps[static_cast<size_t>(fromIndex)];
  const Vec3 to = wps[static_cast<size_t>(toIndex)];
  const float distance = (to - from).length();
  // Two waypoints on one spot: 0 / 0 at time scale 0 would put NaN into the mover and its riders.
  if (distance < kPlatformSegmentEpsilon)
    percent = 1;
  else
    percent = std::clamp(percent + dt * speed / distance, 0.0f, 1.0f);
  const float t = std::clamp(platformEase(percent, easeAmount), 0.0f, 1.0f);
  step.segmentDone = percent >= 1;
  step.position = step.segmentDone ? to : from + (to - from) * t;
  return step;
}

bool finishSegment(std::vector<Vec3>& wps, int& fromIndex, float& percent, bool cyclic, double now, float waitTime,
                   float& nextMoveTime) {
  ++fromIndex;
  percent = 0;
  // With points A, B, C the end is reached when the index goes from 1 to 2. An open path becomes
  // C, B, A and restarts at 0; a cyclic one keeps 2 and next travels from C to A.
  const bool atEnd = fromIndex >= static_cast<int>(wps.size()) - 1;
  if (!cyclic && atEnd) {
    fromIndex = 0;
    std::reverse(wps.begin(), wps.end());
  }
  nextMoveTime = static_cast<float>(now) + waitTime;
  return atEnd;
}

void buildGlobalWaypoints(const std::vector<Vec3>& local, Vec3 origin, std::vector<Vec3>& out) {
  out.resize(local.size());
  for (size_t i = 0; i < local.size(); ++i) out[i] = local[i] + origin;
}

}  // namespace fq
