#pragma once
// The orthographic view of the world: where the camera is, how much of the world it shows, and the
// conversions between world units (y up) and pixels (origin top-left, y down) of a given target.
// A view is a plain value; the same view converts for the internal target and for the window by
// asking with the pixel size of either (they share an aspect ratio).
#include "engine/core/math.h"

namespace fq {

struct CameraView {
  Vec2 position;
  float orthographicSize = 5;  // half the visible height, in world units
  int pixelWidth = 640;
  int pixelHeight = 360;

  float aspect() const { return pixelHeight > 0 ? float(pixelWidth) / float(pixelHeight) : 1.0f; }
  float halfHeight() const { return orthographicSize; }
  float halfWidth() const { return orthographicSize * aspect(); }
  // Pixels per world unit on this target. A non-positive size would divide by zero: it is treated
  // as a tiny view rather than producing infinities.
  float pixelsPerUnit() const;

  Vec2 worldToScreen(Vec2 world) const;
  Vec2 screenToWorld(Vec2 screen) const;
  // The world rectangle the view covers.
  Rect worldBounds() const;

  CameraView withPixelSize(int w, int h) const {
    CameraView v = *this;
    v.pixelWidth = w;
    v.pixelHeight = h;
    return v;
  }
};

}  // namespace fq
