/*
 * Builds a CameraView from the camera object's position and size, and sends each conversion
 * through that value. Window-pixel conversions share outputView(), which takes the pixel size from
 * the render system. Enabling or disabling a camera registers or unregisters it there; main() asks
 * the render system when there is one and searches the world otherwise.
 */
#include "engine/render/camera.h"

#include "engine/core/game_object.h"
#include "engine/render/render_system.h"

namespace fq {

FQ_REGISTER(Camera) {
  b.field("orthographicSize", &Camera::orthographicSize);
  b.field("backgroundColor", &Camera::backgroundColor);
}

CameraView Camera::view(int pixelWidth, int pixelHeight) const {
  CameraView v;
  v.position = gameObject().transform().position2();
  v.orthographicSize = orthographicSize;
  v.pixelWidth = pixelWidth;
  v.pixelHeight = pixelHeight;
  return v;
}

CameraView Camera::outputView() const {
  RenderSystem* rs = renderSystemOf(world());
  // Without a render system, the default orthographicSize of 5 gives 360 / 10 = 36 pixels per
  // unit.
  return rs ? view(rs->outputWidth(), rs->outputHeight()) : view(640, 360);
}

Vec2 Camera::worldToScreenPoint(Vec2 p) const { return outputView().worldToScreen(p); }
Vec2 Camera::screenToWorldPoint(Vec2 p) const { return outputView().screenToWorld(p); }
Rect Camera::visibleWorldRect() const { return outputView().worldBounds(); }

Camera* Camera::main(const World& world) {
  if (RenderSystem* rs = renderSystemOf(world)) return rs->mainCamera();
  // Without drawing there is no registry: a search, which headless game code does every frame,
  // so it walks the objects in place instead of listing them.
  Camera* first = nullptr;
  Camera* tagged = nullptr;
  world.forEachObjectOfType<Camera>([&](Camera* c) {
    if (!c->enabled()) return true;
    if (c->gameObject().compareTag("MainCamera")) {
      tagged = c;
      return false;
    }
    // Kept only as a fallback: the walk goes on, since a tagged camera may still follow.
    if (!first) first = c;
    return true;
  });
  return tagged ? tagged : first;
}

void Camera::onEnable() {
  if (RenderSystem* rs = renderSystemOf(world())) rs->registerCamera(*this);
}

void Camera::onDisable() {
  if (RenderSystem* rs = renderSystemOf(world())) rs->unregisterCamera(*this);
}

}  // namespace fq
