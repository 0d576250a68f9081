/*
 * Three overlays that each add one full-screen item per collect, or none at zero alpha, ranked by
 * their own order and draw sequence rather than by sortKey. ScreenFlash alone keeps state between
 * frames: flash sets the opacity, update lowers it and collect multiplies it into the colour's
 * alpha.
 */
#include "engine/render/overlays.h"

#include "engine/core/game_object.h"

namespace fq {

FQ_REGISTER(ScreenFade) {
  b.field("color", &ScreenFade::color);
  b.field("order", &ScreenFade::order);
}

FQ_REGISTER(ScreenFlash) {
  b.field("color", &ScreenFlash::color);
  b.field("duration", &ScreenFlash::duration);
  b.field("useRealTime", &ScreenFlash::useRealTime);
  b.field("order", &ScreenFlash::order);
  b.method("Flash", static_cast<void (ScreenFlash::*)()>(&ScreenFlash::flash));
}

FQ_REGISTER(DarkRoom) {
  b.field("radius", &DarkRoom::radius);
  b.field("darkness", &DarkRoom::darkness);
  b.field("target", &DarkRoom::target);
  b.field("order", &DarkRoom::order);
}

void ScreenFade::collect(DrawList& list, RenderSystem&) {
  if (color.a > 0) list.addFill(color, order, drawSequence());
}

void ScreenFlash::flash(float seconds) {
  alpha_ = 1;
  fadeTime_ = seconds;
  // A zero, negative or NaN duration gives no flash and cuts off one still fading.
  if (!(seconds > 0)) alpha_ = 0;
}

void ScreenFlash::update() {
  if (alpha_ <= 0) return;
  float dt = useRealTime ? time().unscaledDeltaTime : time().deltaTime;
  // Linear fade: with fadeTime_ 0.3 and dt 0.03, alpha_ drops by 0.1 per update; max stops it at
  // zero after a long frame.
  alpha_ = fadeTime_ > 0 ? std::max(0.0f, alpha_ - dt / fadeTime_) : 0;
}

void ScreenFlash::collect(DrawList& list, RenderSystem&) {
  if (alpha_ <= 0) return;
  Color c = color;
  c.a *= alpha_;
  list.addFill(c, order, drawSequence());
}

void DarkRoom::collect(DrawList& list, RenderSystem&) {
  if (darkness.a <= 0) return;
  GameObject* t = target.get();
  Vec2 center = (t ? *t : gameObject()).transform().position2();
  list.addDarkRoom(center, radius, darkness, order, drawSequence());
}

}  // namespace fq
