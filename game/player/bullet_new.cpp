/*
 * Runs the pick-up's effects once, ending with its own deactivation. Without a GameManager the
 * points and the flag are skipped, while sound, effect and deactivation still happen.
 */
#include "game/player/bullet_new.h"

#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(BulletNew) {
  b.field("Effect", &BulletNew::Effect);
  b.field("sound", &BulletNew::sound);
  b.field("soundVolume", &BulletNew::soundVolume);
}

void BulletNew::onTriggerEnter(Collider2D& other) {
  // A hero with several colliders enters several times in one step.
  if (collected_ || !other.gameObject().getComponent<Player>()) return;
  // Set before the effects, so another enter in the same step cannot add 10 points again.
  collected_ = true;
  SoundManager::PlaySfx(sound, soundVolume);
  GameManager* gm = GameManager::Instance.get();
  if (gm) gm->AddPoint(10, transform());
  if (!Effect.empty()) {
    SpawnParams p;
    p.position = transform().position();
    p.rotation = transform().rotation();
    world().instantiate(Effect.name, p);
  }
  if (gm) gm->isSpecialBullet = true;
  gameObject().setActive(false);
}

}  // namespace fq
