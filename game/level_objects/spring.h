#pragma once
// Spring: bounces the hero who lands on it to pushHeight world units. The bounce speed is the
// hero's own (from its jump-apex time); the spring plays its animation and sound.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/player/hero_contacts.h"

namespace fq {

class Animator;
class Player;

class Spring : public HeroContact {
  FQ_COMPONENT(Spring, HeroContact)
 public:
  float pushHeight = 5;
  AudioClipRef soundEffect;
  float soundEffectVolume = 0.5f;
  Handle<Animator> anim;

  void start() override;
  void Push();

  // The hero landed on it: bounces the hero.
  void HeroLanded(Player& hero) override;
};

}  // namespace fq
