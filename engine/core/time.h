#pragma once
// The world's clocks. Scaled game time stops at time scale 0 (update and lateUpdate still run,
// with deltaTime 0); real time always goes on. Inside fixedUpdate, deltaTime reads as the fixed step.
#include <cstdint>

namespace fq {

struct Time {
  double time = 0;          // scaled game time since the run began
  double unscaledTime = 0;  // real time since the run began (frame-paced, so replays repeat)
  double fixedTime = 0;     // scaled time of the last physics step
  double timeSinceSceneLoad = 0;
  float deltaTime = 0;  // scaled, this frame (the fixed step inside fixedUpdate)
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;
  int64_t frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace fq
