/*
 * Runs a walking boss from waking to death through a few flags and timed sequences. Play() sets
 * `moving` and starts the attack-type cycle; update() then walks the boss and, once the hero is in
 * reach, starts a strike together with a rest that clears `moving`. The cycle only chooses
 * currentAttackType, which CheckGunAttack reads; the throws are separate methods. TakeDamage ends
 * it all: it sets isDead, stops the sequences and may schedule the level's finish.
 */
#include "game/bosses/boss_super.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/render/ghost_trail.h"
#include "engine/render/sprite_renderer.h"
#include "game/bosses/boss_1.h"
#include "game/bosses/boss_arena.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/player/player.h"
#include "game/player/range_attack.h"

namespace fq {

// Parses into a local entry and assigns `out` last, so a bad value leaves `out` untouched. A
// missing key keeps the struct's default: {"delayMin": 1} gives Melee with delays 1 to 5.
bool FieldTraits<BossAttackSquence>::fromJson(const Json& j, BossAttackSquence& out, const FieldContext& c,
                                              std::string& err) {
  if (!j.is_object()) {
    err = "expected {\"attackType\", \"delayMin\", \"delayMax\", \"sound\"}";
    return false;
  }
  BossAttackSquence o;
  if (auto it = j.find("attackType");
      it != j.end() && !FieldTraits<BOSSAttackType>::fromJson(*it, o.attackType, c, err))
    return false;
  if (auto it = j.find("delayMin"); it != j.end() && !FieldTraits<float>::fromJson(*it, o.delayMin, c, err))
    return false;
  if (auto it = j.find("delayMax"); it != j.end() && !FieldTraits<float>::fromJson(*it, o.delayMax, c, err))
    return false;
  if (auto it = j.find("sound"); it != j.end() && !FieldTraits<AudioClipRef>::fromJson(*it, o.sound, c, err))
    return false;
  out = std::move(o);
  return true;
}

Json FieldTraits<BossAttackSquence>::toJson(const BossAttackSquence& v) {
  return Json{{"attackType", FieldTraits<BOSSAttackType>::toJson(v.attackType)},
              {"delayMin", v.delayMin},
              {"delayMax", v.delayMax},
              {"sound", FieldTraits<AudioClipRef>::toJson(v.sound)}};
}

FQ_REGISTER(BOSS_SUPER) {
  b.field("isBoss", &BOSS_SUPER::isBoss);
  b.field("activeBossWhenDie", &BOSS_SUPER::activeBossWhenDie);
  b.field("speed", &BOSS_SUPER::speed);
  b.field("distanceDetectPlayer", &BOSS_SUPER::distanceDetectPlayer);
  b.field("pointToAdd", &BOSS_SUPER::pointToAdd);
  b.field("health", &BOSS_SUPER::health);
  b.field("BossAttacks", &BOSS_SUPER::BossAttacks);
  b.field("playerLayer", &BOSS_SUPER::playerLayer);
  b.field("centerPoint", &BOSS_SUPER::centerPoint);
  b.field("attackZone", &BOSS_SUPER::attackZone);
  b.field("givePlayerDamage", &BOSS_SUPER::givePlayerDamage);
  b.field("delayHit", &BOSS_SUPER::delayHit);
  b.field("hitSound", &BOSS_SUPER::hitSound);
  b.field("deadSound", &BOSS_SUPER::deadSound);
  b.field("meleeSound", &BOSS_SUPER::meleeSound);
  b.field("throwSound", &BOSS_SUPER::throwSound);
  b.field("HealthBar", &BOSS_SUPER::HealthBar);
  b.field("characterImage", &BOSS_SUPER::characterImage);
  b.field("DamageToPlayer", &BOSS_SUPER::DamageToPlayer);
  b.field("rateDamage", &BOSS_SUPER::rateDamage);
  b.field("Stone", &BOSS_SUPER::Stone);
  b.field("attackThrowPoint", &BOSS_SUPER::attackThrowPoint);
  b.field("speadBullet", &BOSS_SUPER::speadBullet);
  b.field("dropBonusItem", &BOSS_SUPER::dropBonusItem);
  b.field("dropItem", &BOSS_SUPER::dropItem);
  b.field("delayFinishLevel", &BOSS_SUPER::delayFinishLevel);
  b.field("destroyFX", &BOSS_SUPER::destroyFX);
  b.field("angleThrow", &BOSS_SUPER::angleThrow);
  b.field("throwForce", &BOSS_SUPER::throwForce);
  b.field("_Grenade", &BOSS_SUPER::_Grenade);
  b.method("Play", &BOSS_SUPER::Play);
  b.method("ThrowStone", &BOSS_SUPER::ThrowStone);
  b.method("ThrowGrenade", &BOSS_SUPER::ThrowGrenade);
  b.method("CheckGunAttack", &BOSS_SUPER::CheckGunAttack);
}

Player* BOSS_SUPER::hero() const {
  GameManager* gm = GameManager::Instance.get();
  return gm ? gm->Player.get() : nullptr;
}

void BOSS_SUPER::awake() {
  body_ = getComponent<Rigidbody2D>();
  animator_ = getComponent<Animator>();
}

void BOSS_SUPER::start() {
  // Keeps the authored x scale, sign included: update() and ThrowCo use x to face left and -x to
  // face right, so the starting pose counts as facing left.
  x = transform().localScale().x;
  if (HealthBarEnemy* bar = HealthBar.get()) bar->maxHealth = bar->currentHealth = health;
  currentAttackType = BOSSAttackType::Melee;
  if (GameManager* gm = GameManager::Instance.get()) gm->AddListener(this);
  // The trace callback captures a handle instead of `this`, so a call after the boss is gone
  // reports null.
  Handle<BOSS_SUPER> self = this;
  world().addTraceField("bossSuper", [self]() -> Json {
    const BOSS_SUPER* b = self.get();
    if (!b) return nullptr;
    return Json{{"x", b->transform().position().x},
                {"y", b->transform().position().y},
                {"health", b->health},
                {"dead", b->isDead}};
  });
  if (!isBoss) Play();
}

// Can be called again, as IOnRespawn does: a running cycle is stopped first so that two never
// advance currentAttack together. An inactive object gets no cycle, and a cycle_ of 0 means none
// is running.
void BOSS_SUPER::Play() {
  if (isDead) return;
  moving = true;
  fightStarted = true;
  if (cycle_) stopSequence(cycle_);
  cycle_ = gameObject().activeInHierarchy() ? startSequence(CycleCo()) : 0;
}

// Searches round centerPoint, or the boss's own position if none is set. The object found must
// carry Player itself, and `at` is written only on success.
bool BOSS_SUPER::heroInStrikeCircle(Vec2* at) const {
  const PhysicsWorld* pw = PhysicsWorld::of(world());
  if (!pw) return false;
  const Vec2 c = centerPoint ? centerPoint->transform().position2() : transform().position2();
  const OverlapHit h = pw->space().overlapCircle(c, attackZone, playerLayer);
  if (!h || !h.object || !h.object->getComponent<Player>()) return false;
  if (at) *at = h.object->transform().position2();
  return true;
}

void BOSS_SUPER::update() {
  const GameManager* gm = GameManager::Instance.get();
  const Player* p = hero();
  // Any one hold is enough to skip the frame. The Success state set on death also stops the boss
  // here, as it isn't Playing.
  if (isDead || (p && p->isFinish) || isStop || isFrozen || isGameOverStop || !gm || gm->State != GameState::Playing)
    return;
  Animator* a = animator_.get();
  if (a) a->setBool("isJump", body_ && std::fabs(body_->velocity().y) > 0.1f);
  const float dt = time().deltaTime;
  bool seen = false;
  if (moving) {
    const PhysicsWorld* pw = PhysicsWorld::of(world());
    if (pw) {
      // The rays start half a unit up, and the right one is cast only after the left one misses,
      // so both flags are never true together.
      const Vec2 eye = transform().position2() + Vec2{0, 0.5f};
      hitLeft = pw->space().raycast(eye, Vec2{-1, 0}, distanceDetectPlayer, playerLayer).hit;
      hitRight = !hitLeft && pw->space().raycast(eye, Vec2{1, 0}, distanceDetectPlayer, playerLayer).hit;
      const Vec3 s = transform().localScale();
      if (hitLeft) {
        transform().translate(Vec2{-speed * dt, 0});
        transform().setLocalScale(Vec3{x, s.y, s.z});
      } else if (hitRight) {
        transform().setLocalScale(Vec3{-x, s.y, s.z});
        transform().translate(Vec2{speed * dt, 0});
      }
      seen = hitLeft || hitRight;
    }
  }
  if (heroInStrikeCircle()) {
    if (!moving) {
      if (a) a->setBool("walk", false);
      return;
    }
    startSequence(StrikeCo());
    startSequence(IdleCo(1, 3));
  }
  if (a) a->setBool("walk", moving && seen);
}

// Has to reach its end to give the walk back; if it is stopped during the wait, `moving` stays
// false until Play() sets it.
Sequence BOSS_SUPER::IdleCo(float min, float max) {
  moving = false;
  co_await seconds(world().random().range(min, max));
  moving = true;
}

Sequence BOSS_SUPER::StrikeCo() {
  if (isDead) co_return;
  ++strikes;
  SoundManager::PlaySfx(meleeSound);
  if (Animator* a = animator_.get()) a->setTrigger("attack");
  co_await seconds(delayHit);
  Vec2 at;
  if (heroInStrikeCircle(&at))
    if (Player* p = hero()) p->TakeDamage(givePlayerDamage, Vec2{0, 3}, &gameObject(), Vec3{at.x, at.y, 0});
}

Sequence BOSS_SUPER::CycleCo() {
  if (BossAttacks.empty()) co_return;
  for (;;) {
    // currentAttack outlives the sequence, so a restart resumes at the entry whose wait was cut
    // short. An entry's type takes effect only after its own delay; until the first one ends, the
    // Melee from start() holds. With three entries the index runs 0, 1, 2, then (2 + 1) % 3 = 0.
    if (currentAttack < 0 || currentAttack >= static_cast<int>(BossAttacks.size())) currentAttack = 0;
    const BossAttackSquence& e = BossAttacks[static_cast<size_t>(currentAttack)];
    co_await seconds(world().random().range(e.delayMin, e.delayMax));
    currentAttackType = BossAttacks[static_cast<size_t>(currentAttack)].attackType;
    currentAttack = (currentAttack + 1) % static_cast<int>(BossAttacks.size());
  }
}

SequenceId BOSS_SUPER::Attack(float delay) { return startSequence(ThrowCo(delay)); }

Sequence BOSS_SUPER::ThrowCo(float delay) {
  co_await seconds(delay);
  if (isDead) co_return;
  const Vec3 s = transform().localScale();
  const Player* p = hero();
  // Turns to the hero before the clip starts; with no hero the boss faces left. The trigger only
  // animates, it spawns no projectile.
  transform().setLocalScale(Vec3{p && p->transform().position().x > transform().position().x ? -x : x, s.y, s.z});
  SoundManager::PlaySfx(throwSound);
  if (Animator* a = animator_.get()) a->setTrigger("Throw");
}

// The throws come from the boss's clips, which play while it waits for its fight too: a boss that
// has not been started throws nothing (it would pelt the hero through the arena's walls).
void BOSS_SUPER::ThrowStone() {
  if (isDead || !fightStarted || Stone.empty()) return;
  // Numbers the stones around the middle: with speadBullet at 5, h is 2 and Init gets 2, 1, 0, -1,
  // -2. An even count is lopsided, 4 giving 2, 1, 0, -1.
  const int h = speadBullet / 2;
  const Vec3 from = attackThrowPoint ? attackThrowPoint->transform().position() : transform().position();
  for (int i = 0; i < speadBullet; ++i) {
    SpawnParams sp;
    sp.position = from;
    sp.rotation = 0;
    if (GameObject* s = world().instantiate(Stone.name, sp))
      if (ChasingStone* c = s->getComponent<ChasingStone>()) c->Init(static_cast<float>(h - i), 0, false);
  }
}

void BOSS_SUPER::ThrowGrenade() {
  if (!fightStarted || _Grenade.empty()) return;
  SpawnParams sp;
  sp.position = attackThrowPoint ? attackThrowPoint->transform().position() : transform().position();
  GameObject* g = world().instantiate(_Grenade.name, sp);
  if (!g) return;
  // Mirrors the angle by the sign of the x scale: 60 stays 60 for a positive one and becomes 180 -
  // 60 = 120 otherwise. The rotation is set before the push because the force is relative to the
  // grenade.
  const float angle = transform().localScale().x > 0 ? angleThrow : 180 - angleThrow;
  g->transform().setRotation(angle);
  log::info("{}", angle);
  if (Rigidbody2D* rb = g->getComponent<Rigidbody2D>()) rb->addRelativeForce(Vec2{throwForce, 0});
  if (Animator* a = animator_.get()) a->setTrigger("throw");
}

void BOSS_SUPER::CheckGunAttack() {
  if (currentAttackType == BOSSAttackType::Normal) RangeAttack(false, true);
}

void BOSS_SUPER::RangeAttack(bool powerBullet, bool buttonUP) {
  // The fq:: is needed because inside the class the plain name means this method. Without a gun,
  // or when Fire refuses, no sound plays.
  fq::RangeAttack* gun = gunAttack.get();
  if (!gun || !buttonUP || !gun->Fire(powerBullet, false)) return;
  if (!BossAttacks.empty())
    SoundManager::PlaySfx(BossAttacks[static_cast<size_t>(currentAttack) % BossAttacks.size()].sound);
}

void BOSS_SUPER::onTriggerStay(Collider2D& other) {
  Player* p = other.gameObject().getComponent<Player>();
  if (!p || isDead) return;
  if ((p->isDogging() && p->motion.doggeType == DoggeType::OverObject) || !p->isPlaying || p->GodMode) return;
  const double now = time().time;
  // nextDamage holds the time of the last contact that counted. With rateDamage at 0.2, a contact
  // at 5.0 s blocks others until 5.2 s, the push as well as the damage.
  if (now < nextDamage + rateDamage) return;
  nextDamage = now;
  const Vec3 v = p->velocity;
  // Pushes the hero away from the boss and against its vertical motion, within bounds. A hero on
  // the left with velocity (3, -8) gets px = -10 and py = 8; one rising at 2 gets py = -5.
  float px = std::clamp(std::fabs(v.x), 10.0f, 15.0f);
  if (p->transform().position().x < transform().position().x) px = -px;
  float py = std::clamp(std::fabs(v.y), 5.0f, 15.0f);
  py = -(v.y >= 0 ? py : -py);
  p->SetForce(Vec2{px, py});
  if (DamageToPlayer != 0)
    p->TakeDamage(static_cast<float>(DamageToPlayer), Vec2{}, &gameObject(), p->transform().position());
}

void BOSS_SUPER::TakeDamage(float damage, Vec2, GameObject*, Vec3) {
  if (isDead) return;
  SoundManager::PlaySfx(hitSound);
  if (Animator* a = animator_.get()) a->setTrigger("hit");
  // Whole points off, saturating like the other boss: 2^31 or FLT_MAX end it, NaN costs nothing.
  const int whole = health >= 2147483647.0f ? 2147483647 : static_cast<int>(std::max(0.0f, health));
  health = static_cast<float>(bossHealthAfterDamage(whole, damage));
  isDead = health <= 0;
  if (HealthBarEnemy* bar = HealthBar.get()) bar->currentHealth = health;
  if (!isDead) return;
  if (GameManager* gm = GameManager::Instance.get()) gm->AddPoint(pointToAdd, transform());
  SoundManager::PlaySfx(deadSound);
  if (Animator* a = animator_.get()) {
    a->setTrigger("die");
    a->setBool("isDead", true);
  }
  if (HealthBarEnemy* bar = HealthBar.get()) bar->gameObject().setActive(false);
  std::vector<Collider2D*> cols;
  gameObject().getComponentsInChildren<Collider2D>(cols, true);
  for (Collider2D* c : cols) c->setEnabled(false);
  // With its colliders off nothing would hold the body up, so it is made kinematic to stay where
  // it died.
  if (Rigidbody2D* rb = body_.get()) rb->setKinematic(true);
  // Drops a pending hit, rest or throw along with the cycle. cancelInvoke has to come before the
  // invoke below, or it would cancel FinishLevel too.
  stopAllSequences();
  cycle_ = 0;
  cancelInvoke();
  // The state changes at once, while GameFinish waits delayFinishLevel seconds. With
  // activeBossWhenDie set, this death doesn't finish the level.
  if (isBoss && !activeBossWhenDie) {
    if (GameManager* gm = GameManager::Instance.get()) gm->State = GameState::Success;
    invoke(&BOSS_SUPER::FinishLevel, delayFinishLevel);
  }
  if (GhostTrail* g = getComponent<GhostTrail>()) g->allowGhost = false;
  if (!destroyFX.empty()) {
    SpawnParams sp;
    sp.position = transform().position();
    world().instantiate(destroyFX.name, sp);
  }
  if (dropBonusItem && !dropItem.empty()) {
    SpawnParams sp;
    sp.position = transform().position() + Vec3{0, 0.5f, 0};
    world().instantiate(dropItem.name, sp);
  }
}

void BOSS_SUPER::FinishLevel() {
  if (GameManager* gm = GameManager::Instance.get()) gm->GameFinish();
}

void BOSS_SUPER::IOnStopMovingOn() {
  log::info("IOnStopMovingOn");
  if (Animator* a = animator_.get()) a->setEnabled(false);
  isFrozen = true;
}

void BOSS_SUPER::IOnStopMovingOff() {
  if (Animator* a = animator_.get()) a->setEnabled(true);
  isFrozen = false;
}

void BOSS_SUPER::IGameOver() {
  log::info("BOSS STOP");
  // A hit still waiting out delayHit is dropped here too. cycle_ is cleared so a later Play()
  // doesn't try to stop an id that no longer runs.
  stopAllSequences();
  cycle_ = 0;
  if (Animator* a = animator_.get()) a->speed = 1;
  if (GhostTrail* g = getComponent<GhostTrail>()) g->allowGhost = false;
  if (SpriteRenderer* s = characterImage.get()) s->color = Color::white();
  isGameOverStop = true;
}

void BOSS_SUPER::IOnRespawn() {
  isGameOverStop = false;
  // A game over in an idle pause stopped the sequence that would have given the walk back.
  if (fightStarted && !isDead) Play();
}

}  // namespace fq
