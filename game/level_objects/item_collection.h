#pragma once
// ItemCollection: a crate of grenades or an extra life, added to the persisted counts when the
// hero touches it. Taken once however many of the hero's colliders enter.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace fq {

class ItemCollection final : public Component {
  FQ_COMPONENT(ItemCollection, Component)
 public:
  enum class ItemType { Bomb = 0, Live = 1 };

  ItemType item = ItemType::Bomb;
  int amount = 1;
  TemplateRef Effect;
  AudioClipRef sound;
  bool isCollected = false;  // run-time: a hero with several colliders takes it once

  void onTriggerEnter(Collider2D& other) override;
};

}  // namespace fq
