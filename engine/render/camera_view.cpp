/*
 * Converts between world units and pixels with one scale for both axes, flipping y because screen
 * y grows downwards.
 */
#include "engine/render/camera_view.h"

namespace fq {

namespace {
constexpr float kMinOrthographicSize = 1e-4f;
}

float CameraView::pixelsPerUnit() const {
  // A NaN size fails this comparison too and becomes the minimum.
  float size = orthographicSize > kMinOrthographicSize ? orthographicSize : kMinOrthographicSize;
  return float(pixelHeight) / (2.0f * size);
}

Vec2 CameraView::worldToScreen(Vec2 world) const {
  float ppu = pixelsPerUnit();
  // With 640x360, size 5 and the camera at the origin, world (1, 1) lands on (356, 144).
  return {(world.x - position.x) * ppu + pixelWidth * 0.5f, (position.y - world.y) * ppu + pixelHeight * 0.5f};
}

Vec2 CameraView::screenToWorld(Vec2 screen) const {
  float ppu = pixelsPerUnit();
  return {(screen.x - pixelWidth * 0.5f) / ppu + position.x, position.y - (screen.y - pixelHeight * 0.5f) / ppu};
}

Rect CameraView::worldBounds() const {
  float ppu = pixelsPerUnit();
  float hw = pixelWidth * 0.5f / ppu, hh = pixelHeight * 0.5f / ppu;
  return {position.x - hw, position.y - hh, hw * 2, hh * 2};
}

}  // namespace fq
