// Player: the hero's attacks: the hammer strike, the gun, grenades and the stomp on enemies'
// heads. The strike and the gun are their own components (MeleeAttack, RangeAttack); the hero
// decides whether it may attack at all and starts them.
#include <cfloat>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "game/core/attack_links.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/persistence/global_value.h"
#include "game/player/melee_attack.h"
#include "game/player/player.h"
#include "game/player/range_attack.h"

namespace fq {

// The strings are the names that data and scene calls use, so a member can be renamed in C++ as
// long as its string stays the same.
void describePlayerCombat(TypeBuilder<Player>& b) {
  b.field("angleThrow", &Player::angleThrow);
  b.field("throwForce", &Player::throwForce);
  b.field("throwPosition", &Player::throwPosition);
  b.field("_Grenade", &Player::_Grenade);
  b.field("grenadeRate", &Player::grenadeRate);
  b.field("throwGrenadeSound", &Player::throwGrenadeSound);
  b.field("makeDamageOnEnemyHead", &Player::makeDamageOnEnemyHead);
  b.field("feetPosition", &Player::feetPosition);
  b.field("allowHangingRopeShoot", &Player::allowHangingRopeShoot);
  b.field("allowRopeType2Shoot", &Player::allowRopeType2Shoot);
  b.field("allowWaterZoneShoot", &Player::allowWaterZoneShoot);
  b.field("allowPipeShoot", &Player::allowPipeShoot);
  b.field("allowHangingRopeGrenade", &Player::allowHangingRopeGrenade);
  b.field("allowRopeType2Grenade", &Player::allowRopeType2Grenade);
  b.field("allowWaterZoneGrenade", &Player::allowWaterZoneGrenade);
  b.field("allowPipeGrenade", &Player::allowPipeGrenade);
  b.method("MeleeAttack", &Player::MeleeAttack);
  b.method("RangeAttack", &Player::RangeAttack);
  b.method("CancelRangeHolding", &Player::CancelRangeHolding);
  b.method("ThrowGrenade", &Player::ThrowGrenade);
}

::fq::MeleeAttack* Player::meleeAttack() const {
  // The lookup repeats while the handle is empty, so a component added later is still found;
  // callers must handle null. The type is written with its namespace because Player has a method
  // of the same name, which hides it here.
  if (!meleeAttack_) meleeAttack_ = getComponent<::fq::MeleeAttack>();
  return meleeAttack_.get();
}

::fq::RangeAttack* Player::rangeAttack() const {
  if (!rangeAttack_) rangeAttack_ = getComponent<::fq::RangeAttack>();
  return rangeAttack_.get();
}

bool Player::combatPlaying() const {
  // Without a game manager (a bare test scene) nothing gates the hero.
  const GameManager* gm = GameManager::Instance.get();
  return isPlaying && (!gm || gm->State == GameState::Playing);
}

bool Player::isMeleeStriking() const {
  const ::fq::MeleeAttack* m = meleeAttack();
  return m && m->isAttacking();
}

// Needs an attack component that reports it can strike. On success this method sets only an
// animation trigger and deals no damage itself.
void Player::MeleeAttack() {
  if (!combatPlaying() || isClimbOnTop() || isHaningRope() || isGrabRopePoint() || isSlidingInTurnel()) return;
  ::fq::MeleeAttack* m = meleeAttack();
  if (!m || !m->CanAttack()) return;
  AnimSetTrigger(wallSliding() ? "wallAttack" : "meleeAttack");
}

// The argument is ignored: every shot is fired with the same two false flags. Cannon, ladder,
// slide and wall refuse outright, while water, ropes and the ceiling hang each depend on their own
// allow flag.
void Player::RangeAttack(bool) {
  const IControllerLadder* l = ladder();
  if (isInCannon() || (l && l->isClimbingLadder()) || isSliding() || wallSliding()) return;
  if (PlayerState == ::fq::PlayerState::Water && !allowWaterZoneShoot) return;
  if (isHaningRope() && !allowHangingRopeShoot) return;
  if (isGrabRopePoint() && !allowRopeType2Shoot) return;
  if (isClimbOnTop() && !allowPipeShoot) return;
  if (!combatPlaying()) return;
  ::fq::RangeAttack* r = rangeAttack();
  // The sound depends on Fire's result, so a refused shot stays silent.
  if (r && r->Fire(false, false)) SoundManager::PlaySfx(r->shootSound);
}

void Player::CancelRangeHolding() {
  if (::fq::RangeAttack* r = rangeAttack()) r->CancleHolding();
}

void Player::ThrowGrenade() {
  if (!combatPlaying()) return;
  const float now = static_cast<float>(time().time);
  // The last throw time starts at -99, so a first throw at time 0 passes the default rate of 0.5
  // seconds.
  if (now - lastTimeThrowGrenade < grenadeRate || _Grenade.empty() || GlobalValue::grenade() <= 0 || wallSliding())
    return;
  if (PlayerState == ::fq::PlayerState::Water && !allowWaterZoneGrenade) return;
  if (isHaningRope() && !allowHangingRopeGrenade) return;
  if (isGrabRopePoint() && !allowRopeType2Grenade) return;
  if (isClimbOnTop() && !allowPipeGrenade) return;

  // The count and the throw time change only after every refusal above, so a refused press costs
  // no grenade and does not restart the wait.
  GlobalValue::grenade(GlobalValue::grenade() - 1);
  lastTimeThrowGrenade = now;

  const GameObject* point = throwPosition.get();
  Vec3 at = point ? point->transform().position() : transform().position();
  // Sliding down a wall the hero faces the wall: the grenade leaves from the other side.
  if (wallSliding()) at.x = 2 * transform().position().x - at.x;

  // The sign of the x scale gives the facing. The default 60 degrees stays 60 to the right and
  // becomes 180 - 60 = 120 to the left, the mirror image.
  float angle = transform().localScale().x > 0 ? angleThrow : 180 - angleThrow;
  // Under inverse gravity the throw is mirrored downwards, 60 becoming -60, and the body's gravity
  // scale below is turned to match.
  if (inverseGravity) angle = -angle;
  if (wallSliding()) angle = 180 - angle;

  SpawnParams p;
  p.position = Vec3{at.x, at.y, 0};
  p.rotation = angle;
  GameObject* grenade = world().instantiate(_Grenade.name, p);
  if (grenade) {
    if (Rigidbody2D* body = grenade->getComponent<Rigidbody2D>()) {
      if (inverseGravity) body->setGravityScale(-1);
      // The force acts along the grenade's own x axis, so the spawn rotation alone sets the
      // direction. Running raises the default 300 to 405.
      body->addRelativeForce(Vec2{throwForce * (isRunning ? 1.35f : 1.0f), 0});
    }
  }
  AnimSetTrigger("throw");
  SoundManager::PlaySfx(throwGrenadeSound);
}

// Handles landing on an enemy in three independent steps: a push while blinking, a god mode hit,
// then the stomp. The first two need a ContactDamage on the object and the last a CanBeJumpOn, so
// one landing can trigger several.
void Player::CheckJumpOnEnemyHead() {
  const Controller2D* c = controller.get();
  // Besides the dash and a running strike, the hiding zone layer refuses too, so a hidden hero
  // neither bounces off nor hurts what it lands on.
  if (!c || isDogging() || !combatPlaying() || isMeleeStriking() || gameObject().layer() == hidingZoneLayer_) return;
  const RayHit& hit = c->closestHit();
  if (!hit.collider || !hit.object) return;
  GameObject& other = *hit.object;
  const float facing = isFacingRight() ? 1.0f : -1.0f;

  const ContactDamage* contact = other.getComponent<ContactDamage>();
  // Only the magnitudes of the push are used: x follows the hero's facing and y points up. A push
  // of (-5, 8) becomes (5, 8) when facing right.
  if (isBlinking && contact)
    velocity = Vec3{facing * std::fabs(contact->heroPush().x), std::fabs(contact->heroPush().y), 0};
  // This comes before the feet test, so in god mode touching the object from any height is enough.
  // FLT_MAX is the largest finite float, not infinity.
  if (GodMode && contact)
    if (ICanTakeDamage* target = other.getComponent<ICanTakeDamage>())
      target->TakeDamage(FLT_MAX, Vec2{}, &gameObject(), transform().position());

  const CanBeJumpOn* jumpOn = other.getComponent<CanBeJumpOn>();
  if (!jumpOn) return;
  const GameObject* feet = feetPosition.get();
  const float feetY = feet ? feet->transform().position().y : transform().position().y;
  // Feet below the object's position mean a touch from the side or beneath, not a stomp; equal
  // heights still count as one.
  if (feetY < other.transform().position().y) return;
  // Replaces the whole velocity, including a blink push set above, so the stomp's bounce wins when
  // both apply.
  velocity = Vec3{facing * std::fabs(jumpOn->pushForce.x), std::fabs(jumpOn->pushForce.y), 0};
  playSfx(jumpSound, jumpSoundVolume);
  if (ICanTakeDamage* target = other.getComponent<ICanTakeDamage>())
    target->TakeDamage(static_cast<float>(makeDamageOnEnemyHead), Vec2{}, &gameObject(),
                       hit.collider->gameObject().transform().position());
}

}  // namespace fq
