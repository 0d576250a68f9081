#pragma once
// RewardedChest: a chest that opens on its first hit and releases one random item. An unbreakable
// chest keeps the item as a child of its spawn point and stays open; a breakable one vanishes.
// The chest itself asks nothing of the adverts: a released item does what it does.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/render/sprite_field.h"
#include "game/core/game_types.h"

namespace fq {

class Animator;
class SpriteRenderer;

class RewardedChest final : public Component, public ICanTakeDamage {
  FQ_COMPONENT(RewardedChest, Component)
 public:
  bool canBeBroken = false;
  TemplateRef destroyFX;
  Handle<SpriteRenderer> mainImage;
  Handle<GameObject> spawnPoint;  // the chest itself when not set
  std::vector<TemplateRef> randomItem;
  AudioClipRef sound;
  bool isWorked = false;        // run-time
  Handle<Animator> anim;        // its own when not set
  SpriteDesc imageBlockStatic;  // kept for level data, not read
  TemplateRef StoneBlock3DObj;  // kept for level data, not read

  void TakeDamage(float damage, Vec2 force, GameObject* instigator, Vec3 hitPoint) override;
  void awake() override;
};

}  // namespace fq
