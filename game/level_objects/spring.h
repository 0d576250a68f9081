#pragma once
// Spring: bounces the hero who lands on it to pushHeight world units. The bounce speed is the
// hero's own (from its jump-apex time); the spring plays its animation and sound.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fq {

class Animator;
class Player;

class Spring : public Component {
  FQ_COMPONENT(Spring, Component)
 public:
  float pushHeight = 5;
  AudioClipRef soundEffect;
  float soundEffectVolume = 0.5f;
  Handle<Animator> anim;

  void start() override;
  void Push();

  // The hero's landing check: called by the hero after a grounded move. Bounces it when what it
  // landed on is a spring.
  static void HeroLanded(Player& hero);
};

}  // namespace fq
