/*
 * Gathers displacement waves in a pending set and sums the latched set into screen offsets. Waves
 * added after latch() wait for the next call, and a latch with nothing pending ends the
 * distortion.
 */
#include "engine/render/screen_distortion.h"

#include <cmath>

namespace fq {

void ScreenDistortion::add(ScreenWave w) {
  if (pendingCount_ >= kMaxWaves) return;
  pending_[static_cast<size_t>(pendingCount_++)] = w;
}

void ScreenDistortion::latch() {
  current_ = pending_;
  count_ = pendingCount_;
  pendingCount_ = 0;
}

float ScreenDistortion::offsetX(float v) const {
  float sum = 0;
  for (int i = 0; i < count_; ++i) {
    const ScreenWave& w = current_[static_cast<size_t>(i)];
    const float phase = w.time * w.speed;
    // The second factor drifts against the first at 0.37 of its rate, so the pattern changes
    // shape.
    sum += w.size * 0.008f * std::sin(v * 23.0f + phase) * std::cos(v * 7.0f - phase * 0.37f);
  }
  return sum;
}

float ScreenDistortion::offsetY() const {
  float sum = 0;
  for (int i = 0; i < count_; ++i) {
    const ScreenWave& w = current_[static_cast<size_t>(i)];
    sum += w.size * 0.008f * std::sin(w.time * w.speed * 0.83f);
  }
  return sum;
}

}  // namespace fq
