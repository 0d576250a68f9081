#pragma once
// What draws a frame: the SDL renderer backend (a window, or a software surface for headless
// pictures) or the null device for simulation-only runs. The frame is a world draw list seen
// through a camera, drawn into the device's target (the internal resolution), then a screen
// list drawn in output pixels on top (UI, crisp at window resolution).
//
// With `worldPixelsPerUnit` set (the density pictures were rasterised at), a device with an
// internal target draws the world at exactly that density, so every sprite is a plain 1:1 copy,
// and shows the camera's zoom in the one stretch of the target to the output. A zoomed camera
// would otherwise make every sprite a scaled copy, which the software renderer does slowly and,
// where a copy crosses the target's edge, through a temporary surface per copy.
#include "engine/core/math.h"
#include "engine/render/camera_view.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen_distortion.h"

namespace fq {

struct FrameDesc {
  CameraView camera;  // its pixel size is ignored: the device uses its target's
  Color clearColor = Color::black();
  const DrawList* world = nullptr;               // sorted world items
  const DrawList* screen = nullptr;              // sorted screen items, in output pixels
  float worldPixelsPerUnit = 0;                  // 0: the world is scaled to the target's height
  const ScreenDistortion* distortion = nullptr;  // drawn over the world, under the screen items
};

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  virtual void renderFrame(const FrameDesc& frame) = 0;
  // The pixels the world is drawn into (the internal resolution) ...
  virtual int targetWidth() const = 0;
  virtual int targetHeight() const = 0;
  // ... and the pixels shown (the window's drawable size).
  virtual int outputWidth() const = 0;
  virtual int outputHeight() const = 0;
};

}  // namespace fq
