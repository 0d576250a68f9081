/*
 * Sets the "fire" trigger on the linked animator; without one, nothing happens.
 */
#include "game/player/gun_fight_fx.h"

#include "engine/anim/animator.h"

namespace fq {

FQ_REGISTER(GunFightFX) { b.field("animFX", &GunFightFX::animFX); }

void GunFightFX::Fire() {
  if (Animator* a = animFX.get()) a->setTrigger("fire");
}

}  // namespace fq
