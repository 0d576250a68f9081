#pragma once
// The contact damage every walking and flying enemy deals while the hero stays inside its
// trigger, and the small component that gives it to an enemy which has no routine of its own
// (a plain EnemyAI walker).
//
// Promises: at most one hurt per rateDamage seconds per enemy; a hidden hero, a hero in god mode or
// not playing, and a hero more than 1 unit above an enemy that can be jumped on are never hurt.
// The push depends only on which side the hero is and on the hero's own velocity.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace fq {

class Collider2D;
class GameObject;

// The push of a touch: x = clamp(|vx|, 10, 15) away from the enemy (positive when the hero's x is
// at or right of the enemy's); y = -(clamp(|vy|, 5, 9) with the sign of vy, 0 counting positive).
Vec2 ContactPushForce(Vec2 heroPosition, Vec2 heroVelocity, Vec2 enemyPosition);

// Runs the routine for one physics step of `other` staying in `enemy`'s trigger. `nextDamage` is
// the enemy's own timer. Returns true when the hero was hurt.
bool ContactDamageToPlayer(GameObject& enemy, Collider2D& other, float makeDamage, float rateDamage, double& nextDamage,
                           bool ignorePlayerThroughEnemy);

// "Never hurt yet": far enough in the past that the first touch always counts.
constexpr double kNoContactYet = -1.0e9;

class EnemyGrounded;
class EnemyAI;

// An enemy with a contact routine of its own (its own makeDamage, rateDamage and timer): a touch
// zone on a child hurtbox hands the touch to it.
struct IContactDamageOwner {
  virtual ~IContactDamageOwner() = default;
  virtual void ContactStay(Collider2D& other) = 0;
};

// The touch zone of an enemy. It may sit on the enemy itself or on a child "hurtbox" a little
// larger than the body: the hero's movement rays stop it at the body's skin, so a zone no larger
// than the body is never entered. On a child it speaks for the nearest enemy above it: a soldier's
// own makeDamage, rateDamage and timer are used, and a dead enemy hurts no one.
class EnemyContactDamage : public Component {
  FQ_COMPONENT(EnemyContactDamage, Component)
 public:
  float makeDamage = 30;
  float rateDamage = 0.2f;
  bool ignorePlayerThroughEnemy = true;

  void start() override;
  void onTriggerStay(Collider2D& other) override;
  void onTriggerEnter(Collider2D& other) override { onTriggerStay(other); }

 private:
  void findEnemy();
  double nextDamage_ = kNoContactYet;
  Handle<IContactDamageOwner> owner_;
  Handle<EnemyGrounded> soldier_;
  Handle<EnemyAI> walker_;
  bool looked_ = false;
};

}  // namespace fq
