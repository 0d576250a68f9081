/*
 * Moves and zooms the camera once per frame after the hero has moved. update() only measures how
 * long the player has been idle; lateUpdate() does the rest in a fixed order: push the focus box
 * with the hero's collider, derive the look-ahead from the box's shift, set the zoom, then smooth
 * and clamp the position for that zoom. start() has to find a Camera first, since isFollowing
 * stays false without one and lateUpdate() then does nothing.
 */
#include "game/camera/camera_follow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/scene/runner.h"
#include "game/camera/camera_shake.h"
#include "game/core/easing.h"
#include "game/flow/game_manager.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(CameraFollow) {
  b.order(200);  // after the hero's late step
  b.field("Bounds", &CameraFollow::Bounds);
  b.field("verticalOffset", &CameraFollow::verticalOffset);
  b.field("lookAheadDstX", &CameraFollow::lookAheadDstX);
  b.field("lookSmoothTimeX", &CameraFollow::lookSmoothTimeX);
  b.field("verticalSmoothTime", &CameraFollow::verticalSmoothTime);
  b.field("focusAreaSize", &CameraFollow::focusAreaSize);
  b.field("allowZoomInZoomOut", &CameraFollow::allowZoomInZoomOut);
  b.field("timeDelay", &CameraFollow::timeDelay);
  b.field("speed", &CameraFollow::speed);
  b.field("minPercent", &CameraFollow::minPercent);
  b.field("zoomSpeed", &CameraFollow::zoomSpeed);
  b.field("idleEaseInTime", &CameraFollow::idleEaseInTime);
  b.field("idleEaseOutTime", &CameraFollow::idleEaseOutTime);
  b.field("followX", &CameraFollow::followX);
  b.field("followY", &CameraFollow::followY);
  b.method("ZoomIn", &CameraFollow::ZoomIn);
  b.method("ZoomOut", &CameraFollow::ZoomOut);
}

// Centres the box on the target sideways but stands it on the target's feet. A collider spanning x
// 0 to 1 and y 0 to 2 with size (3, 4) gives left -1, right 2, bottom 0, top 4.
CameraFollow::FocusArea::FocusArea(Rect b, Vec2 size) {
  left = b.center().x - size.x / 2;
  right = b.center().x + size.x / 2;
  bottom = b.min().y;
  top = b.min().y + size.y;
  velocity = {0, 0};
  centre = {(left + right) / 2, (top + bottom) / 2};
}

// Moves the box only by as much as the target sticks out, so motion inside it leaves the view's
// focus alone. If right is 2 and the target reaches 2.3, both sides shift by 0.3. `velocity` is
// that shift for this one call, not a speed per second.
void CameraFollow::FocusArea::Update(Rect b) {
  float shiftX = 0;
  if (b.min().x < left)
    shiftX = b.min().x - left;
  else if (b.max().x > right)
    shiftX = b.max().x - right;
  left += shiftX;
  right += shiftX;
  float shiftY = 0;
  if (b.min().y < bottom)
    shiftY = b.min().y - bottom;
  else if (b.max().y > top)
    shiftY = b.max().y - top;
  top += shiftY;
  bottom += shiftY;
  centre = {(left + right) / 2, (top + bottom) / 2};
  velocity = {shiftX, shiftY};
}

void CameraFollow::awake() {
  Instance = this;
  current = this;
}

void CameraFollow::start() {
  Instance = this;
  current = this;
  target = world().findObjectOfType<fq::Player>();
  if (target) focusArea = FocusArea(targetBounds(), focusAreaSize);
  camera = getComponent<fq::Camera>();
  // The limits are read once, so moving or resizing the box later doesn't change them.
  if (BoxCollider2D* b = Bounds.get()) {
    const Rect r = b->bounds();
    _min = r.min();
    _max = r.max();
  } else {
    log::error("Add the Bounds object (BoxCollider2D) to limit the camera (on \"{}\")", gameObject().name());
    // Limits of zero would pin the hero at x = 0 and kill it below y = 0: no limits instead.
    _min = {-kUnbounded, -kUnbounded};
    _max = {kUnbounded, kUnbounded};
  }
  if (!camera) {
    log::error("CameraFollow: no Camera on \"{}\"", gameObject().name());
    return;
  }
  isFollowing = true;
  maxSize = camera->orthographicSize;
  // With an authored size of 5 and minPercent 80, the idle size is 4.
  minSize = maxSize * (minPercent / 100);
  originalSize = maxSize;
  if (!followY) originalFollowY = transform().position().y;
}

// Without a collider this is a zero-sized rectangle at the hero's position, and without a hero an
// empty one.
Rect CameraFollow::targetBounds() const {
  fq::Player* p = target.get();
  if (!p) return {};
  if (BoxCollider2D* c = p->boxCollider()) return c->bounds();
  const Vec2 pos = p->transform().position2();
  return {pos.x, pos.y, 0, 0};
}

float CameraFollow::aspect() const {
  const fq::Camera* c = camera.get();
  if (!c) return 16.0f / 9.0f;
  const Rect r = c->visibleWorldRect();
  return r.h > 0 ? r.w / r.h : 16.0f / 9.0f;
}

float CameraFollow::CameraHalfWidth() const {
  const fq::Camera* c = camera.get();
  return c ? c->orthographicSize * aspect() : 0.0f;
}

void CameraFollow::ZoomIn(float value) {
  isZooming = true;
  ZoomSize = value;
}

void CameraFollow::ZoomOut() { isZooming = false; }

bool CameraFollow::anyInputHeld() const {
  InputSubsystem* sub = world().subsystem<InputSubsystem>();
  if (!sub) return false;
  const Input& in = sub->input;
  for (int k = 1; k < kKeyCount; ++k)
    if (in.held(static_cast<Key>(k))) return true;
  for (int b = 0; b < kGamepadButtonCount; ++b)
    if (in.held(static_cast<GamepadButton>(b))) return true;
  return !in.pointers().empty();
}

void CameraFollow::update() {
  GameManager* gm = GameManager::Instance.get();
  // Idle time stands still outside Playing; any held input or hero movement input sets it back to
  // zero.
  if (!gm || gm->State != GameState::Playing) return;
  timeCounting += time().deltaTime;
  const fq::Player* p = target.get();
  if (anyInputHeld() || (p && (p->input.x != 0 || p->input.y != 0))) timeCounting = 0;
}

float CameraFollow::idleZoomTarget(float dt) {
  const bool idle = timeCounting >= timeDelay && allowZoomInZoomOut;
  if (idle)
    idleZoom_ = std::min(1.0f, idleZoom_ + dt / idleEaseInTime);
  else
    idleZoom_ = idleEaseOutTime > 0 ? std::max(0.0f, idleZoom_ - dt / idleEaseOutTime) : 0.0f;
  const float eased = smoothstep01(idleZoom_);
  return maxSize + (minSize - maxSize) * eased;
}

void CameraFollow::lateUpdate() {
  if (!isFollowing) return;
  if (!target) {
    GameManager* gm = GameManager::Instance.get();
    fq::Player* p = gm ? gm->Player.get() : nullptr;
    if (!p) return;
    target = p;
    // A replacement hero elsewhere: the box starts on its feet instead of sweeping to it.
    focusArea = FocusArea(targetBounds(), focusAreaSize);
  }
  fq::Camera* cam = camera.get();
  if (!cam) return;
  const float dt = time().deltaTime;

  focusArea.Update(targetBounds());
  const Vec2 focus{focusArea.centre.x, focusArea.centre.y + verticalOffset};

  if (focusArea.velocity.x != 0) {
    lookAheadDirX = sign(focusArea.velocity.x);
    const Controller2D* ctl = target->controller.get();
    const float inputX = ctl ? ctl->playerInput.x : target->input.x;
    // Input along the box's motion asks for the full lead. Otherwise the target is set once to a
    // quarter of the remaining way: from 1 towards 3 it becomes 1.5. Without lookAheadStopped it
    // would be worked out again each frame and creep on to the full lead.
    if (inputX != 0 && sign(inputX) == lookAheadDirX) {
      lookAheadStopped = false;
      targetLookAheadX = lookAheadDirX * lookAheadDstX;
    } else if (!lookAheadStopped) {
      lookAheadStopped = true;
      targetLookAheadX = currentLookAheadX + (lookAheadDirX * lookAheadDstX - currentLookAheadX) / 4;
    }
  }

  // A requested zoom wins over the idle zoom until ZoomOut() is called.
  if (isZooming)
    cam->orthographicSize = lerp(cam->orthographicSize, ZoomSize, zoomSpeed * dt);
  else if (idleEaseInTime > 0)
    cam->orthographicSize = lerp(cam->orthographicSize, idleZoomTarget(dt), speed * dt * 3);
  else if (timeCounting >= timeDelay && allowZoomInZoomOut)
    cam->orthographicSize = lerp(cam->orthographicSize, minSize, speed * dt);
  else
    cam->orthographicSize = lerp(cam->orthographicSize, maxSize, speed * dt * 3);

  currentLookAheadX = smoothDamp(currentLookAheadX, targetLookAheadX, smoothLookVelocityX, lookSmoothTimeX, dt);

  // Read after the zoom step, so the clamps fit the size this frame will show.
  const float size = cam->orthographicSize;
  // Unlike std::clamp, this stays defined when the view is larger than the limits and lo exceeds
  // hi; the low side then wins. Limits 0 to 8 with size 5 give lo 5 and hi 3, so a y of 4 becomes
  // 5.
  auto clampLowFirst = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
  const Vec3 here = transform().position();
  float y = smoothDamp(here.y, focus.y, smoothVelocityY, verticalSmoothTime, dt);
  y = clampLowFirst(y, _min.y + size, _max.y - size);

  float x = here.x;
  if (followX) {
    const float half = size * aspect();
    x = clampLowFirst(focusArea.centre.x + currentLookAheadX, _min.x + half, _max.x - half);
  }
  if (!followY) {
    y = smoothDamp(here.y, originalFollowY, smoothVelocityY, verticalSmoothTime, dt);
    y = clampLowFirst(y, _min.y + size, _max.y - size);
  }
  transform().setPosition(Vec3{x, y, -10});
}

void CameraFollow::Shake() {
  if (CameraShake* shake = getComponent<CameraShake>()) shake->DoShake();
}

}  // namespace fq
