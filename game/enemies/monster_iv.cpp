/*
 * Keeps a hanging monster, its rope line and its spring joint in step. The body's kinematic flag
 * is the state they share: the detector clears it to drop the monster, the freeze saves and
 * restores it, and update switches the joint to follow it. Death hides the monster together with
 * its parent; the checkpoint reset shows both again and puts the monster back at its start, held.
 */
#include "game/enemies/monster_iv.h"

#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/render/line_renderer.h"
#include "game/enemies/enemy_support.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(MonsterIV) {
  b.field("soundDead", &MonsterIV::soundDead);
  b.field("deadFx", &MonsterIV::deadFx);
  b.field("scoreRewarded", &MonsterIV::scoreRewarded);
  b.field("linePoint", &MonsterIV::linePoint);
  b.field("dropBonusItem", &MonsterIV::dropBonusItem);
  b.field("dropItem", &MonsterIV::dropItem);
  b.field("makeDamage", &MonsterIV::makeDamage);
  b.field("rateDamage", &MonsterIV::rateDamage);
}

FQ_REGISTER(DetectMonsterFalling) {
  b.field("monsterIV", &DetectMonsterFalling::monsterIV);
  b.field("soundShowUp", &DetectMonsterFalling::soundShowUp);
}

void MonsterIV::awake() {
  line_ = getComponent<LineRenderer>();
  spring_ = getComponent<SpringJoint2D>();
  body_ = getComponent<Rigidbody2D>();
  startPosition_ = transform().position();
  // One point for each end of the rope; update writes indices 0 and 1.
  if (LineRenderer* l = line_.get()) l->setPositionCount(2);
  // The rope hangs from wherever the level put the anchor, not from a point fixed in the template.
  SpringJoint2D* s = spring_.get();
  const GameObject* anchor = linePoint.get();
  // A joint already connected to another body keeps the anchor it was set up with.
  if (s && anchor && !s->connectedBody) {
    s->connectedAnchor = anchor->transform().position2();
    s->setEnabled(false);  // made again, with this anchor, when the monster is let go
  }
}

// The equality test is true only when joint and body disagree. Just after a release the joint is
// off and the body is not kinematic, so false == false and the joint is switched on; on the next
// frame true == false and nothing is touched.
void MonsterIV::update() {
  // The spring pulls only a falling monster: on a held (kinematic) body the joint has no mass on
  // either side to work with and fills the body's velocity with NaN.
  if (SpringJoint2D* s = spring_.get())
    if (const Rigidbody2D* b = body_.get(); b && !isDead && s->enabled() == b->isKinematic())
      s->setEnabled(!b->isKinematic());
  LineRenderer* l = line_.get();
  const GameObject* anchor = linePoint.get();
  if (!l || !anchor || !l->enabled()) return;
  l->setPosition(0, anchor->transform().position());
  l->setPosition(1, transform().position());
}

void MonsterIV::setRope(bool on) {
  // Asking for the rope is not enough to enable the joint: the body must also be free. The line
  // has no such condition, so a held monster still shows its rope.
  if (SpringJoint2D* s = spring_.get()) s->setEnabled(on && body_ && !body_->isKinematic());
  if (LineRenderer* l = line_.get()) l->setEnabled(on);
}

void MonsterIV::TakeDamage(float, Vec2, GameObject*, Vec3) { Dead(); }

void MonsterIV::Dead() {
  if (isDead) return;
  isDead = true;
  SoundManager::PlaySfx(soundDead);
  if (GameManager* gm = GameManager::Instance.get()) gm->AddPoint(scoreRewarded, transform());
  enemies::SpawnFx(world(), deadFx, transform().position(), 0);
  enemies::SetCollidersEnabled(gameObject(), false);
  setRope(false);
  if (dropBonusItem) enemies::SpawnAt(world(), dropItem, transform().position() + Vec3{0, 0.5f, 0}, 0);
  gameObject().setActive(false);
  if (GameObject* p = gameObject().parent()) p->setActive(false);
}

void MonsterIV::OnPlayerRespawnInThisCheckPoint(CheckPoint*, Player*) {
  isDead = false;
  // Forgetting the freeze makes a later IOnStopMovingOff do nothing; otherwise it could restore a
  // released state and drop the monster that was just put back.
  frozen_ = false;
  transform().setPosition(startPosition_);
  transform().setRotation(0);
  if (GameObject* p = gameObject().parent()) p->setActive(true);
  gameObject().setActive(true);
  enemies::SetCollidersEnabled(gameObject(), true);
  if (Rigidbody2D* b = body_.get()) {
    b->setVelocity(Vec2{});
    // Must come before setRope, which reads this flag: the line comes back while the joint stays
    // off until the next drop.
    b->setKinematic(true);
  }
  setRope(true);
}

void MonsterIV::IOnStopMovingOn() {
  Rigidbody2D* b = body_.get();
  // A repeated freeze is ignored. Without this, the second call would save the kinematic state set
  // by the first, and a falling monster would stay held afterwards.
  if (!b || frozen_) return;
  frozen_ = true;
  kinematicBeforeFreeze_ = b->isKinematic();
  // The speed is not kept, so a released monster starts again from rest when the freeze ends.
  b->setVelocity(Vec2{});
  b->setKinematic(true);
}

void MonsterIV::IOnStopMovingOff() {
  Rigidbody2D* b = body_.get();
  if (!b || !frozen_) return;
  frozen_ = false;
  b->setKinematic(kinematicBeforeFreeze_);
}

void MonsterIV::ContactStay(Collider2D& other) {
  if (isDead) return;
  ContactDamageToPlayer(gameObject(), other, makeDamage, rateDamage, nextDamage, true);
}

void DetectMonsterFalling::onTriggerEnter(Collider2D& other) {
  if (fired_) return;
  const Player* hero = other.gameObject().getComponent<Player>();
  if (!hero || enemies::IsHidden(hero->gameObject())) return;
  // Set before the sequence starts, since Release may wait many frames for a freeze to end and the
  // hero can enter again meanwhile.
  fired_ = true;
  startSequence(Release());
}

Sequence DetectMonsterFalling::Release() {
  while (isStop) co_await nextFrame();
  SoundManager::PlaySfx(soundShowUp);
  if (Rigidbody2D* b = monsterIV.get()) {
    // Nothing else is needed for the swing: MonsterIV::update sees the free body and enables the
    // joint.
    b->setKinematic(false);
  }
  world().destroy(&gameObject());
}

}  // namespace fq
