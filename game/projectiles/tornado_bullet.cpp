/*
 * Turns one activation into a sound and one or two opposite shots, then switches itself off. The
 * fields are read during onEnable, so Init has to be called before the object is activated to
 * affect that burst.
 */
#include "game/projectiles/tornado_bullet.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/flow/sound_manager.h"
#include "game/projectiles/projectile.h"

namespace fq {

FQ_REGISTER(TornadoBullet) {
  b.field("TA_twoDirection", &TornadoBullet::TA_twoDirection);
  b.field("damagePerBullet", &TornadoBullet::damagePerBullet);
  b.field("projectile", &TornadoBullet::projectile);
  b.field("bulletSpeed", &TornadoBullet::bulletSpeed);
  b.field("sound", &TornadoBullet::sound);
}

void TornadoBullet::Init(bool twoDirection, int damage, float speed) {
  TA_twoDirection = twoDirection;
  damagePerBullet = damage;
  bulletSpeed = speed;
}

void TornadoBullet::onEnable() {
  SoundManager::PlaySfx(sound);
  if (!projectile.empty()) {
    const Vec2 dirs[2] = {{1, 0}, {-1, 0}};
    for (int i = 0; i < (TA_twoDirection ? 2 : 1); ++i) {
      SpawnParams at;
      at.position = transform().position();
      at.rotation = 0;
      // Created inactive so that direction, damage and speed are set before the shot is activated.
      at.inactive = true;
      GameObject* shot = world().instantiate(projectile.name, at);
      if (!shot) continue;
      // Both shots get this object as owner, so they count as shots of the same shooter.
      if (Projectile* p = shot->getComponent<Projectile>())
        p->Initialize(&gameObject(), dirs[i], Vec2{}, false, false, damagePerBullet, bulletSpeed);
      shot->setActive(true);
    }
  }
  // Reached even with an empty template, so the next activation triggers onEnable again.
  gameObject().setActive(false);
}

}  // namespace fq
