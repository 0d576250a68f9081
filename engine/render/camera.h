#pragma once
// The orthographic camera component: the view follows its object's position; orthographicSize is
// half the visible height in world units; the aspect comes from the drawing target. Screen points
// are window pixels (top-left origin, y down), the space pointers arrive in.
#include "engine/core/component.h"
#include "engine/render/camera_view.h"

namespace fq {

class Camera final : public Component {
  FQ_COMPONENT(Camera, Component)
 public:
  float orthographicSize = 5;
  Color backgroundColor = Color::black();

  // The view at a given pixel size.
  CameraView view(int pixelWidth, int pixelHeight) const;
  // Conversions in the window's pixels (the output of the render device, 640x360 headless).
  Vec2 worldToScreenPoint(Vec2 world) const;
  Vec2 screenToWorldPoint(Vec2 screen) const;
  Rect visibleWorldRect() const;

  static Camera* main(const World& world);

  void onEnable() override;
  void onDisable() override;

 private:
  CameraView outputView() const;
};

}  // namespace fq
