/*
 * Turns the hero's stay inside an enemy's trigger into rate-limited hurts. EnemyContactDamage
 * looks once for the enemy it speaks for, then hands each touch to a contact routine, a soldier or
 * a walker, in that order, and otherwise treats its own object as the enemy. ContactDamageToPlayer
 * filters the touch, stamps the timer and works out the push.
 */
#include "game/enemies/enemy_contact_damage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "game/core/game_types.h"
#include "game/enemies/enemy_ai.h"
#include "game/enemies/enemy_grounded.h"
#include "game/enemies/enemy_support.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(EnemyContactDamage) {
  b.field("makeDamage", &EnemyContactDamage::makeDamage);
  b.field("rateDamage", &EnemyContactDamage::rateDamage);
  b.field("ignorePlayerThroughEnemy", &EnemyContactDamage::ignorePlayerThroughEnemy);
}

Vec2 ContactPushForce(Vec2 heroPosition, Vec2 heroVelocity, Vec2 enemyPosition) {
  const float x = std::clamp(std::fabs(heroVelocity.x), 10.0f, 15.0f);
  const float y = std::clamp(std::fabs(heroVelocity.y), 5.0f, 9.0f);
  // A hero at x = 5 falling at (3, -12) onto an enemy at x = 4 gets (10, 9): thrown right and up.
  return Vec2{heroPosition.x >= enemyPosition.x ? x : -x, heroVelocity.y >= 0 ? -y : y};
}

bool ContactDamageToPlayer(GameObject& enemy, Collider2D& other, float makeDamage, float rateDamage, double& nextDamage,
                           bool ignorePlayerThroughEnemy) {
  if (!enemy.alive()) return false;
  Player* hero = other.gameObject().getComponent<Player>();
  if (!hero || !hero->isPlaying || hero->GodMode) return false;
  if (enemies::IsHidden(hero->gameObject())) return false;
  const Vec3 heroPos = hero->transform().position();
  const Vec3 enemyPos = enemy.transform().position();
  if (enemy.getComponent<CanBeJumpOn>() && heroPos.y - enemyPos.y > 1) return false;
  const double now = enemy.world().time().time;
  if (now < nextDamage + rateDamage) return false;
  // Holds the time of the last counted touch: with a rate of 0.2, one at 5.0 blocks others until
  // 5.2. Touches refused above leave it alone.
  nextDamage = now;
  if (makeDamage == 0) return false;
  const Vec2 force = ContactPushForce(heroPos.xy(), hero->velocity.xy(), enemyPos.xy());
  hero->TakeDamageFromContactEnemy(makeDamage, force, &enemy, ignorePlayerThroughEnemy);
  return true;
}

void EnemyContactDamage::start() { findEnemy(); }

void EnemyContactDamage::findEnemy() {
  looked_ = true;
  owner_ = gameObject().getComponentInParent<IContactDamageOwner>();
  soldier_ = gameObject().getComponentInParent<EnemyGrounded>();
  walker_ = gameObject().getComponentInParent<EnemyAI>();
}

void EnemyContactDamage::onTriggerStay(Collider2D& other) {
  // Covers a touch that arrives before start has run.
  if (!looked_) findEnemy();
  if (IContactDamageOwner* o = owner_.get()) {
    o->ContactStay(other);
    return;
  }
  if (EnemyGrounded* s = soldier_.get()) {
    // The timer lives in the soldier, so several zones on one soldier share a single rate.
    if (!s->isDead) s->onTriggerStay(other);
    return;
  }
  if (EnemyAI* w = walker_.get()) {
    if (w->isDead) return;
    ContactDamageToPlayer(w->gameObject(), other, makeDamage, rateDamage, nextDamage_, ignorePlayerThroughEnemy);
    return;
  }
  ContactDamageToPlayer(gameObject(), other, makeDamage, rateDamage, nextDamage_, ignorePlayerThroughEnemy);
}

}  // namespace fq
