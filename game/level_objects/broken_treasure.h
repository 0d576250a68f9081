#pragma once
// BrokenTreasure: a treasure box that opens on its first hit and releases one random item. A
// Destroyable one vanishes; a Rocky one stays: in 2D as a plain solid block with its used picture
// (no longer bouncy, no longer a treasure), in 3D replaced by its stone block.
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

class BrokenTreasure final : public Component, public ICanTakeDamage {
  FQ_COMPONENT(BrokenTreasure, Component)
 public:
  enum class Type { _2D = 0, _3D = 1 };
  enum class BlockTyle { Destroyable = 0, Rocky = 1 };

  Type type_ = Type::_2D;  // "type" in level data (the name is taken by the component's type())
  BlockTyle blockTyle = BlockTyle::Destroyable;
  TemplateRef destroyFX;
  Handle<SpriteRenderer> mainImage;
  Handle<GameObject> spawnPoint;  // the treasure itself when not set
  std::vector<TemplateRef> randomItem;
  AudioClipRef sound;
  bool isWorked = false;  // run-time
  Handle<Animator> anim;  // its own when not set
  SpriteDesc imageBlockStatic;
  TemplateRef StoneBlock3DObj;

  void TakeDamage(float damage, Vec2 force, GameObject* instigator, Vec3 hitPoint) override;
  void awake() override;
};

}  // namespace fq
