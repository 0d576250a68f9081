/*
 * DoShake saves the target's pose and loads the working intensity; lateUpdate then places the
 * target at a random offset around that pose each frame, lowers the intensity by one step and puts
 * the pose back once nothing is left. Shaking joins the two, and the saved pose means something
 * only while it is true. Repeats are timed calls of DoShake, which StopShake cancels.
 */
#include "game/camera/camera_shake.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/flow/sound_manager.h"

namespace fq {

FQ_REGISTER(CameraShake) {
  b.order(300);  // after the camera follower has placed the camera
  b.field("sound", &CameraShake::sound);
  b.field("shakeDecay", &CameraShake::shakeDecay);
  b.field("shakeIntensity", &CameraShake::shakeIntensity);
  b.field("wide", &CameraShake::wide);
  b.field("Target", &CameraShake::Target);
  b.field("timeShake", &CameraShake::timeShake);
  b.field("timeRate", &CameraShake::timeRate);
  b.field("auto", &CameraShake::autoShake);
  b.method("DoShake", &CameraShake::DoShake);
  b.method("DoShakeManually", &CameraShake::DoShakeManually);
  b.method("StopShake", &CameraShake::StopShake);
}

void CameraShake::awake() {
  if (!Target) Target = &gameObject();
  Shaking = false;
}

void CameraShake::start() {
  isWorking = true;
  if (autoShake) DoShakeManually();
}

void CameraShake::DoShakeManually() { DoShakeCustom(timeShake, timeRate); }

void CameraShake::DoShakeCustom(float _timeShake, float _timeRate) {
  // Cancelled first, so a second call replaces the running schedule instead of adding another.
  cancelInvoke(&CameraShake::DoShake);
  invokeRepeating(&CameraShake::DoShake, _timeShake, _timeRate);
}

void CameraShake::StopShake() {
  isWorking = false;
  cancelInvoke(&CameraShake::DoShake);
  // Outside a shake the saved pose is unset or outdated, and restoring it would move the target
  // there.
  if (Shaking) restore();
}

void CameraShake::DoShake() {
  SoundManager::PlaySfx(sound);
  isWorking = true;
  GameObject* t = Target.get();
  if (!t) return;
  if (!Shaking) {
    OriginalPos = t->transform().position();
    OriginalRot = t->transform().rotation();
  }
  Shaking = true;
  ShakeDecay = shakeDecay;
  ShakeIntensity = shakeIntensity;
}

void CameraShake::restore() {
  Shaking = false;
  ShakeIntensity = 0;
  if (GameObject* t = Target.get()) {
    t->transform().setPosition(OriginalPos);
    t->transform().setRotation(OriginalRot);
  }
}

void CameraShake::lateUpdate() {
  if (!Shaking) return;
  GameObject* t = Target.get();
  if (!t) {
    Shaking = false;
    return;
  }
  if (ShakeIntensity <= 0) {
    restore();
    return;
  }
  Random& rnd = world().random();
  // A random point inside the unit sphere; only x and y show in the plane.
  Vec3 p;
  do {
    p = Vec3{rnd.range(-1.0f, 1.0f), rnd.range(-1.0f, 1.0f), rnd.range(-1.0f, 1.0f)};
  } while (p.x * p.x + p.y * p.y + p.z * p.z > 1);
  t->transform().setPosition(OriginalPos + Vec3{p.x, p.y, 0} * ShakeIntensity);
  // The remembered rotation as a quaternion about z, each component nudged, normalised, and read
  // back as the angle about z.
  const float half = OriginalRot * kDeg2Rad * 0.5f;
  // A quaternion stores half the angle, hence the 0.5 above and the factor 2 when reading back.
  // With intensity 0.3 and wide 0.2 each component moves by at most 0.06.
  float q[4] = {0, 0, std::sin(half), std::cos(half)};
  float len = 0;
  for (float& c : q) {
    c += rnd.range(-ShakeIntensity, ShakeIntensity) * wide;
    len += c * c;
  }
  len = std::sqrt(len);
  if (len > 0) t->transform().setRotation(2 * std::atan2(q[2] / len, q[3] / len) * kRad2Deg);
  // The step is per frame, not per second: 0.3 with a decay of 0.02 lasts about 15 frames.
  ShakeIntensity -= ShakeDecay;
}

}  // namespace fq
