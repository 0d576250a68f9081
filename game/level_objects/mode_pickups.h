#pragma once
// Pick-ups of the hero's movement modes: the jetpack (a full tank, kept through respawns in the
// level) and the magnet (a timed effect). Each is taken once by a collider that carries the hero.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "game/core/game_types.h"

namespace fq {

class Player;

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

// Grants god mode at once, or stores god items for the item button.
class GodItemProp final : public Component {
  FQ_COMPONENT(GodItemProp, Component)
 public:
  bool useImmediately = true;
  int numberAddIfNoUseImmediately = 3;
  GodmodeType godType = GodmodeType::Kill;  // "type" in level data
  float damage = 50;
  float timeUse = 10;
  AudioClipRef sound;

  void onTriggerEnter(Collider2D& other) override;
};

// The hero's health as the horizontal scale of a fill object.
class HealthBar final : public Component {
  FQ_COMPONENT(HealthBar, Component)
 public:
  Handle<GameObject> forceGroundSprite;
  Handle<Player> player;

  void start() override;
  void update() override;
};

}  // namespace fq
