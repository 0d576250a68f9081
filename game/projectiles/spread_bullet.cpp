/*
 * Turns one activation into a ring of pooled shots: onEnable checks the game state, Fire takes and
 * launches the shots, and DirectionOf gives each its angle.
 */
#include "game/projectiles/spread_bullet.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/core/spawn_system_helper.h"
#include "game/flow/game_manager.h"
#include "game/projectiles/projectile.h"

namespace fq {

FQ_REGISTER(SpreadBullet) {
  b.field("numberBullet", &SpreadBullet::numberBullet);
  b.field("damagePerBullet", &SpreadBullet::damagePerBullet);
  b.field("projectile", &SpreadBullet::projectile);
  b.field("bulletSpeed", &SpreadBullet::bulletSpeed);
}

Vec2 SpreadBullet::DirectionOf(int i, int n) {
  // With 10 shots, shot 3 flies at 360 / 10 * 3 = 108 degrees. Fire's loop does not run for a
  // count of 0, so n is at least 1 when it calls this.
  const double rad = (360.0 / double(n) * double(i)) * 3.14159265358979323846 / 180.0;
  return Vec2{float(std::cos(rad)), float(std::sin(rad))};
}

void SpreadBullet::onEnable() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm || gm->State != GameState::Playing) {
    // A pooled spreader left active could never be handed out again.
    if (SpawnSystemHelper::IsPooled(gameObject())) gameObject().setActive(false);
    return;
  }
  Fire();
  gameObject().setActive(false);
}

void SpreadBullet::Fire() {
  const Vec3 at = transform().position();
  for (int i = 0; i < numberBullet; ++i) {
    GameObject* shot = SpawnSystemHelper::GetNextObject(projectile, false);
    // A missing shot leaves a gap in the ring; the others keep their angles, because the angle
    // depends on i alone.
    if (!shot) continue;
    shot->transform().setPosition(at);
    if (Projectile* p = shot->getComponent<Projectile>())
      p->Initialize(&gameObject(), DirectionOf(i, numberBullet), Vec2{}, false, false, damagePerBullet, bulletSpeed);
    shot->setActive(true);
  }
}

}  // namespace fq
