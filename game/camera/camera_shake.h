#pragma once
// CameraShake: jolts an object (its own by default) with decaying random offsets of position and
// rotation, once (DoShake) or repeatedly (auto, DoShakeManually, DoShakeCustom).
//
// Promises: the pose is captured when a shake begins and not while one runs, so a shake asked for
// mid-shake starts over from full intensity around the same pose; when a shake ends, is stopped or
// the object is deactivated, the target is put back on exactly that pose. Repeated shakes never
// drift or tilt it.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fq {

class CameraShake : public Component {
  FQ_COMPONENT(CameraShake, Component)
 public:
  AudioClipRef sound;
  bool Shaking = false;
  float shakeDecay = 0.02f;
  float shakeIntensity = 0.3f;
  float wide = 0.2f;
  float ShakeDecay = 0;
  float ShakeIntensity = 0;
  Vec3 OriginalPos;
  float OriginalRot = 0;  // degrees about the axis out of the screen
  Handle<GameObject> Target;
  bool isWorking = false;
  float timeShake = 1;
  float timeRate = 1;
  bool autoShake = false;  // "auto" in level data

  void DoShake();
  void DoShakeManually();
  void DoShakeCustom(float _timeShake, float _timeRate);
  void StopShake();

  void awake() override;
  void start() override;
  void lateUpdate() override;
  void onDisable() override { StopShake(); }

 private:
  void restore();
};

}  // namespace fq
