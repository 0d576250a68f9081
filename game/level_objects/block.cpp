/*
 * Runs a bumpable box from whole to used up and back. A bump enters through BoxHit, which filters
 * it and starts the BoxHitCo sequence; that releases an item, strikes enemies around the spawn
 * point and takes one hit off. currentHitLeft and isWaitNextHit are shared by bump, sequence and
 * respawn. start must come first, since it fills the hit count and saves the picture that a
 * respawn puts back.
 */
#include "game/level_objects/block.h"

#include <array>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite_renderer.h"
#include "game/flow/sound_manager.h"

namespace fq {

FQ_REGISTER(Block) {
  b.field("blockTyle", &Block::blockTyle);
  b.field("enemiesLayer", &Block::enemiesLayer);
  b.field("maxHit", &Block::maxHit);
  b.field("pushEnemyUp", &Block::pushEnemyUp);
  b.field("sizeDetectEnemies", &Block::sizeDetectEnemies);
  b.field("pointToAdd", &Block::pointToAdd);
  b.field("DestroyEffect", &Block::DestroyEffect);
  b.field("Treasure", &Block::Treasure);
  b.field("spawnPoint", &Block::spawnPoint);
  b.field("imageBlockStatic", &Block::imageBlockStatic);
  b.field("soundDestroy", &Block::soundDestroy);
  b.field("soundDestroyVolume", &Block::soundDestroyVolume);
  b.field("soundSpawn", &Block::soundSpawn);
  b.field("soundSpawnVolume", &Block::soundSpawnVolume);
  b.field("spriteRenderer", &Block::spriteRenderer);
  b.method("BoxHit", &Block::BoxHit);
}

void Block::start() {
  anim = getComponent<Animator>();
  if (!spriteRenderer) spriteRenderer = gameObject().getComponentInChildren<SpriteRenderer>(true);
  if (SpriteRenderer* r = spriteRenderer.get()) oldSprite = r->sprite;
  // startHits lifts anything below 2 to 1, so maxHit 0 still allows one bump, while maxHit 3
  // allows three.
  currentHitLeft = startHits();
}

Vec2 Block::spawnPosition() const {
  const GameObject* p = spawnPoint.get();
  return p ? p->transform().position2() : transform().position2();
}

void Block::BoxHit() {
  if (isWaitNextHit || currentHitLeft <= 0) return;
  startSequence(BoxHitCo());
}

Sequence Block::BoxHitCo() {
  isWaitNextHit = true;
  // One point serves both as the place of the released item and as the centre of the enemy circle.
  const Vec2 at = spawnPosition();

  bool spawned = false;
  if (!Treasure.empty()) {
    const TemplateRef& pick =
        Treasure[static_cast<size_t>(world().random().range(0, static_cast<int>(Treasure.size())))];
    // An empty entry can be drawn: it releases nothing and leaves spawned false, which later
    // decides the breaking sound.
    if (!pick.empty()) {
      SpawnParams sp;
      sp.position = Vec3{at.x, at.y, 0};
      sp.rotation = 0;
      if (world().instantiate(pick.name, sp)) {
        spawned = true;
        SoundManager::PlaySfx(soundSpawn, soundSpawnVolume);
      }
    }
  }

  if (const PhysicsWorld* pw = PhysicsWorld::of(world())) {
    std::array<OverlapHit, 16> hits;
    const int n = pw->overlapCircleAll(at, sizeDetectEnemies, enemiesLayer, hits);
    for (int i = 0; i < n; ++i) {
      GameObject* enemy = hits[static_cast<size_t>(i)].object;
      if (!enemy) continue;
      log::info("{}", enemy->name());
      if (ICanTakeDamage* target = enemy->getComponent<ICanTakeDamage>())
        target->TakeDamage(10000, Vec2{0, pushEnemyUp}, &gameObject(), Vec3{at.x, at.y, 0});
    }
  }

  if (Animator* a = anim.get()) a->setTrigger("hit");

  --currentHitLeft;
  if (currentHitLeft <= 0) {
    if (blockTyle == BlockTyle::Rocky) {
      // The animator goes off before the picture changes, so that no clip draws over the static
      // one.
      if (Animator* a = anim.get()) a->setEnabled(false);
      if (SpriteRenderer* r = spriteRenderer.get(); r && !imageBlockStatic.path.empty()) r->setSprite(imageBlockStatic);
    } else {
      // When an item came out, soundSpawn has already been played, so the break adds no second
      // sound.
      if (!spawned) SoundManager::PlaySfx(soundDestroy, soundDestroyVolume);
      if (!DestroyEffect.empty()) {
        SpawnParams sp;
        sp.position = transform().position();
        sp.rotation = 0;
        world().instantiate(DestroyEffect.name, sp);
      }
      // Deactivating stops this sequence: the wait flag is cleared on restore instead.
      gameObject().setActive(false);
      co_return;
    }
  }

  // The flag stays up for the rest of this frame, so a second head ray is turned away by BoxHit:
  // with maxHit 2, two rays in one frame leave one hit, not none.
  co_await nextFrame();
  isWaitNextHit = false;
}

void Block::OnPlayerRespawnInThisCheckPoint(CheckPoint*, Player*) {
  if (SpriteRenderer* r = spriteRenderer.get()) r->setSprite(oldSprite);
  if (Animator* a = anim.get()) a->setEnabled(true);
  currentHitLeft = startHits();
  isWaitNextHit = false;
  gameObject().setActive(true);
}

}  // namespace fq
