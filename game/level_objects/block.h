#pragma once
// Block: a box the hero bumps from below (the hero's head rays call BoxHit). Each counted hit may
// release one random item at `spawnPoint`, kills enemies standing on it (10000 damage, thrown up
// by `pushEnemyUp`) and plays the animator's "hit" trigger. When its hits are used up a Destroyable
// block breaks (debris, object deactivated) and a Rocky block stays solid with its static picture.
//
// What it promises: at most one hit is counted per frame, however many head rays touch the block
// in that frame; a used-up block ignores every later bump; OnPlayerRespawnInThisCheckPoint makes it
// whole again (picture, hits, active).
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/physics/layers.h"
#include "engine/render/sprite_field.h"
#include "game/core/game_types.h"
#include "game/player/hero_contacts.h"

namespace fq {

class Animator;
class SpriteRenderer;

class Block final : public HeroContact, public IPlayerRespawnListener {
  FQ_COMPONENT(Block, HeroContact)
 public:
  enum class BlockTyle { Destroyable = 0, Rocky = 1 };

  BlockTyle blockTyle = BlockTyle::Destroyable;
  LayerMask enemiesLayer;  // enemies hit through the block
  int maxHit = 1;          // below 2 means 1
  float pushEnemyUp = 7;
  float sizeDetectEnemies = 0.25f;
  int pointToAdd = 100;  // kept for level data; the block itself gives no points
  TemplateRef DestroyEffect;
  std::vector<TemplateRef> Treasure;
  Handle<GameObject> spawnPoint;  // the block itself when not set
  SpriteDesc imageBlockStatic;
  AudioClipRef soundDestroy;
  float soundDestroyVolume = 0.5f;
  AudioClipRef soundSpawn;
  float soundSpawnVolume = 0.5f;
  Handle<Animator> anim;                  // run-time: the block's own
  Handle<SpriteRenderer> spriteRenderer;  // the block's renderer; its own when not set
  SpriteDesc oldSprite;                   // run-time: the starting picture
  int currentHitLeft = 0;                 // run-time
  bool isWaitNextHit = false;             // run-time: a hit is being handled this frame

  // Bumped by the hero's head. Ignored while a hit is being handled or when no hits are left.
  void BoxHit();
  void HeadBumped() override { BoxHit(); }
  void OnPlayerRespawnInThisCheckPoint(CheckPoint* checkpoint, Player* player) override;

  void start() override;

 private:
  Sequence BoxHitCo();
  Vec2 spawnPosition() const;
  int startHits() const { return maxHit < 2 ? 1 : maxHit; }
};

}  // namespace fq
