/*
 * Spawns shots one after another and flies each in two phases. The spawner's sequence creates a
 * shot at its own position and hands it a waypoint, a delay and a direction through
 * MoveToFirstTarget. The shot's own sequence then switches flags that update() reads: moveToTarget
 * for the glide, allowPlaying for the straight flight after Init() has set the direction. Both
 * classes register as listeners, and isStop holds back their movement and spawning.
 */
#include "game/level_objects/laser_bullet_up_down.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/level_objects/kit_common.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(LaserBulletUpDown) {
  b.field("speedMin", &LaserBulletUpDown::speedMin);
  b.field("speedMax", &LaserBulletUpDown::speedMax);
  b.field("timeToLive", &LaserBulletUpDown::timeToLive);
  b.field("ExplosionFx", &LaserBulletUpDown::ExplosionFx);
  b.field("moveDownAngle", &LaserBulletUpDown::moveDownAngle);
}

FQ_REGISTER(LaserBulletupDownManager) {
  b.field("laserBullet", &LaserBulletupDownManager::laserBullet);
  b.field("Points", &LaserBulletupDownManager::Points);
  b.field("delaySpawn", &LaserBulletupDownManager::delaySpawn);
  b.field("delayAttack", &LaserBulletupDownManager::delayAttack);
  b.field("directAttack", &LaserBulletupDownManager::directAttack);
  b.field("numberBullet", &LaserBulletupDownManager::numberBullet);
}

namespace {
void freezeAnimator(Component& c, bool frozen) {
  if (Animator* a = c.getComponent<Animator>()) a->setEnabled(!frozen);
}
}  // namespace

// ---- the shot ----

void LaserBulletUpDown::start() {
  player = kit::hero();
  speed = world().random().range(speedMin, speedMax);
  kit::addListener(this);
}

void LaserBulletUpDown::kit_removeListener() { kit::removeListener(this); }

void LaserBulletUpDown::MoveToFirstTarget(GameObject* pos, float delayAttack, Vec2 dirAttack) {
  directAttack = dirAttack;
  target = pos;
  // Target and direction are stored even on an inactive shot, but no sequence starts, so neither
  // movement flag is set.
  if (!gameObject().activeInHierarchy()) return;
  startSequence(MoveToFirstTargetCo(delayAttack));
}

Sequence LaserBulletUpDown::MoveToFirstTargetCo(float delayAttack) {
  moveToTarget = true;
  // The delay runs from the release, not from the arrival, so it covers the glide as well as any
  // wait at the waypoint.
  co_await seconds(delayAttack);
  allowPlaying = true;
  moveToTarget = false;
  Init();
}

void LaserBulletUpDown::Init() {
  // With moveDownAngle -20 and directAttack (1, -1) this gives 20, negated below to -20: right and
  // slightly down. With directAttack (-1, -1) it gives 160, then -160: left and slightly down.
  float angle = std::fabs(moveDownAngle + (directAttack.x > 0 ? 0.0f : 180.0f));
  if (!(directAttack.y > 0)) angle = -angle;
  const float r = angle * kDeg2Rad;
  direction = Vec2{std::cos(r), std::sin(r)};
  allowPlaying = true;
}

void LaserBulletUpDown::update() {
  if (isStop) return;
  const float dt = time().deltaTime;
  if (allowPlaying) {
    transform().translate(direction * (speed * dt));
  } else if (moveToTarget) {
    if (const GameObject* t = target.get()) {
      const Vec2 to = t->transform().position2();
      const Vec2 at = transform().position2();
      // The glide runs at twice the flight speed and cannot overshoot the waypoint. At speed 3 and
      // a delay of 1 second it covers at most 6 units; a farther waypoint is not reached before
      // the flight starts.
      const Vec2 next = moveTowards(at, to, 2 * speed * dt);
      transform().setPosition(Vec3{next.x, next.y, 0});
    }
  }
  // Glide and waiting count towards the lifetime, frozen frames do not: with timeToLive 5 and a
  // delay of 1, about 4 seconds of flight remain.
  timeCouint += dt;
  if (timeCouint > timeToLive) world().destroy(&gameObject());
}

void LaserBulletUpDown::TakeDamage(float, Vec2, GameObject*, Vec3) { world().destroy(&gameObject()); }

void LaserBulletUpDown::IOnStopMovingOn() {
  log::info("IOnStopMovingOn");
  freezeAnimator(*this, true);
  isStop = true;
}

void LaserBulletUpDown::IOnStopMovingOff() {
  freezeAnimator(*this, false);
  isStop = false;
}

// ---- the spawner ----

void LaserBulletupDownManager::start() { startSequence(SpawnCo()); }

void LaserBulletupDownManager::onDestroy() { kit::removeListener(this); }

Sequence LaserBulletupDownManager::SpawnCo() {
  kit::addListener(this);
  int i = 0;
  if (Points.empty()) co_return;
  for (;;) {
    while (isStop) co_await endOfFrame();
    // A spawn that fails still uses up its waypoint, since the index advances regardless.
    if (GameObject* shot = kit::spawn(world(), laserBullet, transform().position(), 0)) {
      if (LaserBulletUpDown* l = shot->getComponent<LaserBulletUpDown>())
        l->MoveToFirstTarget(Points[static_cast<size_t>(i)].get(), delayAttack, directAttack);
    }
    co_await seconds(delaySpawn);
    log::info("Spawn: {}", i);
    ++i;
    // Tested after the spawn, so numberBullet 0 still releases one shot. With numberBullet 5 and 3
    // points, i reaches 3 and the series ends, which keeps the index inside Points.
    if (i >= numberBullet || i >= static_cast<int>(Points.size())) co_return;
  }
}

void LaserBulletupDownManager::IOnStopMovingOn() {
  log::info("IOnStopMovingOn");
  freezeAnimator(*this, true);
  isStop = true;
}

void LaserBulletupDownManager::IOnStopMovingOff() {
  freezeAnimator(*this, false);
  isStop = false;
}

}  // namespace fq
