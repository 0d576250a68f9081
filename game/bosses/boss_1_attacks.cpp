// The ten scripted attacks of BOSS_1. Each raises its flag for as long as it runs; the attack
// order waits on those flags.
#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/render/ghost_trail.h"
#include "game/bosses/boss_1.h"
#include "game/camera/camera_play.h"
#include "game/core/spawn_system_helper.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/player/player.h"
#include "game/projectiles/tornado_bullet.h"

namespace fq {

namespace {

// Plain Euclidean length, used below for arrival tests on flights and dives and for measuring the
// gap to a ceiling.
float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

// The three flying attacks share one starter and differ only in its two flags; both false means
// the dive. None, or a number outside the enum, starts nothing.
void BOSS_1::StartAttack(Attacks a) {
  switch (a) {
    case Attacks::Disappear:
      DisappearShowAction();
      break;
    case Attacks::ThrowStone:
      ThrowStoneCoAction();
      break;
    case Attacks::SpeedAttack:
      SpeedAttackCoAction();
      break;
    case Attacks::SuperAttack:
      SuperAttackCoAction();
      break;
    case Attacks::FallingObjAttack:
      FallingObjectAttackCoAction();
      break;
    case Attacks::FlyingAttack:
      FlyingAttackCoAction(false, false);
      break;
    case Attacks::FlyingThrow:
      FlyingAttackCoAction(true, false);
      break;
    case Attacks::FlyingSpreadBullet:
      FlyingAttackCoAction(false, true);
      break;
    case Attacks::TornadoAttack:
      TORNADOAttackCoAction();
      break;
    case Attacks::Boomerang:
      BoomerangAttackCoAction();
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- disappear

void BOSS_1::DisappearShowAction() {
  // With an empty list there would be no element for DisappearCo to index, so the attack is
  // refused before its sequence starts.
  if (disappearPoints.empty()) {
    log::warning("BOSS_1 \"{}\": the disappear attack has no points to reappear at; skipped", gameObject().name());
    disapearing = false;
    return;
  }
  startSequence(DisappearCo());
}

// Keeps the flag up for one second while the clip plays, then puts the boss at a random entry of
// disappearPoints. The list must not be empty, which DisappearShowAction checks. The sound plays
// twice, on leaving and on reappearing.
Sequence BOSS_1::DisappearCo() {
  disapearing = true;
  SoundManager::PlaySfx(disappearSound);
  if (Animator* a = anim()) a->setTrigger("disappear");
  co_await seconds(1);
  const Vec3 p =
      disappearPoints[static_cast<size_t>(world().random().range(0, static_cast<int>(disappearPoints.size())))];
  transform().setPosition(p);
  SoundManager::PlaySfx(disappearSound);
  disapearing = false;
  ran(Attacks::Disappear);
}

// ---------------------------------------------------------------- stones

void BOSS_1::ThrowStoneCoAction() {
  // Only the clip, the sound and a pause start here; the stones themselves are made by
  // AnimThrowAttack when the clip raises its event. FlyingAttackCo uses this same path for its
  // stone variant.
  SoundManager::PlaySfx(throwSound);
  if (Animator* a = anim()) a->setTrigger("Throw");
  IdlePause(0.2f, 1.0f);
}

void BOSS_1::AnimThrowAttack() {
  if (isDead || Stone.empty()) return;
  LookAtPlayer();
  const Vec3 from = attackPoint ? attackPoint->transform().position() : transform().position();
  for (int i = 0; i < speadBullet; ++i) {
    SpawnParams sp;
    // With useTrack the stones start stacked half a unit apart, so five of them stand 0, 0.5, 1,
    // 1.5 and 2 above the throwing point. Without it they all start at the same spot and only the
    // offset given to Init tells them apart.
    sp.position = from + Vec3{0, static_cast<float>(i) * (useTrack ? 0.5f : 0.0f), 0};
    sp.rotation = 0;
    GameObject* s = world().instantiate(Stone.name, sp);
    if (!s) continue;
    // The integer division centres the offsets on zero: five stones get 2, 1, 0, -1, -2. An even
    // count leans upward, four giving 2, 1, 0, -1.
    if (ChasingStone* c = s->getComponent<ChasingStone>())
      c->Init(static_cast<float>(speadBullet / 2 - i), 0, useTrack);
    // Each stone is scheduled for removal after ts_timeToLive seconds, so stones that hit nothing
    // do not pile up.
    world().destroy(s, ts_timeToLive);
  }
  // Ground and flying throws share this event, so isFlyingAttack decides which of the two is
  // recorded. It must therefore still be raised when the event arrives.
  ran(isFlyingAttack ? Attacks::FlyingThrow : Attacks::ThrowStone);
}

// ---------------------------------------------------------------- speed

void BOSS_1::SpeedAttackCoAction() { startSequence(SpeedAttackCo()); }

// Changes only the speed multiplier and the ghost trail for speedAttackTime seconds and never
// touches the position. With the defaults mulSpeed is 5 for 3 seconds, then 1 again.
Sequence BOSS_1::SpeedAttackCo() {
  SoundManager::PlaySfx(speedAttackSound);
  isAttackSpeed = true;
  ran(Attacks::SpeedAttack);
  mulSpeed = Speed;
  if (GhostTrail* g = ghost_.get()) g->allowGhost = speedAttackUseGhostFX;
  co_await seconds(speedAttackTime);
  isAttackSpeed = false;
  mulSpeed = 1;
  moving = true;
  if (GhostTrail* g = ghost_.get()) g->allowGhost = false;
}

// ---------------------------------------------------------------- super attack waves

void BOSS_1::SuperAttackCoAction() { startSequence(SuperAttackCo()); }

Sequence BOSS_1::SuperAttackCo() {
  superAttackCurrentBulletNumber = 0;
  isSuperAttacking = true;
  while (superAttackCurrentBulletNumber < attackTimes) {
    // Tested before each wave, so once the game leaves Playing no further wave appears. The break
    // still reaches the line that lowers the flag.
    const GameManager* gm = GameManager::Instance.get();
    if (!gm || gm->State != GameState::Playing) break;
    if (!SuperAttackBullet.empty()) {
      SpawnParams sp;
      sp.position = superAttackBulletAt;
      if (world().instantiate(SuperAttackBullet.name, sp)) ran(Attacks::SuperAttack);
    }
    if (useWaveAnimation)
      if (Animator* a = anim()) a->setTrigger("SuperAttack");
    SoundManager::PlaySfx(superAttackSound);
    // The pause also follows the last wave, so the flag stays up for attackTimes * delayPerAttack
    // seconds: 5 * 1.5 = 7.5 with the defaults.
    co_await seconds(delayPerAttack);
    ++superAttackCurrentBulletNumber;
  }
  isSuperAttacking = false;
}

// ---------------------------------------------------------------- the falling row

void BOSS_1::FallingObjectAttackCoAction() { startSequence(FallingObjectAttackCo()); }

// Finds a height for the row, spawns it, then plays two clips: the preparation at once and
// "fallingAttackB" shortly before delayFA runs out. The flag drops one second after the second
// clip starts.
Sequence BOSS_1::FallingObjectAttackCo() {
  isFallingObjectAttack = true;
  float h = distancePlayerHeadFA;
  if (const Player* p = hero())
    if (const PhysicsWorld* pw = PhysicsWorld::of(world())) {
      // The ray starts one unit above the hero's position and looks straight up for a ceiling on
      // layerGround.
      const Vec2 from = p->transform().position2() + Vec2{0, 1};
      const RayHit hit = pw->space().raycast(from, Vec2{0, 1}, 100, layerGround);
      if (hit) {
        // Measured from the hero's position, not from the ray's start. A ceiling 4 units up is
        // nearer than the default 5, so h becomes 3.4 and the row stays 0.6 below it; one at 5 or
        // beyond leaves h at 5.
        const float d = length(hit.point - p->transform().position2());
        if (d < distancePlayerHeadFA) h = d - 0.6f;
      }
    }
  if (!fallingAttackBullet.empty()) {
    // The row lays itself out when it starts, so its settings go in with the spawn.
    std::vector<FieldOverride> init{
        {"FallingProjectileBullet", "numberBullet", Json(numberBulletFA)},
        {"FallingProjectileBullet", "delay", Json(delayFA)},
        {"FallingProjectileBullet", "speed", Json(speedFA)},
        {"FallingProjectileBullet", "space", Json(spaceFA)},
    };
    SpawnParams sp;
    sp.position = transform().position() + Vec3{0, h, 0};
    sp.rotation = 0;
    sp.overrides = &init;
    tempFallingBullet = world().instantiate(fallingAttackBullet.name, sp);
    if (tempFallingBullet) ran(Attacks::FallingObjAttack);
  }
  if (Animator* a = anim()) a->setTrigger("fallingAttack");
  SoundManager::PlaySfx(soundBPrepareFA);
  // The strike clip starts 0.1 seconds ahead of delayFA, 0.9 seconds in with the default. The max
  // keeps the wait from going negative when delayFA is under 0.1.
  co_await seconds(std::max(0.0f, delayFA - 0.1f));
  // The boss may have died during the wait, in which case its row is taken away. The handle is
  // read again because the row may be gone by now, and the call goes by name so the row's type is
  // not needed here.
  if (isDead)
    if (GameObject* row = tempFallingBullet.get())
      for (const auto& c : row->components()) c->callMethod("RemoveAllBullets");
  if (Animator* a = anim()) a->setTrigger("fallingAttackB");
  SoundManager::PlaySfx(soundAttackFA);
  co_await seconds(1);
  isFallingObjectAttack = false;
}

// ---------------------------------------------------------------- flying attacks

void BOSS_1::FlyingAttackCoAction(bool throwStone, bool throwSpreadBullet) {
  if (flyPoints.empty()) {
    log::warning("BOSS_1 \"{}\": the flying attack has no points to fly to; skipped", gameObject().name());
    isFlyingAttack = false;
    return;
  }
  startSequence(FlyingAttackCo(throwStone, throwSpreadBullet));
}

// Flies to a random fly point, then does one of three things: spread shot, stone throw or dive.
// The spread shot wins if both arguments are true. All three end in the same cleanup, which
// returns the animator bools and flags to rest.
Sequence BOSS_1::FlyingAttackCo(bool throwStone, bool throwSpreadBullet) {
  isFlyingAttack = true;
  const Vec3 point = flyPoints[static_cast<size_t>(world().random().range(0, static_cast<int>(flyPoints.size())))];
  if (Animator* a = anim()) a->setBool("isFlying", true);
  // Arrival within 0.1 units is enough. Each frame covers at most fly_speed * deltaTime, so 3
  // units a second at 0.02 seconds a frame moves 0.06. fly_speed must be above zero or the boss
  // never arrives and the flag stays up.
  while (length(transform().position2() - point.xy()) > 0.1f) {
    LookAtPlayer();
    transform().setPosition(Vec3{moveTowards(transform().position2(), point.xy(), fly_speed * time().deltaTime), 0});
    co_await nextFrame();
  }
  if (throwSpreadBullet) {
    co_await seconds(world().random().range(0.5f, 2.0f));
    LookAtPlayer();
    if (Animator* a = anim()) a->setTrigger("SkillSpread");
    // Keeps the boss in the air, with isFlyingAttack raised, for another 0.5 to 1 second after the
    // trigger so that the clip has time to play.
    co_await seconds(world().random().range(0.5f, 1.0f));
  } else if (throwStone) {
    co_await seconds(world().random().range(0.5f, 2.0f));
    LookAtPlayer();
    ThrowStoneCoAction();
    co_await seconds(world().random().range(0.5f, 1.0f));
  } else {
    isFlyingAttackPrepare = true;
    SoundManager::PlaySfx(soundFlyingAttackPrepare, 0.7f);
    spawnFx(FlyingAttackBeginFX, centerPoint ? centerPoint->transform().position() : transform().position());
    co_await seconds(waitingBeforeAttack);
    Player* p = hero();
    // The hero is looked up after the wait, since he may have died or stopped playing meanwhile.
    // Then the dive is skipped and control goes straight to the cleanup.
    if (p && p->isPlaying) {
      LookAtPlayer();
      const Vec2 c = centerPoint ? centerPoint->transform().position2() : transform().position2();
      // The aim is refined in steps: the hero's position, then the centre of his box, then the
      // point where a ray from the boss meets the Player layer. Each step is a fallback for the
      // next.
      Vec2 aim = p->transform().position2();
      if (const BoxCollider2D* box = p->getComponent<BoxCollider2D>()) aim = box->bounds().center();
      targetFlyingAttack = aim;
      if (const PhysicsWorld* pw = PhysicsWorld::of(world())) {
        const Vec2 d = aim - c;
        const float len = length(d);
        // Guards the division when the boss's centre is exactly on the aim point.
        if (len > 0) {
          const RayHit hit = pw->space().raycast(c, d * (1 / len), 100, LayerMask::getMask({"Player"}));
          if (hit) targetFlyingAttack = hit.point;
        }
      }
      SoundManager::PlaySfx(airAttackSound);
      if (Animator* a = anim()) a->setBool("isFlyingAttack", true);
      if (GameObject* fx = FlyingAttackDurationFX.get()) fx->setActive(true);
      // The dive damage lands with the end of the dive, so the preparation window closes here.
      isFlyingAttackPrepare = false;
      // The target was fixed before the dive and is not updated, so a hero who moves can get out
      // of the way. flyAttackSpeed must be above zero for the loop to end.
      while (length(transform().position2() - targetFlyingAttack) > 0.5f) {
        transform().setPosition(
            Vec3{moveTowards(transform().position2(), targetFlyingAttack, flyAttackSpeed * time().deltaTime), 0});
        co_await nextFrame();
      }
      ran(Attacks::FlyingAttack);
      spawnFx(FlyingAttackEndFX, transform().position());
      if (GameObject* fx = FlyingAttackDurationFX.get()) fx->setActive(false);
      SoundManager::PlaySfx(soundFlyingAttackExplosion);
      if (const PhysicsWorld* pw = PhysicsWorld::of(world())) {
        const Vec2 at = centerPoint ? centerPoint->transform().position2() : transform().position2();
        // Damage depends on who is within one unit of the boss's centre now, not on the earlier
        // aim.
        const OverlapHit h = pw->space().overlapCircle(at, 1, LayerMask::getMask({"Player"}));
        if (h && h.object)
          if (Player* victim = h.object->getComponent<Player>())
            victim->TakeDamage(static_cast<float>(flyingAttackDamage), Vec2{0, 3}, &gameObject(),
                               Vec3{h.object->transform().position().x, h.object->transform().position().y, 0});
      }
    }
  }
  if (Animator* a = anim()) {
    a->setBool("isFlying", false);
    a->setBool("isFlyingAttack", false);
  }
  isFlyingAttack = false;
  isFlyingAttackPrepare = false;
  // The flight set positions directly, so any speed left from before it is dropped and the boss
  // resumes from rest.
  velocity = Vec3{};
}

void BOSS_1::AnimSpreadAttack() {
  if (isDead) return;
  SoundManager::PlaySfx(spreadBulletAttackSound, 0.7f);
  // GetNextObject logs the pool's own error when the shot was never preloaded.
  GameObject* shot = SpawnSystemHelper::GetNextObject(spreadBullet, false);
  if (!shot) return;
  // Placed before it is activated, so the shot does not come alive at its previous place.
  shot->transform().setPosition(transform().position());
  shot->setActive(true);
  ran(Attacks::FlyingSpreadBullet);
}

// ---------------------------------------------------------------- tornado

void BOSS_1::TORNADOAttackCoAction() { startSequence(TornadoCo()); }

// Starts the clip, waits each frame for AnimTornatoAttack to open TA_allowSpawn, then spawns the
// tornadoes one after another.
Sequence BOSS_1::TornadoCo() {
  isTornadoAttacking = true;
  // Cleared before the trigger, so an event left over from an earlier clip cannot release the
  // tornadoes early.
  TA_allowSpawn = false;
  if (Animator* a = anim()) a->setTrigger(TA_Trigger);
  const double giveUp = time().time + animationEventTimeout;
  while (!TA_allowSpawn) {
    if (time().time >= giveUp) {
      log::warning("BOSS_1 \"{}\": the tornado clip raised no AnimTornatoAttack; the attack ends", gameObject().name());
      // This early return skips the end of the sequence, so the flag has to be lowered here or the
      // attack order would go on waiting.
      isTornadoAttacking = false;
      co_return;
    }
    co_await nextFrame();
  }
  for (int i = 0; i < TA_numberOfTornado; ++i) {
    if (!TA_Tornado.empty()) {
      SpawnParams sp;
      sp.position = transform().position() + Vec3{0, 0.1f, 0};
      sp.rotation = 0;
      // Spawned inactive so that Init has set direction, damage and speed before the tornado
      // becomes active.
      sp.inactive = true;
      if (GameObject* t = world().instantiate(TA_Tornado.name, sp)) {
        if (TornadoBullet* tb = t->getComponent<TornadoBullet>())
          tb->Init(TA_twoDirection, TA_damagePerBullet, TA_bulletSpeed);
        t->setActive(true);
        ran(Attacks::TornadoAttack);
      }
    }
    // The delay follows the last tornado too: one tornado with the defaults holds the flag for 1 +
    // 1 = 2 seconds after the event.
    co_await seconds(TA_timneDelayTornado);
  }
  co_await seconds(1);
  isTornadoAttacking = false;
  TA_allowSpawn = false;
}

// Spawns nothing itself; it opens the gate that TornadoCo polls, and adds the shake and sound at
// the moment of the event.
void BOSS_1::AnimTornatoAttack() {
  if (isDead) return;
  TA_allowSpawn = true;
  if (TA_earthQuakeFX) CameraPlay::EarthQuakeShake(world());
  SoundManager::PlaySfx(TA_sound);
}

// ---------------------------------------------------------------- boomerang

void BOSS_1::BoomerangAttackCoAction() { startSequence(BoomerangCo()); }

// Waits for AnimBoomerang or the timeout, then swings the boomerang out and back along a sine.
// Every outcome, including a timeout or a lost boomerang, passes through the cleanup at the end.
Sequence BOSS_1::BoomerangCo() {
  isBoomerangeAttacking = true;
  if (Animator* a = anim()) a->setBool("boomerangAttack", true);
  velocity.x = 0;
  allowThrowObject = false;
  const double giveUp = time().time + animationEventTimeout;
  while (!allowThrowObject && time().time < giveUp) co_await nextFrame();
  // The result is copied before the flag is cleared, because the branches below still need to know
  // whether the event came or the time ran out.
  const bool thrown = allowThrowObject;
  allowThrowObject = false;
  if (thrown && !BA_bullet.empty()) {
    SoundManager::PlaySfx(BA_soundBegin);
    const Vec3 start0 = BA_startPoint ? BA_startPoint->transform().position() : transform().position();
    SpawnParams sp;
    sp.position = start0;
    sp.rotation = 0;
    _BA_bullet = world().instantiate(BA_bullet.name, sp);
    if (_BA_bullet) ran(Attacks::Boomerang);
    const float reach = isFacingRight() ? BA_distance : -BA_distance;
    // The far point is fixed at release from the facing at that moment, while the near point is
    // read again every frame. The boomerang thus returns to where the boss is now.
    const Vec2 target = start0.xy() + Vec2{reach, 0};
    float angle = 0;
    for (;;) {
      // The angle is in degrees and half a turn is the whole flight, so it lasts 180 /
      // BA_bulletSpeed seconds: 60 with the default 3, or 2 at a speed of 90.
      angle += BA_bulletSpeed * time().deltaTime;
      if (angle >= 180) break;
      // A hit may have removed the boomerang: then the swing is simply over.
      GameObject* b = _BA_bullet.get();
      if (!b || !b->activeInHierarchy()) break;
      const Vec2 start = BA_startPoint ? BA_startPoint->transform().position2() : transform().position2();
      // The sine gives the share of the way out: 0.5 at 30 degrees, which is 4 of 8 units, 1 at 90
      // degrees, and back to 0 at 180.
      const float k = std::clamp(std::sin(angle * 3.14159265f / 180.0f), 0.0f, 1.0f);
      b->transform().setPosition(Vec3{start + (target - start) * k, 0});
      co_await nextFrame();
    }
  } else if (!thrown) {
    log::warning("BOSS_1 \"{}\": the boomerang clip raised no AnimBoomerang; the attack ends", gameObject().name());
  }
  removeBoomerang();
  isBoomerangeAttacking = false;
  if (Animator* a = anim()) a->setBool("boomerangAttack", false);
  SoundManager::PlaySfx(BA_soundEnd);
  velocity.x = 0;
}

// Only signals the release; BoomerangCo sees it on its next check and does the throwing.
void BOSS_1::AnimBoomerang() {
  if (isDead) return;
  allowThrowObject = true;
}

}  // namespace fq
