/*
 * Schedules its object's destruction once, at start; a negative lifeTime counts as no delay.
 */
#include "game/enemies/timed_removal.h"

#include "engine/core/world.h"

namespace fq {

FQ_REGISTER(TimedRemoval) { b.field("lifeTime", &TimedRemoval::lifeTime); }

void TimedRemoval::start() { world().destroy(&gameObject(), lifeTime < 0 ? 0 : lifeTime); }

}  // namespace fq
