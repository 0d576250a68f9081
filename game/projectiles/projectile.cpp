/*
 * Gives shots their shared life cycle and a swept hit test, but moves nothing itself. Initialize
 * stores the flight data and starts a fresh life; a subclass then moves the transform and calls
 * CheckHits, which casts from lastPosition to the new position and passes each hit to a virtual
 * hook. lateUpdate then makes the current position the start of the next cast. The hooks are empty
 * here, so a subclass ends its shot from them with BeginEnd followed by Release.
 */
#include "game/projectiles/projectile.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "game/core/spawn_system_helper.h"

namespace fq {

FQ_REGISTER(Projectile) {
  b.field("Speed", &Projectile::Speed);
  b.field("LayerCollision", &Projectile::LayerCollision);
  b.field("Direction", &Projectile::Direction);
  b.field("InitialVelocity", &Projectile::InitialVelocity);
  b.field("NewDamage", &Projectile::NewDamage);
  b.field("Explosion", &Projectile::Explosion);
}

namespace {
void faceAlong(Transform& t, Vec2 d) {
  // A zero direction has no angle, so the rotation is left as it is. Otherwise the factor turns
  // radians into degrees: (0, 1) gives 90.
  if (d.x == 0 && d.y == 0) return;
  t.setRotation(std::atan2(d.y, d.x) * 57.29577951308232f);
}
}  // namespace

void Projectile::Initialize(GameObject* owner, Vec2 direction, Vec2 initialVelocity, bool isExplosion,
                            bool /*canGoBackToOwner*/, float newDamage) {
  faceAlong(transform(), direction);
  owner_ = owner;
  Direction = direction;
  InitialVelocity = initialVelocity;
  NewDamage = newDamage;
  Explosion = isExplosion;
  // Takes the current position as lastPosition, so the object must be placed before Initialize.
  // Otherwise the first cast would sweep the whole way from the old place. OnInitialized comes
  // last and sees the finished state.
  ResetLife();
  OnInitialized();
}

void Projectile::Initialize(GameObject* owner, Vec2 direction, Vec2 initialVelocity, bool /*powerBullet*/,
                            bool /*isUseRadar*/, int damage, float speed) {
  // A negative damage keeps the NewDamage already set. Explosion is not touched by this overload.
  if (damage >= 0) NewDamage = float(damage);
  faceAlong(transform(), direction);
  owner_ = owner;
  Direction = direction;
  InitialVelocity = initialVelocity;
  Speed = speed;
  ResetLife();
  OnInitialized();
}

GameObject* Projectile::ShooterOf(GameObject* instigator) {
  if (!instigator) return nullptr;
  if (Projectile* p = instigator->getComponent<Projectile>()) return p->Owner();
  return instigator;
}

void Projectile::ResetLife() {
  ended_ = false;
  lastPosition = transform().position2();
}

bool Projectile::BeginEnd() {
  if (ended_) return false;
  // Set before the caller spawns effects, so an end triggered by those effects is refused.
  ended_ = true;
  return true;
}

void Projectile::Release(GameObject* what) { SpawnSystemHelper::Release(what ? *what : gameObject()); }

void Projectile::awake() { lastPosition = transform().position2(); }

// A copy switched on again still has the lastPosition and ended_ of its former use. The call is
// virtual, so a subclass resets its own state here too.
void Projectile::onEnable() { ResetLife(); }

void Projectile::update() { CheckHits(); }

void Projectile::lateUpdate() { lastPosition = transform().position2(); }

void Projectile::CheckHits() {
  if (ended_ || LayerCollision.value == 0) return;
  PhysicsWorld* physics = PhysicsWorld::of(world());
  if (!physics) return;
  const Vec2 now = transform().position2();
  const Vec2 delta = now - lastPosition;
  const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
  // Without movement there is no direction, and the division below would be by zero.
  if (length <= 1e-6f) return;
  // Casting the whole step keeps a fast shot from jumping over a thin wall. From (0, 0) to (3, 4)
  // it casts 5 units along (0.6, 0.8).
  const int n = physics->raycastAll(lastPosition, delta / length, length, LayerCollision, hits_);
  for (int i = 0; i < n; ++i) {
    const RayHit& hit = hits_[size_t(i)];
    GameObject* o = hit.object;
    if (!o || o == &gameObject()) continue;
    Projectile* other = o->getComponent<Projectile>();
    // Two shots that both have no owner also compare equal and pass each other.
    if (other && other->Owner() == Owner()) {
      OnCollideOwner();
      continue;
    }
    // Looked up only when something is hit, not every frame.
    ICanTakeDamage* target = o->getComponent<ICanTakeDamage>();
    // The loop goes on even if the hook ended the shot, so the objects behind are hurt as well
    // until something blocks. A shot of another owner blocks even when it can take damage.
    if (target && !other) {
      OnCollideTakeDamage(hit, *target);
      continue;
    }
    // A wall or another shooter's shot blocks: nothing behind it is touched.
    OnCollideOther(hit);
    break;
  }
}

}  // namespace fq
