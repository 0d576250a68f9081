/*
 * Opens a chest on its first hit: TakeDamage() spawns at most one item, then switches off the box
 * collider and starts the animator that awake() may have held back. After that canBeBroken decides
 * whether the chest stays or is deactivated.
 */
#include "game/level_objects/rewarded_chest.h"

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/render/sprite_renderer.h"
#include "game/flow/sound_manager.h"
#include "game/level_objects/pickup_common.h"

namespace fq {

FQ_REGISTER(RewardedChest) {
  b.field("canBeBroken", &RewardedChest::canBeBroken);
  b.field("destroyFX", &RewardedChest::destroyFX);
  b.field("mainImage", &RewardedChest::mainImage);
  b.field("spawnPoint", &RewardedChest::spawnPoint);
  b.field("randomItem", &RewardedChest::randomItem);
  b.field("sound", &RewardedChest::sound);
  b.field("anim", &RewardedChest::anim);
  b.field("imageBlockStatic", &RewardedChest::imageBlockStatic);
  b.field("StoneBlock3DObj", &RewardedChest::StoneBlock3DObj);
}

void RewardedChest::awake() {
  if (!anim) anim = getComponent<Animator>();
  // The opening animation plays only when the chest is hit.
  if (Animator* a = anim.get(); a && !canBeBroken) a->setEnabled(false);
}

void RewardedChest::TakeDamage(float, Vec2, GameObject*, Vec3) {
  if (isWorked) return;
  // Set before anything is spawned, so a further hit cannot release a second item.
  isWorked = true;

  if (!randomItem.empty()) {
    const TemplateRef& pick =
        randomItem[static_cast<size_t>(world().random().range(0, static_cast<int>(randomItem.size())))];
    // An empty entry in the list is a valid draw: the chest opens and releases nothing.
    if (!pick.empty()) {
      GameObject* sp = spawnPoint.get();
      SpawnParams p;
      p.position = sp ? sp->transform().position() : transform().position();
      p.rotation = 0;
      // Only a chest that stays in place adopts its item; a breakable one is deactivated below, so
      // its item is spawned without a parent.
      if (!canBeBroken && sp) p.parent = sp;
      world().instantiate(pick.name, p);
    }
  }

  if (BoxCollider2D* box = getComponent<BoxCollider2D>()) box->setEnabled(false);
  if (Animator* a = anim.get()) a->setEnabled(true);
  SoundManager::PlaySfx(sound);
  if (!canBeBroken) return;

  pickup::spawnEffect(*this, destroyFX, false);
  if (SpriteRenderer* r = mainImage.get()) r->setEnabled(false);
  gameObject().setActive(false);
}

}  // namespace fq
