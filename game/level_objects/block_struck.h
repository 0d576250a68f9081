#pragma once
// BlockStruck: lets the hero's attacks break a block that is meant to be broken (a brick), as a
// bump of its head would: a strike of the hammer, one of the hero's bullets or a grenade blast
// counts as one hit of the Block beside it. Only the hero's blows and grenade blasts count, so an
// enemy's shot that strays into the bricks leaves them whole.
//
// Put it on breakable blocks only: the hammer stops at the first damageable thing it finds, so a
// block that ignored the blow would still shield the enemy behind it.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/game_types.h"

namespace fq {

class Block;

class BlockStruck final : public Component, public ICanTakeDamage {
  FQ_COMPONENT(BlockStruck, Component)
 public:
  void TakeDamage(float damage, Vec2 force, GameObject* instigator, Vec3 hitPoint) override;
  void start() override;

 private:
  Handle<Block> block_;
};

}  // namespace fq
