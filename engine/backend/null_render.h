#pragma once
// A draw device that draws nothing, for headless simulation: replays, game-rule tests and
// benchmarks of logic. It still reports a target size, so world-to-screen conversions and UI
// layout behave as in a window of that size.
#include "engine/render/render_device.h"

namespace fq {

class NullRenderDevice final : public RenderDevice {
 public:
  explicit NullRenderDevice(int width = 640, int height = 360) : w_(width), h_(height) {}
  void renderFrame(const FrameDesc& frame) override;
  int targetWidth() const override { return w_; }
  int targetHeight() const override { return h_; }
  int outputWidth() const override { return w_; }
  int outputHeight() const override { return h_; }

  uint64_t framesRendered() const { return frames_; }
  size_t lastItemCount() const { return lastItems_; }

 private:
  int w_, h_;
  uint64_t frames_ = 0;
  size_t lastItems_ = 0;
};

}  // namespace fq
