#pragma once
// The waypoint motion shared by PlatformController, SimplePathedMoving and SimplePathedMovingN:
// the easing curve, one frame of travel along the current segment and the turn at a segment's
// end. Each mover keeps its own fields (the level sets them per object) and decides itself what
// else happens at the last waypoint.
//
// Promises: never NaN. A path of fewer than two points does not move, a segment shorter than
// kPlatformSegmentEpsilon is finished at once (also with a frame time of 0), and an easing
// strength below 0 counts as 0.
#include <vector>

#include "engine/core/math.h"

namespace fq {

constexpr float kPlatformSegmentEpsilon = 1e-5f;

// x^a / (x^a + (1 - x)^a) with a = easeAmount + 1; x is clamped to 0..1.
float platformEase(float x, float easeAmount);

struct PathStep {
  Vec3 position;             // where the mover should stand after this frame
  bool segmentDone = false;  // the segment's end was reached this frame (the mover stands on it)
  bool moved = false;        // false: the path cannot move (fewer than two points)
};

// Steps 3-5 of a frame: wraps `fromWaypointIndex`, advances `percentBetweenWaypoints` by
// dt * speed over the segment's length and returns the eased position. On a finished segment the
// position is exactly the end point; the caller advances the index and resets the percentage.
PathStep advanceAlongPath(const std::vector<Vec3>& globalWaypoints, int& fromWaypointIndex,
                          float& percentBetweenWaypoints, float dt, float speed, float easeAmount);

// After a finished segment: the next one begins (at percentage 0) once `waitTime` has passed
// from `now`. Returns whether the mover stands on the last waypoint; a path that is not cyclic
// turns round there (index 0 of the reversed path).
bool finishSegment(std::vector<Vec3>& globalWaypoints, int& fromWaypointIndex, float& percentBetweenWaypoints,
                   bool cyclic, double now, float waitTime, float& nextMoveTime);

// The world positions of `local` placed at `origin`.
void buildGlobalWaypoints(const std::vector<Vec3>& local, Vec3 origin, std::vector<Vec3>& out);

}  // namespace fq
