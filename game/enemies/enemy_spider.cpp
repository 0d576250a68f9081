/*
 * Drops a spider down its thread and pulls it up again in an endless sequence, then turns it into
 * a falling body once its health runs out. An Auto spider's cycle is marked as due on activation
 * and begun by update; the detecting kind polls its target check in update instead. Both ways lead
 * through startCycle, where isMoving keeps a second cycle from running beside the first.
 * Deactivation and a lethal hit each stop the sequence and clear that flag.
 */
#include "game/enemies/enemy_spider.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/render/line_renderer.h"
#include "game/enemies/check_target_helper.h"
#include "game/enemies/enemy_support.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(EnemySpider) {
  b.field("attackType", &EnemySpider::attackType);
  b.field("speedDown", &EnemySpider::speedDown);
  b.field("speedUp", &EnemySpider::speedUp);
  b.field("waitAtBottom", &EnemySpider::waitAtBottom);
  b.field("waitAtTop", &EnemySpider::waitAtTop);
  b.field("health", &EnemySpider::health);
  b.field("localUpPoint", &EnemySpider::localUpPoint);
  b.field("localDownPoint", &EnemySpider::localDownPoint);
  b.field("soundAttack", &EnemySpider::soundAttack);
  b.field("soundHit", &EnemySpider::soundHit);
  b.field("soundDie", &EnemySpider::soundDie);
  b.field("lineRen", &EnemySpider::lineRen);
}

void EnemySpider::awake() {
  currentHealth = health;
  const Vec2 p = transform().position2();
  // The offsets are added to the position at awake: a spider at (10, 4) with the default
  // localDownPoint of (0, -3) has its downPoint at (10, 1).
  upPoint = p + localUpPoint;
  downPoint = p + localDownPoint;
  if (!lineRen) lineRen = getComponent<LineRenderer>();
  if (LineRenderer* l = lineRen.get()) l->setPositionCount(2);
  if (attackType == AttackType::DetectPlayer) checkTarget = getComponent<CheckTargetHelper>();
  created_ = true;
}

void EnemySpider::onEnable() {
  if (!created_) return;
  if (upPoint != Vec2{}) transform().setPosition(Vec3{upPoint.x, upPoint.y, 0});
  // Started from the next update: a sequence begun inside the activation call does not survive it.
  cycleDue_ = attackType == AttackType::Auto && !isDead;
}

void EnemySpider::onDisable() {
  cycleDue_ = false;
  // isMoving must be cleared along with the sequence, because startCycle refuses to run while it
  // is set and the spider would hang still after its next activation.
  stopSequence(cycle_);
  cycle_ = 0;
  isMoving = false;
}

void EnemySpider::update() {
  if (LineRenderer* l = lineRen.get()) {
    l->setPosition(0, Vec3{upPoint.x, upPoint.y, 0});
    l->setPosition(1, transform().position());
  }
  if (cycleDue_) {
    cycleDue_ = false;
    startCycle();
  }
  // Cycle has no end of its own, so after the first sighting isMoving stays set and the target
  // check is not asked again until a deactivation clears it.
  if (isDead || attackType != AttackType::DetectPlayer || isMoving) return;
  if (CheckTargetHelper* c = checkTarget.get())
    if (c->CheckTarget(1)) startCycle();
}

void EnemySpider::startCycle() {
  if (isMoving || !gameObject().activeInHierarchy()) return;
  cycle_ = startSequence(Cycle());
}

Sequence EnemySpider::Cycle() {
  isMoving = true;
  for (;;) {
    // The hero's distance is tested once per round, before the drop; coming into range halfway
    // down plays nothing until the next round.
    if (const GameManager* gm = GameManager::Instance.get())
      if (const Player* hero = gm->Player.get())
        if (distance(hero->transform().position2(), transform().position2()) < kAttackSoundRange)
          SoundManager::PlaySfx(soundAttack, 0.6f);
    for (float t = 0; t < 1;) {
      t += time().deltaTime * speedDown;
      // t is the covered fraction of the drop. At speedDown 5 the drop takes about 0.2 s whatever
      // its length, and a long frame that brings t to 1.3 is cut to 1, so the spider lands exactly
      // on downPoint.
      const Vec2 p = upPoint + (downPoint - upPoint) * std::min(t, 1.0f);
      transform().setPosition(Vec3{p.x, p.y, 0});
      co_await nextFrame();
    }
    co_await seconds(waitAtBottom);
    for (float t = 0; t < 1;) {
      t += time().deltaTime * speedUp;
      const Vec2 p = downPoint + (upPoint - downPoint) * std::min(t, 1.0f);
      transform().setPosition(Vec3{p.x, p.y, 0});
      co_await nextFrame();
    }
    co_await seconds(waitAtTop);
  }
}

void EnemySpider::TakeDamage(float damage, Vec2, GameObject*, Vec3) {
  if (isDead) return;
  currentHealth -= damage;
  if (currentHealth > 0) {
    SoundManager::PlaySfx(soundHit);
    return;
  }
  isDead = true;
  // The cycle writes the position every frame and would fight the physics body that takes over
  // below.
  stopSequence(cycle_);
  cycle_ = 0;
  isMoving = false;
  Rigidbody2D* body = getComponent<Rigidbody2D>();
  if (!body) body = &gameObject().addComponent<Rigidbody2D>();
  body->setBodyType(RigidbodyType2D::Dynamic);
  body->setGravityScale(2);
  body->setVelocity(Vec2{0, 5});
  if (LineRenderer* l = lineRen.get()) l->setEnabled(false);
  world().destroy(&gameObject(), 1.5);
  enemies::SetCollidersEnabled(gameObject(), false);
  SoundManager::PlaySfx(soundDie);
  setEnabled(false);
}

}  // namespace fq
