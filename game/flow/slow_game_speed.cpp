/*
 * Turns the hero's contact with a collider into a named time-scale request, placed on entry and
 * released on exit. A separate trigger component can place or release the same request from
 * elsewhere through its target handle.
 */
#include "game/flow/slow_game_speed.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "game/core/hero_base.h"

namespace fq {

FQ_REGISTER(SlowGameSpeed) {
  b.field("speed", &SlowGameSpeed::speed);
  b.field("canUseAgain", &SlowGameSpeed::canUseAgain);
  b.method("Begin", &SlowGameSpeed::Begin);
  b.method("End", &SlowGameSpeed::End);
}

FQ_REGISTER(SlowGameSpeedTrigger) {
  b.field("isStart", &SlowGameSpeedTrigger::isStart);
  b.field("target", &SlowGameSpeedTrigger::target);
}

// Begin and End each rebuild the name from the object's slot, so they must agree on it: slot 7
// gives "slow-motion 7" both times.
std::string SlowGameSpeed::requestName() const { return fmt::format("slow-motion {}", gameObject().slotIndex()); }

void SlowGameSpeed::start() { ori = world().timeScale().value(); }

void SlowGameSpeed::Begin() {
  // A speed that is not a number would stop time for good.
  if (!(speed >= 0)) return;
  world().timeScale().request(requestName(), speed);
}

void SlowGameSpeed::End() { world().timeScale().release(requestName()); }

void SlowGameSpeed::onTriggerEnter(Collider2D& other) {
  if (isWorking || !other.gameObject().getComponent<HeroBase>()) return;
  isWorking = true;
  Begin();
}

void SlowGameSpeed::onTriggerExit(Collider2D& other) {
  if (!other.gameObject().getComponent<HeroBase>()) return;
  // With canUseAgain off the flag stays true after the hero leaves, and onTriggerEnter then turns
  // away every later entry.
  isWorking = !canUseAgain;
  End();
}

void SlowGameSpeedTrigger::onTriggerEnter(Collider2D& other) {
  SlowGameSpeed* t = target.get();
  if (!t || !other.gameObject().getComponent<HeroBase>()) return;
  if (isStart)
    t->Begin();
  else
    t->End();
}

}  // namespace fq
