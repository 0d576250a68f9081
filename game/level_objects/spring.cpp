/*
 * Sets the upward speed of a hero who lands on it, then plays its own animation and sound.
 */
#include "game/level_objects/spring.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "game/flow/sound_manager.h"
#include "game/level_objects/kit_common.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(Spring) {
  b.field("pushHeight", &Spring::pushHeight);
  b.field("soundEffect", &Spring::soundEffect);
  b.field("soundEffectVolume", &Spring::soundEffectVolume);
  b.method("Push", &Spring::Push);
}

void Spring::start() { anim = getComponent<Animator>(); }

void Spring::Push() {
  kit::animTrigger(anim.get(), "jump");
  SoundManager::PlaySfx(soundEffect, soundEffectVolume);
}

void Spring::HeroLanded(Player& hero) {
  const float t = hero.timeToJumpApex;
  // This comes to 2 * pushHeight / t: a height of 5 and an apex time of 0.5 give 20. fabs keeps
  // the bounce upward for a negative height.
  hero.velocity.y = t * std::fabs(2 * pushHeight / (t * t));
  Push();
}

}  // namespace fq
