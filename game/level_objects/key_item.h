#pragma once
// KeyItem: the level's key. Touched by the hero it sets GameManager::isHasKey and is destroyed.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace fq {

class KeyItem final : public Component {
  FQ_COMPONENT(KeyItem, Component)
 public:
  TemplateRef Effect;
  AudioClipRef sound;
  float soundVolume = 0.5f;

  void onTriggerEnter(Collider2D& other) override;

 private:
  bool taken_ = false;  // the destroy waits for the frame's end; a second collider must not retake it
};

}  // namespace fq
