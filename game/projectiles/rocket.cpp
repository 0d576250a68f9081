/*
 * Flies in two phases: straight along its own x axis while a radar circle searches ahead, then
 * straight at the locked target. Contacts, being shot down and a lost target go through Explode
 * and then Remove, while the lifetime timer calls Remove alone. exploded_ is shared by all of
 * these and lets the first end win. onEnable clears it together with the lock, but leaves
 * direction and Owner as Init set them.
 */
#include "game/projectiles/rocket.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "game/core/spawn_system_helper.h"
#include "game/flow/game_manager.h"
#include "game/player/player.h"
#include "game/projectiles/fx_auto_remove.h"

namespace fq {

FQ_REGISTER(Rocket) {
  b.field("typeBullet", &Rocket::typeBullet);
  b.field("targetLayer", &Rocket::targetLayer);
  b.field("speed", &Rocket::speed);
  b.field("isUseRadar", &Rocket::isUseRadar);
  b.field("radarRadius", &Rocket::radarRadius);
  b.field("spreadAngle", &Rocket::spreadAngle);
  b.field("ExplosionFX", &Rocket::ExplosionFX);
  b.field("damageToGive", &Rocket::damageToGive);
  b.field("timeDestroy", &Rocket::timeDestroy);
  b.field("direction", &Rocket::direction);
}

namespace {
constexpr float kToDegrees = 57.29577951308232f;
// Compares the squared distance, so points closer than 0.00001 count as equal and rounding in a
// direction does no harm.
bool same(Vec2 a, Vec2 b) {
  const Vec2 d = a - b;
  return d.x * d.x + d.y * d.y < 1e-10f;
}
// The hero's object, named as instigator of the rocket's damage; null without a manager or a hero.
GameObject* heroObject() {
  GameManager* gm = GameManager::Instance.get();
  Player* hero = gm ? gm->Player.get() : nullptr;
  return hero ? &hero->gameObject() : nullptr;
}
bool heroRunning() {
  GameManager* gm = GameManager::Instance.get();
  Player* hero = gm ? gm->Player.get() : nullptr;
  return hero && hero->isRunning;
}
}  // namespace

void Rocket::Init(Vec2 _direction, GameObject* owner) {
  direction = _direction;
  Owner = owner;
}

void Rocket::LookAtTarget(Vec3 _target) {
  const Vec2 d = _target.xy() - transform().position2();
  // When the target lies on the rocket itself there is no angle to take, and the rotation becomes
  // 0.
  transform().setRotation(d.x * d.x + d.y * d.y <= 0.00001f * 0.00001f ? 0.0f : std::atan2(d.y, d.x) * kToDegrees);
}

void Rocket::onEnable() {
  // target may keep its old value, since it is read only while isDetect is set.
  isDetect = false;
  exploded_ = false;
}

void Rocket::start() {
  // When the time is up the rocket disappears without an explosion.
  invoke(&Rocket::Remove, double(timeDestroy));
  if (typeBullet != RocketType::Track) return;
  // The four axis directions set the heading; any other keeps the present rotation as its base.
  // Direction (0, 1) with spreadAngle 15 gives 105 degrees.
  float heading = transform().rotation();
  if (same(direction, {0, 1}))
    heading = 90;
  else if (same(direction, {1, 0}))
    heading = 0;
  else if (same(direction, {-1, 0}))
    heading = 180;
  else if (same(direction, {0, -1}))
    heading = -90;
  transform().setRotation(heading + spreadAngle);
}

void Rocket::update() {
  if (exploded_) return;
  if (isDetect) {
    if (GameObject* t = target.get()) {
      const Vec3 goal = t->transform().position();
      const Vec2 p = moveTowards(transform().position2(), goal.xy(), speed * time().deltaTime);
      transform().setPosition(Vec3{p.x, p.y, 0});
      LookAtTarget(goal);
      return;
    }
    // The locked target no longer exists, so the rocket explodes where it is.
    Explode(transform().position());
    Remove();
    return;
  }
  if (isUseRadar) {
    if (PhysicsWorld* physics = PhysicsWorld::of(world())) {
      // The circle lies ahead, with its edge on the rocket: at (0, 0) with direction (1, 0) and
      // radius 3 it covers x from 0 to 6. It follows direction, not the rotation, so spreadAngle
      // does not turn it.
      const OverlapHit hit =
          physics->overlapCircle(transform().position2() + direction * radarRadius, radarRadius, targetLayer);
      if (hit && hit.object) {
        isDetect = true;
        target = hit.object;
      }
    }
  }
  // A running hero speeds up the straight flight by half; the chase above uses plain speed. In the
  // frame of the lock the rocket still flies straight.
  const float k = heroRunning() ? 1.5f : 1.0f;
  transform().translate(transform().right() * (speed * time().deltaTime * k));
}

void Rocket::onTriggerEnter(Collider2D& other) {
  if (exploded_) return;
  GameObject& o = other.gameObject();
  if (GameObject* owner = Owner.get()) {
    // Passes through its owner and the owner's other rockets, so a salvo does not blow itself up.
    if (&o == owner) return;
    if (Rocket* r = o.getComponent<Rocket>(); r && r->Owner.get() == owner) return;
  }
  ICanTakeDamage* d = o.getComponent<ICanTakeDamage>();
  const Vec3 at = o.transform().position();
  // Anything but the hero that can take damage is hurt whatever its layer. targetLayer matters for
  // the hero below and for the radar.
  if (d && !o.getComponent<Player>()) {
    d->TakeDamage(damageToGive, Vec2{}, heroObject(), at);
    Explode(at);
    Remove();
    return;
  }
  // A locked target sets the rocket off even if it cannot take damage.
  const bool reachedTarget = isDetect && target.get() == &o;
  const bool hurtsHero = d && targetLayer.contains(o.layer());
  if (hurtsHero) d->TakeDamage(damageToGive, Vec2{}, heroObject(), at);
  // A locked hero is both the target and hurt: one explosion, not two.
  if (reachedTarget || hurtsHero) {
    Explode(at);
    Remove();
  }
}

void Rocket::TakeDamage(float, Vec2, GameObject*, Vec3) {
  if (exploded_) return;
  Explode(transform().position());
  Remove();
}

void Rocket::Explode(Vec3 at) {
  if (exploded_) return;
  // Set before the effect is spawned, so a hit caused by the explosion finds the rocket already
  // spent.
  exploded_ = true;
  SpawnEffect(world(), ExplosionFX, at);
}

void Rocket::Remove() {
  // The timer arrives here without Explode, so the flag is set here too. Cancelling the timer
  // keeps it from releasing the object a second time, when a pooled copy may already be in new
  // use.
  exploded_ = true;
  cancelInvoke(&Rocket::Remove);
  SpawnSystemHelper::Release(gameObject());
}

}  // namespace fq
