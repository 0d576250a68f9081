#pragma once
// CameraPlay: the earthquake. Each EarthQuakeShake call adds one CameraPlay_Shake effect to the
// current camera's object; effects stack (their distortions add up) and each removes itself after
// its own duration, or at once through ForceDestroy (a 999-second quake is held that way). The
// renderer draws the frame through the distortion of every live effect; where it cannot, the frame
// is shown unchanged.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fq {

class Camera;
class World;

class CameraPlay_Shake : public Component {
  FQ_COMPONENT(CameraPlay_Shake, Component)
 public:
  float TimeX = 1;
  float Value = 0;
  float Size = 1;
  float Duration = 1;
  float Timer = 0;
  float Speed = 15;

  void ForceDestroy();
  void start() override;
  void update() override;
};

class CameraPlay {
 public:
  static inline Handle<Camera> CurrentCamera;

  // Null when the world has no camera.
  static CameraPlay_Shake* EarthQuakeShake(World& w, float duration, float speed, float size);
  static CameraPlay_Shake* EarthQuakeShake(World& w, float duration, float speed) {
    return EarthQuakeShake(w, duration, speed, 2);
  }
  static CameraPlay_Shake* EarthQuakeShake(World& w, float duration) { return EarthQuakeShake(w, duration, 15, 2); }
  static CameraPlay_Shake* EarthQuakeShake(World& w) { return EarthQuakeShake(w, 1, 15, 2); }
  // The first running effect, or null.
  static CameraPlay_Shake* Running(World& w);
  // Removes the first running effect (what a door or a gate does before the scene moves on).
  static void StopEarthQuake(World& w);
};

}  // namespace fq
