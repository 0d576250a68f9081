#pragma once
// Pick-ups of the hero's movement modes: the jetpack (a full tank, kept through respawns in the
// level) and the magnet (a timed effect). Each is taken once by a collider that carries the hero.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace fq {

class JetpackItem final : public Component {
  FQ_COMPONENT(JetpackItem, Component)
 public:
  TemplateRef Effect;
  AudioClipRef sound;
  float soundVolume = 0.5f;

  void onTriggerEnter(Collider2D& other) override;
};

class MagnetItem final : public Component {
  FQ_COMPONENT(MagnetItem, Component)
 public:
  int magnetTimer = 10;
  TemplateRef Effect;
  AudioClipRef sound;
  float soundVolume = 0.5f;

  void onTriggerEnter(Collider2D& other) override;
};

}  // namespace fq
