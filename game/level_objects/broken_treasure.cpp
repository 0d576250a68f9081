/*
 * Handles the first hit in one pass, whatever its damage: release an item, switch the collider
 * off, play the sound, then split by block kind. A Destroyable box leaves its effect and is
 * deactivated, while a Rocky one is turned into a plain block or swapped for another object.
 * isWorked is set first and never cleared here, so a box opens once.
 */
#include "game/level_objects/broken_treasure.h"

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/render/sprite_renderer.h"
#include "game/flow/sound_manager.h"
#include "game/level_objects/pickup_common.h"

namespace fq {

FQ_REGISTER(BrokenTreasure) {
  b.field("type", &BrokenTreasure::type_);
  b.field("blockTyle", &BrokenTreasure::blockTyle);
  b.field("destroyFX", &BrokenTreasure::destroyFX);
  b.field("mainImage", &BrokenTreasure::mainImage);
  b.field("spawnPoint", &BrokenTreasure::spawnPoint);
  b.field("randomItem", &BrokenTreasure::randomItem);
  b.field("sound", &BrokenTreasure::sound);
  b.field("anim", &BrokenTreasure::anim);
  b.field("imageBlockStatic", &BrokenTreasure::imageBlockStatic);
  b.field("StoneBlock3DObj", &BrokenTreasure::StoneBlock3DObj);
}

void BrokenTreasure::awake() {
  if (!anim) anim = getComponent<Animator>();
}

void BrokenTreasure::TakeDamage(float, Vec2, GameObject*, Vec3) {
  if (isWorked) return;
  isWorked = true;

  if (!randomItem.empty()) {
    const TemplateRef& pick =
        randomItem[static_cast<size_t>(world().random().range(0, static_cast<int>(randomItem.size())))];
    if (!pick.empty()) {
      const GameObject* sp = spawnPoint.get();
      Vec3 at = sp ? sp->transform().position() : transform().position();
      // A Rocky box can stay in place, so its item starts higher: a spawn point at y 2 gives 3.5.
      if (blockTyle == BlockTyle::Rocky) at.y += 1.5f;
      SpawnParams p;
      p.position = at;
      p.rotation = 0;
      world().instantiate(pick.name, p);
    }
  }

  BoxCollider2D* box = getComponent<BoxCollider2D>();
  // The collider stays off unless the 2D Rocky path below, which needs a mainImage, turns it on
  // again.
  if (box) box->setEnabled(false);
  SoundManager::PlaySfx(sound);

  if (blockTyle == BlockTyle::Destroyable) {
    if (Animator* a = anim.get()) a->setEnabled(true);
    pickup::spawnEffect(*this, destroyFX, false);
    gameObject().setActive(false);
    return;
  }

  // Stopped so that the animation can't replace the used picture set below.
  if (Animator* a = anim.get()) a->setEnabled(false);
  if (type_ == Type::_2D) {
    if (SpriteRenderer* r = mainImage.get()) {
      if (!imageBlockStatic.path.empty()) r->setSprite(imageBlockStatic);
      if (box) box->setEnabled(true);
      if (CanBeJumpOn* j = getComponent<CanBeJumpOn>()) world().destroy(j);
      // Only this component goes. The object keeps its renderer and collider, so it still stands
      // as a block but no longer takes hits through this class.
      world().destroy(this);
    }
  } else if (!StoneBlock3DObj.empty()) {
    pickup::spawnEffect(*this, StoneBlock3DObj, false);
    world().destroy(&gameObject());
  }
}

}  // namespace fq
