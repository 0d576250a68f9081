#pragma once
// ScreenDistortion: full-screen displacement waves drawn as a post-pass over the world (the
// earthquake). Anything in the game adds a wave during a frame; the render subsystem latches the
// frame's waves when it builds the frame, and the device draws the world through their sum. A
// device that cannot (or a frame drawn without an internal target) shows the world unchanged.
//
// Promises: no allocation; more than kMaxWaves waves in one frame keep the first kMaxWaves; the
// displacement grows with each wave's size, oscillates with its speed and time, and is zero
// without waves.
#include <array>

namespace fq {

struct ScreenWave {
  float size = 1;  // amplitude: 0.008 of the screen per unit
  float speed = 15;
  float time = 0;  // the wave's running time, seconds
};

class ScreenDistortion {
 public:
  static constexpr int kMaxWaves = 8;

  // For the frame being built.
  void add(ScreenWave w);
  // Called as the frame is built: the waves added since become the ones drawn.
  void latch();

  bool active() const { return count_ > 0; }
  // Sideways offset, as a fraction of the width, of the row at v (0 top .. 1 bottom), and the
  // vertical one of the whole picture as a fraction of the height.
  float offsetX(float v) const;
  float offsetY() const;

 private:
  std::array<ScreenWave, kMaxWaves> pending_{}, current_{};
  int pendingCount_ = 0, count_ = 0;
};

}  // namespace fq
