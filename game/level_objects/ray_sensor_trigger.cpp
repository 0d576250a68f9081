/*
 * Turns the continuous readings of a ray sensor into single events. Each late step lateUpdate()
 * compares the present reading with the one before and calls trip() on a change from clear to
 * touching; IOnRespawn() arms the trigger again.
 */
#include "game/level_objects/ray_sensor_trigger.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/flow/sound_manager.h"
#include "game/level_objects/kit_common.h"
#include "game/level_objects/trigger_for_big_bullets.h"

namespace fq {

FQ_REGISTER(RaySensorTrigger) {
  b.field("sensor", &RaySensorTrigger::sensor);
  b.field("watchLeft", &RaySensorTrigger::watchLeft);
  b.field("watchRight", &RaySensorTrigger::watchRight);
  b.field("watchBottom", &RaySensorTrigger::watchBottom);
  b.field("target", &RaySensorTrigger::target);
  b.field("activateTarget", &RaySensorTrigger::activateTarget);
  b.field("message", &RaySensorTrigger::message);
  b.field("once", &RaySensorTrigger::once);
  b.field("lamp", &RaySensorTrigger::lamp);
  b.field("armedColor", &RaySensorTrigger::armedColor);
  b.field("trippedColor", &RaySensorTrigger::trippedColor);
  b.field("soundTripped", &RaySensorTrigger::soundTripped);
}

void RaySensorTrigger::start() {
  if (!sensor.get()) sensor = getComponent<RayCastCheckCollision>();
  if (SpriteRenderer* l = lamp.get()) l->color = armedColor;
}

bool RaySensorTrigger::sensing() const {
  const RayCastCheckCollision* s = sensor.get();
  if (!s) return false;
  const auto& st = s->State;
  // Either of the two bottom rays is enough for the bottom side.
  return (watchLeft && st.isCollidingLeft) || (watchRight && st.isCollidingRight) ||
         (watchBottom && (st.isCollidingBottomLeft || st.isCollidingBottomRight));
}

void RaySensorTrigger::lateUpdate() {
  const bool now = sensing();
  // Only a fresh touch trips it: something already in the beam when play starts, or still in it
  // after a trip, does not fire again.
  const bool fresh = now && !wasSensing_;
  // Stored before the early return, so a touch that begins outside play is used up. With once off,
  // the readings clear, touch, touch, clear, touch trip it at the second and fifth.
  wasSensing_ = now;
  if (!fresh || !kit::playing() || (once && isTripped)) return;
  trip();
}

void RaySensorTrigger::trip() {
  isTripped = true;
  if (SpriteRenderer* l = lamp.get()) l->color = trippedColor;
  SoundManager::PlaySfx(soundTripped);
  GameObject* t = target.get();
  if (!t) return;
  // The target is activated before the message is sent, so its components receive the call after
  // the object was woken. Unlike LeaveTrigger, parents are not called.
  if (activateTarget) t->setActive(true);
  if (!message.empty())
    for (const auto& c : t->components())
      if (c) c->callMethod(message);
}

void RaySensorTrigger::IOnRespawn() {
  isTripped = false;
  // The next touching reading counts as fresh, even if the beam did not clear in between. A target
  // that was already activated is not switched off here.
  wasSensing_ = false;
  if (SpriteRenderer* l = lamp.get()) l->color = armedColor;
}

}  // namespace fq
