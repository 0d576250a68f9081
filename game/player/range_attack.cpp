// RangeAttack: the shot's rate limit and bullet count, and the delayed launch of the bullet.
#include "game/player/range_attack.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "game/core/attack_links.h"
#include "game/persistence/global_value.h"
#include "game/player/gun_fight_fx.h"
#include "game/player/player.h"

namespace fq {

// Exposes the tunable fields and the two holding methods by name. The running state (nextFire,
// bulletPointPosX, the holding flags) is left out, since the code sets it itself.
FQ_REGISTER(RangeAttack) {
  b.field("FirePoint", &RangeAttack::FirePoint);
  b.field("animFireFX", &RangeAttack::animFireFX);
  b.field("Projectile", &RangeAttack::Projectile);
  b.field("normalDamage", &RangeAttack::normalDamage);
  b.field("fireDelay", &RangeAttack::fireDelay);
  b.field("fireRate", &RangeAttack::fireRate);
  b.field("inverseDirection", &RangeAttack::inverseDirection);
  b.field("shootSound", &RangeAttack::shootSound);
  b.field("shootSoundVolume", &RangeAttack::shootSoundVolume);
  b.field("holdingTime", &RangeAttack::holdingTime);
  b.method("CancleHolding", &RangeAttack::CancleHolding);
  b.method("CheckingHoldButton", &RangeAttack::CheckingHoldButton);
}

void RangeAttack::start() {
  // Keeps the authored muzzle offset. DelayAttack mirrors from this stored value and not from the
  // current one, so repeated wall shots cannot flip the muzzle back and forth.
  if (const GameObject* muzzle = FirePoint.get()) bulletPointPosX = muzzle->transform().localPosition().x;
  holdCounter_ = holdingTime;
}

bool RangeAttack::Fire(bool, bool) {
  checkHolding = false;
  const float now = static_cast<float>(time().time);
  if (GlobalValue::normalBullet() <= 0 || !(now > nextFire)) return false;
  // With a fireRate of 0.5, a shot at 2.0 sets nextFire to 2.5. A call at exactly 2.5 is refused
  // and the first later one passes. The bullet is paid for here, before the delay, not at launch.
  nextFire = now + fireRate;
  GlobalValue::normalBullet(GlobalValue::normalBullet() - 1);
  startSequence(DelayAttack(fireDelay));
  return true;
}

void RangeAttack::CancleHolding() {
  isHolding = false;
  checkHolding = false;
  holdCounter_ = holdingTime;
}

void RangeAttack::CheckingHoldButton() { checkHolding = true; }

Sequence RangeAttack::DelayAttack(float delay) {
  if (delay > 0) co_await seconds(delay);
  // Wall state and facing are read after the wait, so the shot follows the hero as it is at launch
  // and not as it was when Fire was called.
  Player* hero = getComponent<Player>();
  const bool wall = hero && hero->wallSliding();
  const bool facingRight = hero ? hero->isFacingRight() : transform().localScale().x > 0;
  // Sliding down a wall the hero faces the wall: the shot goes the other way.
  const bool reverse = inverseDirection != wall;
  // Example: facing right while sliding, with inverseDirection off, reverse is true and the
  // direction becomes (-1, 0). With inverseDirection on as well, the two cancel and the shot goes
  // right.
  Vec2 direction{facingRight ? 1.0f : -1.0f, 0};
  if (reverse) direction = direction * -1.0f;

  GameObject* muzzle = FirePoint.get();
  Vec3 at = transform().position();
  if (muzzle) {
    Transform& m = muzzle->transform();
    const Vec3 local = m.localPosition();
    // The muzzle must be moved before its world position is read below, or the bullet would start
    // on the wrong side. A stored x of 0.4 becomes -0.4 on a wall.
    m.setLocalPosition(Vec3{wall ? -bulletPointPosX : bulletPointPosX, local.y, 0});
    const Vec3 s = m.localScale();
    m.setLocalScale(Vec3{wall ? -std::fabs(s.x) : std::fabs(s.x), s.y, s.z});
    at = m.position();
  }
  if (!Projectile.empty()) {
    SpawnParams p;
    p.position = Vec3{at.x, at.y, 0};
    p.rotation = 0;
    if (GameObject* bullet = world().instantiate(Projectile.name, p)) {
      if (Shot* shot = bullet->getComponent<Shot>()) shot->Launch(&gameObject(), direction, normalDamage);
    }
  }
  if (hero) hero->AnimSetTrigger("range_attack");
  if (muzzle)
    if (GunFightFX* fx = muzzle->getComponent<GunFightFX>()) fx->Fire();
  isHolding = false;
}

}  // namespace fq
