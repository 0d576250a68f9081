#pragma once
// BulletNew: the special-bullet pick-up. The hero touching it scores 10 points, marks
// GameManager.isSpecialBullet (recorded only; nothing reads it) and the pick-up goes away.
// Taken once, however many of the hero's colliders touch it.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace fq {

class BulletNew : public Component {
  FQ_COMPONENT(BulletNew, Component)

 public:
  TemplateRef Effect;
  AudioClipRef sound;
  float soundVolume = 0.5f;

  void onTriggerEnter(Collider2D& other) override;

 private:
  bool collected_ = false;
};

}  // namespace fq
