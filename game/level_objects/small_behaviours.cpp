/*
 * Gives objects simple motion, animation and lifetime without any shared state: each behaviour
 * acts on its own object and reads the hero or the main camera afresh when it needs one. The
 * spinners and followers set the transform directly in their updates. The timed ones run on a
 * sequence, a repeating call or a clock of their own. Where the hero, camera or renderer is
 * absent, the step is skipped.
 */
#include "game/level_objects/small_behaviours.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/overlays.h"
#include "engine/render/sprite_renderer.h"
#include "game/level_objects/kit_common.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(AutoDestroy) {
  b.field("time", &AutoDestroy::lifeTime);
  b.field("onlyDisactivity", &AutoDestroy::onlyDisactivity);
}
FQ_REGISTER(AutoRotate) { b.field("speed", &AutoRotate::speed); }
FQ_REGISTER(Rotate) {
  b.field("rotateType", &Rotate::rotateType);
  b.field("speed", &Rotate::speed);
}
FQ_REGISTER(RotateAround) {
  b.field("rotateType", &RotateAround::rotateType);
  b.field("speed", &RotateAround::speed);
}
FQ_REGISTER(FollowTarget) { b.field("followTarget", &FollowTarget::followTarget); }
FQ_REGISTER(FollowPlayerOffset) { b.field("speed", &FollowPlayerOffset::speed); }
FQ_REGISTER(SimpleAnimation) {
  b.field("ownerSpriteRenderer", &SimpleAnimation::ownerSpriteRenderer);
  b.field("ratePerSprite", &SimpleAnimation::ratePerSprite);
  b.field("spriters", &SimpleAnimation::spriters);
  b.method("ChangeSprite", &SimpleAnimation::ChangeSprite);
}
FQ_REGISTER(DrawLineHelper) {
  b.field("Paths", &DrawLineHelper::Paths);
  b.field("objectLocalWaypoints", &DrawLineHelper::objectLocalWaypoints);
  b.field("localWaypoints", &DrawLineHelper::localWaypoints);
  b.field("drawLine", &DrawLineHelper::drawLine);
  b.field("lineWidth", &DrawLineHelper::lineWidth);
  b.field("updateOnPlay", &DrawLineHelper::updateOnPlay);
}
FQ_REGISTER(CameraFadeInEffect) {
  b.field("color", &CameraFadeInEffect::color);
  b.field("time", &CameraFadeInEffect::fadeTime);
}

Sequence AutoDestroy::Run() {
  co_await seconds(lifeTime);
  if (onlyDisactivity)
    gameObject().setActive(false);
  else
    world().destroy(&gameObject(), lifeTime);
}

void AutoRotate::update() { transform().rotate(speed * time().deltaTime); }

// The sign of speed is dropped, so the direction comes from rotateType alone: a speed of -0.5 with
// Clk still turns clockwise. The turn is not scaled by the frame time: 0.5 gives 30 degrees a
// second at 60 frames a second and 15 at 30.
void Rotate::update() {
  const float s = std::fabs(speed);
  transform().rotate(rotateType == Type::CClk ? s : -s);
}

// Same turn per frame as Rotate, but held while isStop is set.
void RotateAround::update() {
  if (isStop) return;
  const float s = std::fabs(speed);
  transform().rotate(rotateType == Type::CClk ? s : -s);
}

void RotateAround::IOnStopMovingOn() {
  log::info("IOnStopMovingOn");
  isStop = true;
}

void FollowTarget::update() {
  if (followTarget == Type::Player) {
    // The hero's z is copied as well. Without a hero the object stays where it is and does not
    // fall back to the camera.
    if (const Player* p = kit::hero()) transform().setPosition(p->transform().position());
  } else if (const Camera* cam = Camera::main(world())) {
    const Vec2 c = cam->transform().position2();
    // z is fixed at 0 so that the object does not take on the camera's own depth.
    transform().setPosition(Vec3{c.x, c.y, 0});
  }
}

void FollowPlayerOffset::start() {
  // Both starting positions are taken together, because lateUpdate measures the camera's travel
  // from one and applies it to the other.
  originalThis = transform().position();
  if (const Camera* cam = Camera::main(world())) originalCamera = cam->transform().position();
}

void FollowPlayerOffset::lateUpdate() {
  const Camera* cam = Camera::main(world());
  if (!cam) return;
  newPos = cam->transform().position() - originalCamera;
  // With speed 50, k is 0.5, so a camera that has moved 10 units right puts the object 5 units
  // right of its start. Working from the starting positions, not the last frame's, keeps errors
  // from adding up.
  const float k = speed * 0.01f;
  transform().setPosition(Vec3{originalThis.x + newPos.x * k, originalThis.y + newPos.y * k, transform().position().z});
}

void SimpleAnimation::start() {
  if (!ownerSpriteRenderer) ownerSpriteRenderer = getComponent<SpriteRenderer>();
  // Nothing to show, or a zero period that would repeat every frame for ever.
  if (spriters.empty() || !(ratePerSprite > 0)) {
    log::warning("SimpleAnimation on \"{}\": {}", gameObject().name(),
                 spriters.empty() ? "no sprites" : "a rate of 0 or less");
    return;
  }
  // The random first delay of up to 0.1 seconds keeps copies started together from changing
  // sprites in step.
  invokeRepeating(&SimpleAnimation::ChangeSprite, world().random().range(0.0f, 0.1f), ratePerSprite);
}

void SimpleAnimation::ChangeSprite() {
  if (spriters.empty()) return;
  // currentPos is public and the list can change, so it is brought into range before it is used as
  // an index.
  currentPos = std::clamp(currentPos, 0, static_cast<int>(spriters.size()) - 1);
  if (SpriteRenderer* r = ownerSpriteRenderer.get()) r->setSprite(spriters[static_cast<size_t>(currentPos)]);
  currentPos = (currentPos + 1) % static_cast<int>(spriters.size());
}

void DrawLineHelper::start() {
  if (const GameObject* p = Paths.get()) {
    // Active children of Paths replace the markers from the level data; the points are replaced
    // too, but only if there are at least two markers.
    objectLocalWaypoints.clear();
    for (const Transform* c : p->transform().children())
      if (c->gameObject().activeSelf()) objectLocalWaypoints.emplace_back(&c->gameObject());
    if (objectLocalWaypoints.size() >= 2) {
      localWaypoints.clear();
      for (auto& h : objectLocalWaypoints) localWaypoints.push_back(h->transform().localPosition());
    }
  }
  globalWaypoints.clear();
  for (const Vec3& l : localWaypoints) globalWaypoints.push_back(l + transform().position());
  lineRen = getComponent<LineRenderer>();
  // Without updateOnPlay the component is needed no further and removes itself, leaving the object
  // and its LineRenderer.
  if (!updateOnPlay) world().destroy(this);
}

void DrawLineHelper::update() {
  LineRenderer* line = lineRen.get();
  if (!line) return;
  // Marker positions are read again each frame, so the line follows moving markers and leaves out
  // inactive or destroyed ones.
  if (objectLocalWaypoints.size() >= 2) {
    localWaypoints.clear();
    for (auto& h : objectLocalWaypoints)
      if (const GameObject* o = h.get(); o && o->activeInHierarchy())
        localWaypoints.push_back(o->transform().position());
  }
  if (localWaypoints.size() < 2) {
    line->setPositionCount(0);
    return;
  }
  // The count is set first because the loop below writes straight into points by index.
  line->setPositionCount(static_cast<int>(localWaypoints.size()));
  for (size_t i = 0; i < localWaypoints.size(); ++i) line->points[i] = localWaypoints[i] - Vec3{0, 0, 0.1f};
}

void CameraFadeInEffect::start() {
  currentTime = 0;
  colorLerp = color;
  ScreenFade& f = gameObject().addComponent<ScreenFade>();
  f.color = color;
  f.order = 20;
  cover_ = &f;
}

void CameraFadeInEffect::update() {
  currentTime += time().deltaTime;
  // With a fadeTime of 2, k is 0.25 after half a second and the cover keeps 0.75 of its colour and
  // alpha. The test on fadeTime avoids a division by zero.
  const float k = fadeTime > 0 ? std::clamp(currentTime / fadeTime, 0.0f, 1.0f) : 1.0f;
  colorLerp = Color{color.r * (1 - k), color.g * (1 - k), color.b * (1 - k), color.a * (1 - k)};
  if (ScreenFade* f = cover_.get()) f->color = colorLerp;
  // Destroys the whole object, which takes the ScreenFade added in start with it, so this
  // behaviour needs an object of its own.
  if (!(fadeTime > 0) || currentTime > fadeTime) world().destroy(&gameObject());
}

}  // namespace fq
