#pragma once
// Full-screen overlays, drawn over the whole world (and under the UI), ranked among themselves by
// `order`:
// - ScreenFade: the screen covered by a colour; its alpha is the fade.
// - ScreenFlash: a colour flash that starts opaque and fades out over a duration (scaled time, or
//   real time so that it also fades while the game is paused).
// - DarkRoom: everything dark except a circle of light of `radius` world units around its object
//   (or a target object).
#include "engine/core/object.h"
#include "engine/render/render_system.h"

namespace fq {

class ScreenFade : public Renderer2D {
  FQ_COMPONENT(ScreenFade, Renderer2D)
 public:
  Color color = Color{0, 0, 0, 0};
  int order = 0;
  void setAlpha(float a) { color.a = clamp01(a); }
  float alpha() const { return color.a; }
  void collect(DrawList& list, RenderSystem& rs) override;
};

class ScreenFlash : public Renderer2D {
  FQ_COMPONENT(ScreenFlash, Renderer2D)
 public:
  Color color = Color::white();
  float duration = 0.3f;
  bool useRealTime = false;
  int order = 10;

  void flash() { flash(duration); }
  void flash(float seconds);
  float alpha() const { return alpha_; }

  void update() override;
  void collect(DrawList& list, RenderSystem& rs) override;

 private:
  float alpha_ = 0;
  float fadeTime_ = 0;
};

class DarkRoom : public Renderer2D {
  FQ_COMPONENT(DarkRoom, Renderer2D)
 public:
  float radius = 3;
  Color darkness = Color{0, 0, 0, 0.9f};
  Handle<GameObject> target;  // the light follows it; its own object when unset
  int order = 5;

  void collect(DrawList& list, RenderSystem& rs) override;
};

}  // namespace fq
