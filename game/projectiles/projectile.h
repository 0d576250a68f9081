#pragma once
// Projectile: the base of every shot that flies and hits (enemy and boss shots, the hero's bullets).
// It owns the hit test of a frame (everything crossed between last frame's position and this one)
// and the end of a shot's life.
//
// What it promises:
// - A shot ends once. End() is idempotent: the effects, the explosion and the removal happen on the
//   first call only, until the shot is initialised or activated again.
// - Hits are handled nearest first. Shots of the same shooter pass each other; every damageable
//   object crossed before the first thing that blocks is hurt; the first blocking hit (a wall, a
//   shot of another shooter) ends the shot and nothing behind it is touched.
// - The hit carries the projectile: targets get the shot's object as instigator (placed at the
//   entry point, so a knock-back away from the instigator pushes the same way as from the
//   shooter). ShooterOf() turns such an instigator back into the shooter.
// - A copy handed out by the object pool is deactivated when it ends and reset when it is used
//   again; any other copy is destroyed. Never both.
#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_space.h"
#include "game/core/attack_links.h"
#include "game/core/game_types.h"

namespace fq {

class Projectile : public Shot {
  FQ_COMPONENT(Projectile, Shot)
 public:
  // ---- tuning and state ----
  float Speed = 0;           // units per second
  LayerMask LayerCollision;  // what it hits; none: it never hits
  Vec2 Direction{1, 0};
  Vec2 InitialVelocity;  // added to the x of the flight
  float NewDamage = 0;   // 0: the projectile's own damage applies
  bool Explosion = false;
  Vec2 lastPosition;

  GameObject* Owner() const override { return owner_.get(); }
  void Launch(GameObject* owner, Vec2 direction, float damage) override {
    Initialize(owner, direction, Vec2{}, false, false, damage);
  }

  // Enemies, bosses and the hero's gun: zero initial velocity, no explosion, damage override 0
  // for enemies. `canGoBackToOwner` is not used.
  void Initialize(GameObject* owner, Vec2 direction, Vec2 initialVelocity, bool isExplosion, bool canGoBackToOwner,
                  float newDamage);
  // Burst spawners: damage >= 0 overrides the damage; `powerBullet` and `isUseRadar` are not used.
  void Initialize(GameObject* owner, Vec2 direction, Vec2 initialVelocity, bool powerBullet, bool isUseRadar,
                  int damage, float speed);

  // The shooter behind an instigator: the owner when the instigator is a projectile, else the
  // instigator itself (null stays null).
  static GameObject* ShooterOf(GameObject* instigator);

  // True once the shot has ended in its current use.
  bool ended() const { return ended_; }
  // Ends the shot's life: a pooled copy is deactivated, any other destroyed. `what` defaults to
  // the projectile's own object.
  void Release(GameObject* what = nullptr);

  // Most hits one frame's test handles; more than this in one segment are rare and the nearest win.
  static constexpr int kMaxHits = 16;

  void awake() override;
  void onEnable() override;
  void update() override;
  void lateUpdate() override;

 protected:
  virtual void OnInitialized() {}
  virtual void OnNotCollideWith(const RayHit&) {}
  virtual void OnCollideOwner() {}
  virtual void OnCollideTakeDamage(const RayHit&, ICanTakeDamage&) {}
  virtual void OnCollideOther(const RayHit&) {}
  // Called by Initialize and activation: a reused copy starts a fresh life.
  virtual void ResetLife();
  // Subclasses call this at their end; returns false when the shot had already ended.
  bool BeginEnd();
  // The hit test of this frame, from lastPosition to the current position.
  void CheckHits();

  Handle<GameObject> owner_;
  bool ended_ = false;
  std::array<RayHit, kMaxHits> hits_{};
};

}  // namespace fq
