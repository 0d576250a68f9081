#pragma once
// CameraFollow: drives the level's orthographic camera. It keeps a focus box around the hero's
// collider, leads the view in the direction the hero runs, smooths vertical motion, zooms in while
// the player is idle (and for zoom zones), and clamps the view to the limit rectangle taken from
// the `Bounds` box. That rectangle (`_min`, `_max`) is also the playfield the hero and the bosses
// are kept inside.
//
// Idle zoom: with `idleEaseInTime` left at 0 the view snaps towards its idle size with the plain
// per-frame lerp. Set (the shipped camera does), the idle zoom follows a smoothstep curve that
// takes `idleEaseInTime` seconds to close in and `idleEaseOutTime` to open out again, so a short
// stop never makes the view "breathe".
//
// Without a `Bounds` box the error is logged and the rectangle is unbounded (the hero is then free
// to move, and is never killed for falling below a limit of zero); the camera still follows.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/core/game_types.h"
#include "game/core/level_camera.h"

namespace fq {

class BoxCollider2D;
class Camera;
class Player;

class CameraFollow final : public LevelCamera, public IListener {
  FQ_COMPONENT(CameraFollow, LevelCamera)
 public:
  struct FocusArea {
    Vec2 centre;
    Vec2 velocity;
    float left = 0, right = 0, top = 0, bottom = 0;
    FocusArea() = default;
    FocusArea(Rect targetBounds, Vec2 size);
    void Update(Rect targetBounds);
  };

  static inline Handle<CameraFollow> Instance;
  Handle<BoxCollider2D> Bounds;
  float verticalOffset = 0;
  float lookAheadDstX = 0;
  float lookSmoothTimeX = 0;
  float verticalSmoothTime = 0;
  Vec2 focusAreaSize;
  bool allowZoomInZoomOut = false;
  float timeDelay = 3;
  float speed = 10;
  float minPercent = 80;
  float maxSize = 0;
  float minSize = 0;
  float timeCounting = 0;
  Vec2 _min;
  Vec2 _max;
  bool isFollowing = false;
  Handle<fq::Player> target;
  FocusArea focusArea;
  Handle<fq::Camera> camera;
  float currentLookAheadX = 0;
  float targetLookAheadX = 0;
  float lookAheadDirX = 0;
  float smoothLookVelocityX = 0;
  float smoothVelocityY = 0;
  bool lookAheadStopped = false;
  float zoomSpeed = 1;
  bool isZooming = false;
  float originalSize = 0;
  float ZoomSize = 0;
  bool followX = true;
  bool followY = true;
  float originalFollowY = 0;
  // Our own tuning fields (see above).
  float idleEaseInTime = 0;
  float idleEaseOutTime = 0.6f;

  // How far the idle zoom has gone, 0 (full view) to 1 (idle size), before its easing curve.
  float idleZoomProgress() const { return idleZoom_; }

  // Half the view's width in world units (orthographic size x width / height).
  float CameraHalfWidth() const;
  void ZoomIn(float value);
  void ZoomOut();

  Vec2 limitMin() const override { return _min; }
  Vec2 limitMax() const override { return _max; }
  void Shake() override;

  static constexpr float kUnbounded = 1e9f;

  void awake() override;
  void start() override;
  void update() override;
  void lateUpdate() override;

 private:
  Rect targetBounds() const;
  float aspect() const;
  bool anyInputHeld() const;
  float idleZoomTarget(float dt);
  float idleZoom_ = 0;
};

}  // namespace fq
