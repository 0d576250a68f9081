/*
 * Shakes the picture by attaching a short-lived effect component to the current camera's object.
 * EarthQuakeShake adds and fills one, its update() submits a screen wave each frame until its time
 * is up, and it then removes itself. Each call adds another, so several can run at once, while
 * StopEarthQuake ends just the first enabled one it finds.
 */
#include "game/camera/camera_play.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"

namespace fq {

FQ_REGISTER(CameraPlay_Shake) {
  b.field("Size", &CameraPlay_Shake::Size);
  b.field("Duration", &CameraPlay_Shake::Duration);
  b.field("Speed", &CameraPlay_Shake::Speed);
  b.method("ForceDestroy", &CameraPlay_Shake::ForceDestroy);
}

void CameraPlay_Shake::start() {
  Value = 0;
  Timer = 0;
}

void CameraPlay_Shake::update() {
  const float dt = time().deltaTime;
  TimeX += dt;
  if (TimeX > 100) TimeX = 0;
  // Timer counts the fraction of Duration used: 0.5 s of a 2 s quake adds 0.25. A Duration of zero
  // or less adds 2, which ends the quake on its first update.
  Timer += Duration > 0 ? dt / Duration : 2;
  if (Timer > 1) {
    ForceDestroy();
    return;
  }
  if (RenderSystem* rs = renderSystemOf(world())) rs->distortion.add(ScreenWave{Size, Speed, TimeX});
}

void CameraPlay_Shake::ForceDestroy() {
  // Disabled first so that Running() and the trace stop counting it at once, without depending on
  // when the destruction happens.
  setEnabled(false);
  world().destroy(this);
}

namespace {
Camera* currentCamera(World& w) {
  // The cached camera is used only if it still exists and belongs to this world; otherwise the
  // world's main camera replaces it, which may be null.
  if (Camera* c = CameraPlay::CurrentCamera.get(); c && &c->world() == &w) return c;
  CameraPlay::CurrentCamera = Camera::main(w);
  return CameraPlay::CurrentCamera.get();
}

// The trace shows how many earthquakes run at once, from the first one a level starts.
void addQuakeTrace(World& w) {
  w.addTraceField("quakes", [&w]() -> Json {
    int n = 0;
    if (Camera* cam = currentCamera(w))
      for (const auto& c : cam->gameObject().components())
        n += c && c->enabled() && c->type().isA(CameraPlay_Shake::staticType());
    return n;
  });
}
}  // namespace

CameraPlay_Shake* CameraPlay::EarthQuakeShake(World& w, float duration, float speed, float size) {
  Camera* cam = currentCamera(w);
  if (!cam) return nullptr;
  addQuakeTrace(w);
  auto& fx = cam->gameObject().addComponent<CameraPlay_Shake>();
  fx.Duration = duration;
  fx.Speed = speed;
  fx.Size = size;
  return &fx;
}

CameraPlay_Shake* CameraPlay::Running(World& w) {
  Camera* cam = currentCamera(w);
  if (!cam) return nullptr;
  for (const auto& c : cam->gameObject().components())
    if (c && c->enabled() && c->type().isA(CameraPlay_Shake::staticType()))
      return static_cast<CameraPlay_Shake*>(c.get());
  return nullptr;
}

void CameraPlay::StopEarthQuake(World& w) {
  if (CameraPlay_Shake* s = Running(w)) s->ForceDestroy();
}

}  // namespace fq
