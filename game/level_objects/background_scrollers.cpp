/*
 * Scrolls image layers by rewriting their texture offsets, and switches or recolours an overlay
 * sprite. Layers are looked up once at start and kept as handles; the later steps skip those that
 * were not found. BackGroundController works out its offset from the target's distance to its
 * starting point and WaterScrollingEffect from elapsed time, while Scroller adds to the offset
 * frame by frame. BlurBackgroundX shows its sprite in place of a background object and puts the
 * sprite's own sorting back when turned off.
 */
#include "game/level_objects/background_scrollers.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/render/image_layer_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/easing.h"

namespace fq {

FQ_REGISTER(BackGroundController) {
  b.field("Background", &BackGroundController::Background);
  b.field("Midground", &BackGroundController::Midground);
  b.field("Forceground", &BackGroundController::Forceground);
  b.field("speedBG", &BackGroundController::speedBG);
  b.field("speedMG", &BackGroundController::speedMG);
  b.field("speedFG", &BackGroundController::speedFG);
  b.field("target", &BackGroundController::target);
}
FQ_REGISTER(BackGroundControllerX) { b.field("timeBase", &BackGroundControllerX::timeBase); }
FQ_REGISTER(WaterScrollingEffect) { b.field("speed", &WaterScrollingEffect::speed); }
FQ_REGISTER(Scroller) {
  b.field("img", &Scroller::img);
  b.field("x", &Scroller::x);
  b.field("y", &Scroller::y);
}
FQ_REGISTER(BlurBackgroundX) {
  b.field("sprite", &BlurBackgroundX::sprite);
  b.field("frontSortingLayer", &BlurBackgroundX::frontSortingLayer);
  b.field("frontOrder", &BlurBackgroundX::frontOrder);
  b.field("backgroundName", &BlurBackgroundX::backgroundName);
  b.field("eventColor", &BlurBackgroundX::eventColor);
  b.field("turnOffOnRespawn", &BlurBackgroundX::turnOffOnRespawn);
  b.method("TurnOn", &BlurBackgroundX::TurnOn);
  b.method("TurnOff", &BlurBackgroundX::TurnOff);
  b.method("ChangeColor", &BlurBackgroundX::ChangeColorOver);
}

// The whole world is searched first, then the children of `near`; an object of that name without
// an image layer does not end the search. An empty name means no layer is wanted and returns null
// without a warning.
ImageLayerRenderer* findImageLayer(World& world, GameObject& near, const std::string& name, const char* who) {
  if (name.empty()) return nullptr;
  ImageLayerRenderer* r = nullptr;
  if (GameObject* o = world.find(name)) r = o->getComponent<ImageLayerRenderer>();
  if (!r)
    if (Transform* t = near.transform().find(name)) r = t->gameObject().getComponent<ImageLayerRenderer>();
  if (!r) log::warning("{} on \"{}\": no image layer \"{}\"", who, near.name(), name);
  return r;
}

namespace {

// The remainder of v by 1 with the sign of v, as the offsets are written.
float signedFraction(float v) { return std::isfinite(v) ? std::fmod(v, 1.0f) : 0; }

}  // namespace

// ---- BackGroundController ----

void BackGroundController::takeLayers(const char* who) {
  // The order of the names must match that of the speeds in step(), since the index is all that
  // pairs them.
  const std::string* names[3] = {&Background, &Midground, &Forceground};
  for (int i = 0; i < 3; ++i) layers_[i] = findImageLayer(world(), gameObject(), *names[i], who);
}

void BackGroundController::start() {
  if (!target.get())
    if (Camera* cam = Camera::main(world())) target = &cam->gameObject();
  // Movement is measured from here, so the layers start at offset 0 wherever the level places the
  // target.
  if (const GameObject* t = target.get()) startPosX = t->transform().position().x;
  takeLayers("BackGroundController");
}

void BackGroundController::step() {
  const GameObject* t = target.get();
  if (!t) return;
  // Uses the total distance and not a per-frame change, so no error builds up. A target 12.5 units
  // to the right at speed 0.1 gives 1.25 and an offset of 0.25; the same distance to the left
  // gives -0.25.
  const float dx = t->transform().position().x - startPosX;
  const float speeds[3] = {speedBG, speedMG, speedFG};
  for (int i = 0; i < 3; ++i)
    if (ImageLayerRenderer* r = layers_[i].get())
      r->setTextureOffset({signedFraction(dx * speeds[i]), r->textureOffset().y});
}

void BackGroundControllerX::start() {
  // Always the main camera, whatever was set.
  target = nullptr;
  // The base looks up the main camera only when `target` is empty, so the clearing above has to
  // come first.
  BackGroundController::start();
}

// `timeBase` decides which callback does the stepping. The offset depends on position alone, so
// the call rate changes its smoothness and not its value.
void BackGroundControllerX::update() {
  if (timeBase == Follow::Update) step();
}

void BackGroundControllerX::fixedUpdate() {
  if (timeBase == Follow::FixedUpdate) step();
}

// ---- WaterScrollingEffect ----

void WaterScrollingEffect::start() {
  water = getComponent<ImageLayerRenderer>();
  startTime_ = time().time;
  ImageLayerRenderer* r = water.get();
  if (!r) {
    log::warning("WaterScrollingEffect on \"{}\": no image layer to drift", gameObject().name());
    return;
  }
  // A layer with a region of its own keeps it; otherwise the box collider on the same object, if
  // there is one, supplies the size and offset.
  if (!r->layer().hasRegion())
    if (const BoxCollider2D* box = getComponent<BoxCollider2D>()) r->setRegion(box->size, box->offset);
}

void WaterScrollingEffect::update() {
  ImageLayerRenderer* r = water.get();
  if (!r) return;
  const double t = time().time - startTime_;
  // The whole turns are removed in double precision before narrowing to float, so the drift stays
  // smooth in a long session. Speed 0.3 after 12 seconds gives 3.6 and an offset of 0.6.
  r->setTextureOffset({signedFraction(static_cast<float>(std::fmod(speed * t, 1.0))), r->textureOffset().y});
}

// ---- Scroller ----

void Scroller::start() {
  layer_ = img.empty() ? getComponent<ImageLayerRenderer>() : findImageLayer(world(), gameObject(), img, "Scroller");
}

void Scroller::update() {
  ImageLayerRenderer* r = layer_.get();
  if (!r) return;
  const float dt = time().deltaTime;
  // `x` and `y` are offsets per second added to whatever is there, so the layer's initial offset
  // is kept.
  r->setTextureOffset(r->textureOffset() + Vec2{x * dt, y * dt});
}

// ---- BlurBackgroundX ----

void BlurBackgroundX::start() {
  // Has to come before TurnOff, which writes these saved values back to the sprite.
  if (const SpriteRenderer* s = sprite.get()) {
    backLayer_ = s->sortingLayer();
    backOrder_ = s->orderInLayer();
  }
  TurnOff();
  if (!backgroundName.empty()) backgroundObj = world().find(backgroundName);
  // TurnOff ran before the lookup by name, so the object found there still needs activating.
  if (GameObject* bg = backgroundObj.get()) bg->setActive(true);
}

void BlurBackgroundX::TurnOff() {
  on_ = false;
  if (SpriteRenderer* s = sprite.get()) {
    s->gameObject().setActive(false);
    s->setSortingLayer(backLayer_);
    s->setOrderInLayer(backOrder_);
  }
  if (GameObject* bg = backgroundObj.get()) bg->setActive(true);
}

void BlurBackgroundX::TurnOn(bool beforePlayer) {
  on_ = true;
  if (SpriteRenderer* s = sprite.get()) {
    s->gameObject().setActive(true);
    // Without `beforePlayer` the sorting is left as it is; only TurnOff restores the saved one.
    if (beforePlayer) {
      s->setSortingLayer(frontSortingLayer);
      s->setOrderInLayer(frontOrder);
    }
  }
  if (GameObject* bg = backgroundObj.get()) bg->setActive(false);
}

void BlurBackgroundX::ChangeColor(Color color, float speed) {
  log::info("ChangeColor");
  // A new fade takes over from where the running one has got to.
  if (fade_) stopSequence(fade_);
  // `speed` is passed on as the duration of the fade, so a larger value makes it slower.
  fade_ = startSequence(FadeColor(color, speed));
}

Sequence BlurBackgroundX::FadeColor(Color to, float duration) {
  SpriteRenderer* s = sprite.get();
  if (!s) co_return;
  const Color from = s->color;
  // A duration of 0 or less skips the loop and sets the final colour at once.
  if (duration > 0) {
    for (float t = 0; t < duration; t += time().deltaTime) {
      // Fetched again after every wait, because the sprite may have gone between frames; the fade
      // then simply ends.
      s = sprite.get();
      if (!s) co_return;
      const float h = smoothstep01(t / duration);
      // Each channel moves from its starting value by the share `h`: red from 0.2 to 1 with h =
      // 0.5 gives 0.6.
      s->color = {from.r + (to.r - from.r) * h, from.g + (to.g - from.g) * h, from.b + (to.b - from.b) * h,
                  from.a + (to.a - from.a) * h};
      co_await nextFrame();
    }
  }
  // The loop stops short of the full duration: with 1 second and steps of 0.3 it last draws at
  // 0.9. This line lands exactly on the target colour.
  if ((s = sprite.get())) s->color = to;
}

}  // namespace fq
