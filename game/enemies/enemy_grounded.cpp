/*
 * Runs a soldier that patrols, pauses before each turn, attacks the hero on sight and can chase
 * him. update keeps the timers, decides on turns and casts the attack ray; lateUpdate does the
 * moving, through Controller2D on patrol or by setting the position directly in a chase. The first
 * leaves isWaiting and isDetectingPlayer for the second to read. isPlaying and isSocking hold both
 * steps still during a melee blow, a stun or death. A hit runs through TakeDamage, HitEvent and
 * PushBack to Dead, which disables the component and schedules a removal that a reset can call
 * off.
 */
#include "game/enemies/enemy_grounded.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/trigger_hearing.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "game/core/spawn_system_helper.h"
#include "game/enemies/enemy_support.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/player/controller2d.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(EnemyGrounded) {
  b.field("isAllowChasingPlayer", &EnemyGrounded::isAllowChasingPlayer);
  b.field("canBeFallDown", &EnemyGrounded::canBeFallDown);
  b.field("chaseSpeed", &EnemyGrounded::chaseSpeed);
  b.field("offsetPlayerY", &EnemyGrounded::offsetPlayerY);
  b.field("finishDistance", &EnemyGrounded::finishDistance);
  b.field("dismissPlayerDistance", &EnemyGrounded::dismissPlayerDistance);
  b.field("gravity", &EnemyGrounded::gravity);
  b.field("moveSpeed", &EnemyGrounded::moveSpeed);
  b.field("waitingTurn", &EnemyGrounded::waitingTurn);
  b.field("sockingTime", &EnemyGrounded::sockingTime);
  b.field("BonusItem", &EnemyGrounded::BonusItem);
  b.field("HurtEffect", &EnemyGrounded::HurtEffect);
  b.field("DestroyEffect", &EnemyGrounded::DestroyEffect);
  b.field("destroyTime", &EnemyGrounded::destroyTime);
  b.field("pointToGivePlayer", &EnemyGrounded::pointToGivePlayer);
  b.field("playerLayer", &EnemyGrounded::playerLayer);
  b.field("usePatrol", &EnemyGrounded::usePatrol);
  b.field("patrolLimitLeft", &EnemyGrounded::patrolLimitLeft);
  b.field("patrolLimitRight", &EnemyGrounded::patrolLimitRight);
  b.field("health", &EnemyGrounded::health);
  b.field("soundRangAttack", &EnemyGrounded::soundRangAttack);
  b.field("hurtSound", &EnemyGrounded::hurtSound);
  b.field("hurtSoundVolume", &EnemyGrounded::hurtSoundVolume);
  b.field("deadSound", &EnemyGrounded::deadSound);
  b.field("deadSoundVolume", &EnemyGrounded::deadSoundVolume);
  b.field("attackType", &EnemyGrounded::attackType);
  b.field("fireRate", &EnemyGrounded::fireRate);
  b.field("detectDistance", &EnemyGrounded::detectDistance);
  b.field("meleePoint", &EnemyGrounded::meleePoint);
  b.field("meleeAttackZone", &EnemyGrounded::meleeAttackZone);
  b.field("meleeAttackCheckPlayer", &EnemyGrounded::meleeAttackCheckPlayer);
  b.field("meleeDamage", &EnemyGrounded::meleeDamage);
  b.field("rangePoint", &EnemyGrounded::rangePoint);
  b.field("rangeprojectile", &EnemyGrounded::rangeprojectile);
  b.field("fireDelay", &EnemyGrounded::fireDelay);
  b.field("allowThrowGrenade", &EnemyGrounded::allowThrowGrenade);
  b.field("angleThrow", &EnemyGrounded::angleThrow);
  b.field("throwForce", &EnemyGrounded::throwForce);
  b.field("throwPosition", &EnemyGrounded::throwPosition);
  b.field("_Grenade", &EnemyGrounded::_Grenade);
  b.field("ignorePlayerThroughEnemy", &EnemyGrounded::ignorePlayerThroughEnemy);
  b.field("makeDamage", &EnemyGrounded::makeDamage);
  b.field("rateDamage", &EnemyGrounded::rateDamage);
  b.method("ThrowGrenade", &EnemyGrounded::ThrowGrenade);
}

namespace {
const Player* heroOf() {
  const GameManager* gm = GameManager::Instance.get();
  return gm ? gm->Player.get() : nullptr;
}
// A missing manager or hero counts as not playing, so callers need no null check of their own.
bool heroPlaying() {
  const Player* p = heroOf();
  return p && p->isPlaying;
}
}  // namespace

void EnemyGrounded::awake() {
  controller = getComponent<Controller2D>();
  animator = getComponent<Animator>();
}

// Everything the first update reads is set here, before it: an enemy spawned during play must not
// compare its x with patrol limits of 0 for a frame.
void EnemyGrounded::start() {
  controller = getComponent<Controller2D>();
  animator = getComponent<Animator>();
  const Vec3 s = transform().localScale();
  _direction = Vec2{-1, 0};
  if (moveSpeed == 0 && s.x <= 0) _direction = Vec2{1, 0};  // a sentry looks the way its sprite faces
  _startPosition = transform().position2();
  _startScale = Vec2{s.x, s.y};
  isChasing = false;
  isPlaying = true;
  isSocking = false;
  // The first attack comes no sooner than one fireRate after the start.
  _fireIn = fireRate;
  currentHealth = health;
  if (Controller2D* c = controller.get()) c->collisions.faceDir = -1;
  const float x = transform().position().x;
  _patrolLimitLeft = x - patrolLimitLeft;
  _patrolLimitRight = x + patrolLimitRight;
}

void EnemyGrounded::Flip() {
  _direction = Vec2{-_direction.x, -_direction.y};
  const Vec3 s = transform().localScale();
  transform().setLocalScale(Vec3{-s.x, s.y, s.z});
}

void EnemyGrounded::update() {
  // A stop freezes the timers as well, since nothing below this line runs.
  if (isStop) return;
  const float dt = time().deltaTime;
  if (Animator* a = animator.get()) a->setFloat("speed", std::fabs(velocity.x));
  // Counts on through a stun or a blow, unlike the walker's timer: with fireRate 1, a stun of 1.5
  // s ends with the next attack ready.
  _fireIn -= dt;
  if (!isPlaying || isSocking || !heroPlaying()) {
    velocity.x = 0;
    return;
  }

  // The turn comes waitingTurn seconds after its cause was seen. The causes are not tested during
  // the wait or on the frame of the flip, so the next test already uses the new direction and the
  // same wall does not start another wait. The attack ray below is still cast while waiting.
  if (isWaiting) {
    waitingTime += dt;
    if (waitingTime >= waitingTurn) {
      isWaiting = false;
      waitingTime = 0;
      Flip();
    }
  } else if (const Controller2D* c = controller.get()) {
    const auto& col = c->collisions;
    const float x = transform().position().x;
    // Side contacts and patrol limits count only in the direction of travel, and a ledge only with
    // ground below, so a falling soldier does not begin a wait over empty space.
    if ((_direction.x > 0 && col.right) || (_direction.x < 0 && col.left) ||
        (!canBeFallDown && !c->isGrounedAhead(isFacingRight()) && col.below) ||
        (usePatrol && ((isFacingRight() && x > _patrolLimitRight) || (!isFacingRight() && x <= _patrolLimitLeft))))
      isWaiting = true;
  }

  if (attackType == WeaponsType::None || isSocking) return;
  const PhysicsWorld* pw = PhysicsWorld::of(world());
  if (!pw) return;
  const RayHit hit = pw->space().raycast(transform().position2(), _direction, detectDistance, playerLayer);
  // Set by any hit on playerLayer, and lateUpdate stands still for as long as it holds, also
  // between two attacks. Attacking asks for more: a Player on the object hit and a timer that has
  // run out.
  isDetectingPlayer = hit.hit;
  if (hit && hit.object && hit.object->getComponent<Player>() && _fireIn <= 0) {
    // Restarted before the attack begins, so the wind-up counts towards the interval.
    _fireIn = fireRate;
    if (attackType == WeaponsType::Melee)
      startSequence(MeleeAttack(meleeAttackCheckPlayer));
    else if (attackType == WeaponsType::Range && allowThrowGrenade)
      ThrowGrenade();
    else if (attackType == WeaponsType::Range)
      startSequence(RangeAttack());
  }
}

void EnemyGrounded::lateUpdate() {
  const GameManager* gm = GameManager::Instance.get();
  if (isStop || !gm || gm->State != GameState::Playing) return;
  // Clears y too and skips Move, so a soldier caught in mid-air hangs there until the stun or
  // sighting ends.
  if (!isPlaying || isSocking || isDetectingPlayer) {
    velocity = Vec3{};
    return;
  }
  if (!heroPlaying()) return;
  // A chase replaces the whole patrol step: no gravity, no smoothing and no Controller2D.
  if (isChasing && isAllowChasingPlayer) {
    chase();
    return;
  }
  // Set by chase when a soldier without gravity loses a hero who hides. It hovers on the spot
  // until he is visible again, and the chase goes on from the next frame.
  if (detectToWaiting) {
    if (const Player* p = heroOf(); p && !enemies::IsHidden(p->gameObject())) {
      isChasing = true;
      detectToWaiting = false;
    }
    return;
  }
  Controller2D* c = controller.get();
  const float dt = time().deltaTime;
  // Only x is held during the wait; gravity below still applies, so the soldier stays on the
  // ground.
  if (isWaiting)
    velocity.x = 0;
  else {
    const float smoothing = c && c->collisions.below ? 0.1f : 0.2f;
    velocity.x = smoothDamp(velocity.x, _direction.x * moveSpeed, velocityXSmoothing, smoothing, dt);
  }
  velocity.y -= gravity * dt;
  if (!c) return;
  c->Move(velocity * dt, false);
  // Keeps gravity from adding up while the soldier stands, which would otherwise make it drop at
  // full speed from the next edge.
  if (c->collisions.above || c->collisions.below) velocity.y = 0;
}

// Moves straight towards a point offsetPlayerY above the hero, at chaseSpeed. When the hero hides,
// a soldier without gravity waits for him, while one with gravity drops the chase and goes back to
// its patrol.
void EnemyGrounded::chase() {
  const Player* p = heroOf();
  if (!p) return;
  Transform& t = transform();
  if (enemies::IsHidden(p->gameObject())) {
    isChasing = false;
    if (gravity == 0) {
      detectToWaiting = true;
    } else {
      const Vec3 s = t.localScale();
      t.setLocalScale(Vec3{velocity.x > 0 ? -std::fabs(s.x) : std::fabs(s.x), s.y, s.z});
    }
    return;
  }
  const Vec3 me = t.position();
  const Vec3 hero = p->transform().position();
  const Vec3 target{hero.x, hero.y + offsetPlayerY, hero.z};
  const float dist3 = (hero - me).length();
  const float dist2 = (hero.xy() - me.xy()).length();
  // Neither distance ends the chase. isChasing stays set, so the soldier holds its place and sets
  // off again once the hero is between the two. Both are measured to the hero himself, not to the
  // raised target.
  if (dist3 <= finishDistance || dist2 >= dismissPlayerDistance) return;
  const Vec3 d = target - me;
  const float len = d.length();
  const float step = chaseSpeed * time().deltaTime;
  // With 4 units to go and a step of 0.1 it covers 1/40 of the way; with 0.05 to go it lands on
  // the target instead of overshooting and jittering around it. The zero test keeps the division
  // from ever seeing a length of 0.
  t.setPosition(len <= step || len == 0 ? target : me + d * (step / len));
  // Positive when the hero is to the left, because the sprite faces left at a positive x scale.
  // The absolute value below keeps the soldier's size whatever way it faced before.
  _directionFace = me.x > hero.x ? 1.0f : -1.0f;
  const Vec3 s = t.localScale();
  t.setLocalScale(Vec3{_directionFace * std::fabs(s.x), s.y, s.z});
}

Sequence EnemyGrounded::MeleeAttack(float delay) {
  if (Animator* a = animator.get()) a->setTrigger("attack");
  // Locks update and lateUpdate for the whole blow, so each way out of this sequence has to set it
  // again or the soldier would stay frozen.
  isPlaying = false;
  co_await seconds(delay);
  // A stun still running when the wind-up ends cancels the blow.
  if (isSocking) {
    isPlaying = true;
    co_return;
  }
  const PhysicsWorld* pw = PhysicsWorld::of(world());
  const Vec2 centre = meleePoint ? meleePoint->transform().position2() : transform().position2();
  // A cast of length 0 is an overlap test.
  const OverlapHit hit = pw ? pw->space().overlapCircle(centre, meleeAttackZone, playerLayer) : OverlapHit{};
  ICanTakeDamage* target = nullptr;
  if (hit && hit.object) {
    // Once per blow, not per frame: the first component that can be hurt takes it.
    for (const auto& comp : hit.object->components())
      if ((target = dynamic_cast<ICanTakeDamage*>(comp.get()))) break;
  }
  // A miss frees the soldier at once; a blow that lands holds it for another fireRate.
  if (!target) {
    isPlaying = true;
    co_return;
  }
  const Vec2 at = hit.object->transform().position2();
  target->TakeDamage(meleeDamage, Vec2{}, &gameObject(), Vec3{at.x, at.y, 0});
  co_await seconds(fireRate);
  isPlaying = true;
}

// Unlike a melee blow this leaves isPlaying set, so update goes on during the delay. Muzzle and
// direction are read after the wait, and a soldier that turned meanwhile shoots the new way.
Sequence EnemyGrounded::RangeAttack() {
  if (Animator* a = animator.get()) a->setTrigger("attack");
  co_await seconds(fireDelay);
  // Dead stops this sequence; the check keeps a dead rifleman silent whatever path killed it.
  if (isDead) co_return;
  const Vec3 muzzle = rangePoint ? rangePoint->transform().position() : transform().position();
  enemies::FireShot(gameObject(), rangeprojectile, muzzle, _direction);
  SoundManager::PlaySfx(soundRangAttack);
}

void EnemyGrounded::ThrowGrenade() {
  // Checked again although update has tested the flag, because the method is also registered by
  // name and can be reached without update.
  if (!allowThrowGrenade || _Grenade.empty()) return;
  const Vec3 at = throwPosition ? throwPosition->transform().position() : transform().position();
  // A crowd throws all the time: spent grenades come back from the pool's free lists.
  GameObject* g = SpawnSystemHelper::Spawn(world(), _Grenade, at, 0);
  if (!g) {
    log::warning("Enemy: cannot spawn {}", _Grenade.name);
    return;
  }
  // The sign of the scale is the facing; its size is not (a grown soldier still throws ahead).
  const float angle = transform().localScale().x < 0 ? angleThrow : 180 - angleThrow;
  // With angleThrow 60 a soldier facing right throws at 60 degrees and one facing left at 120, its
  // mirror image. The same angle turns the grenade and its force, so its own x axis points along
  // the throw.
  g->transform().setRotation(angle);
  log::info("{}", g->transform().rotation());
  if (Rigidbody2D* body = g->getComponent<Rigidbody2D>()) {
    // A reused grenade still carries the speed it was put away with.
    body->setVelocity(Vec2{});
    body->setAngularVelocity(0);
    // A throwForce of 300 at 60 degrees gives about (150, 260), and at 120 degrees (-150, 260).
    body->addForce(rotate(Vec2{throwForce, 0}, angle));
  }
  if (Animator* a = animator.get()) a->setTrigger("throw");
}

// There is no guard time here, so each hit on a living soldier counts, and the force is not used:
// the reaction is a stun, not a throw. With 30 health, three hits of 10 kill.
void EnemyGrounded::TakeDamage(float damage, Vec2, GameObject* instigator, Vec3 hitPoint) {
  if (isDead) return;
  enemies::SpawnFx(world(), HurtEffect, hitPoint, 0);
  currentHealth -= damage;
  if (currentHealth <= 0) isDead = true;
  if (enemies::IsBumpedBlock(instigator)) isDead = true;
  HitEvent();
}

void EnemyGrounded::HitEvent() {
  SoundManager::PlaySfx(hurtSound, hurtSoundVolume);
  // Not on the killing blow: a trigger left set would pull the dead soldier out of its death pose.
  if (Animator* a = animator.get(); a && !isDead) a->setTrigger("hurt");
  // An inactive soldier gets no stun, but a fatal hit still goes straight to Dead, so points and
  // bonus are not lost.
  if (gameObject().activeInHierarchy())
    startSequence(PushBack(sockingTime));
  else if (isDead)
    Dead();
}

Sequence EnemyGrounded::PushBack(float delay) {
  isSocking = true;
  // isSocking stays set after death; only the reset clears it.
  if (isDead) {
    Dead();
    co_return;
  }
  co_await seconds(delay);
  velocity = Vec3{};
  isPlaying = true;
  isSocking = false;
}

void EnemyGrounded::Dead() {
  isPlaying = false;
  // Keeps a blow or shot that is still waiting out its delay from landing after death.
  stopAllSequences();
  SoundManager::PlaySfx(deadSound, deadSoundVolume);
  if (pointToGivePlayer != 0)
    if (GameManager* gm = GameManager::Instance.get()) gm->AddPoint(pointToGivePlayer, transform());
  enemies::SpawnAt(world(), BonusItem, transform().position(), transform().rotation());
  if (Animator* a = animator.get()) a->setTrigger("die");
  velocity.x = 0;
  std::vector<BoxCollider2D*> boxes;
  gameObject().getComponents<BoxCollider2D>(boxes);
  // Only box colliders are switched off; other shapes on the soldier stay as they are.
  for (BoxCollider2D* b : boxes) b->setEnabled(false);
  // A delayed call rather than a timed destroy: a reset before it is due can still call it off.
  cancelInvoke(&EnemyGrounded::removeAfterDeath);
  invoke(&EnemyGrounded::removeAfterDeath, destroyTime);
  // With update and lateUpdate off, the body stays where it died until it is removed or reset.
  setEnabled(false);
}

void EnemyGrounded::removeAfterDeath() {
  if (!isDead) return;
  enemies::SpawnFx(world(), DestroyEffect, transform().position(), 0);
  GameObject* parent = transform().parent() ? &transform().parent()->gameObject() : nullptr;
  // Takes the parent along when there is one, so a soldier must not share its parent with anything
  // that should outlive it.
  world().destroy(parent ? parent : &gameObject());
}

void EnemyGrounded::OnPlayerRespawnInThisCheckPoint(CheckPoint*, Player*) {
  currentHealth = health;
  transform().setPosition(Vec3{_startPosition.x, _startPosition.y, 0});
  transform().setLocalScale(Vec3{_startScale.x, _startScale.y, 1});
  _direction = Vec2{-1, 0};
  velocity = Vec3{};
  isPlaying = true;
  isSocking = false;
  isDead = false;
  _fireIn = fireRate;
  cancelInvoke(&EnemyGrounded::removeAfterDeath);
  gameObject().setActive(true);
  // Undoes the disabling in Dead; without it a revived soldier would stand there without updating.
  // OnRespawn comes last and so finds health, colliders and flags already restored.
  setEnabled(true);
  enemies::SetCollidersEnabled(gameObject(), true);
  OnRespawn();
}

// Freezes the pose and makes both update steps return early. Velocity and timers keep their
// values, so the soldier carries on from the same state when the stop is lifted. Hits still count
// meanwhile.
void EnemyGrounded::IOnStopMovingOn() {
  if (!gameObject().alive()) return;
  log::info("IOnStopMovingOn");
  if (Animator* a = animator.get()) a->setEnabled(false);
  isStop = true;
}

void EnemyGrounded::IOnStopMovingOff() {
  if (Animator* a = animator.get()) a->setEnabled(true);
  isStop = false;
}

// Serves the soldier's own trigger and also touches passed on by EnemyContactDamage. Both use the
// one nextDamage, so overlapping zones cannot hurt the hero twice within rateDamage.
void EnemyGrounded::onTriggerStay(Collider2D& other) {
  if (isDead) return;
  ContactDamageToPlayer(gameObject(), other, makeDamage, rateDamage, nextDamage, ignorePlayerThroughEnemy);
}

// A soldier's trigger hooks only hurt the hero, on whichever of its layers it is: a crowd of
// soldiers touching each other and the shots among them make no pairs.
[[maybe_unused]] static const bool fq_hears_EnemyGrounded =
    declareTriggerHearing(EnemyGrounded::staticType(), {"Player", "HidingZone", "IgnoreAll"});

}  // namespace fq
