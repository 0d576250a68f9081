/*
 * Runs a boss fight from wake-up to death, along with the loop that picks its attacks and a stone
 * that homes in on the hero. Play() leads through AppearCo to Boss1AttackOrder, which starts one
 * attack at a time and polls the boss's state flags to learn when it has ended. Each frame
 * update() works out a velocity and lateUpdate() hands it to Controller2D, while a running attack
 * holds the walk still through those same flags. Death and game over both stop the sequences first
 * and then clear by hand the flags those sequences would have cleared.
 */
#include "game/bosses/boss_1.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/render/ghost_trail.h"
#include "engine/render/sprite_renderer.h"
#include "game/bosses/boss_arena.h"
#include "game/camera/camera_follow.h"
#include "game/camera/camera_play.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/input/black_screen_ui.h"
#include "game/input/controller_input.h"
#include "game/player/controller2d.h"
#include "game/player/player.h"

namespace fq {

// Parses into a local copy and moves it to out only at the end, so a bad value leaves the caller's
// slot as it was. A missing key is no error and keeps the default of AttackOrder.
bool FieldTraits<AttackOrder>::fromJson(const Json& j, AttackOrder& out, const FieldContext& c, std::string& err) {
  if (!j.is_object()) {
    err = "expected {\"delayMin\", \"delayMax\", \"attackRandomList\"}";
    return false;
  }
  AttackOrder o;
  if (auto it = j.find("delayMin"); it != j.end() && !FieldTraits<float>::fromJson(*it, o.delayMin, c, err))
    return false;
  if (auto it = j.find("delayMax"); it != j.end() && !FieldTraits<float>::fromJson(*it, o.delayMax, c, err))
    return false;
  if (auto it = j.find("attackRandomList");
      it != j.end() && !FieldTraits<std::vector<Attacks>>::fromJson(*it, o.attackRandomList, c, err))
    return false;
  out = std::move(o);
  return true;
}

// Writes the same three keys that fromJson reads; a key renamed in one place only would silently
// fall back to its default on loading, because absent keys are accepted.
Json FieldTraits<AttackOrder>::toJson(const AttackOrder& v) {
  return Json{{"delayMin", v.delayMin},
              {"delayMax", v.delayMax},
              {"attackRandomList", FieldTraits<std::vector<Attacks>>::toJson(v.attackRandomList)}};
}

// The quoted strings are the outside names of these members. Odd spellings such as
// TA_timneDelayTornado have to stay, since data written with them would no longer match.
FQ_REGISTER(BOSS_1) {
  b.field("bossType", &BOSS_1::bossType);
  b.field("bossIcon", &BOSS_1::bossIcon);
  b.field("deadBehavior", &BOSS_1::deadBehavior);
  b.field("speed", &BOSS_1::speed);
  b.field("health", &BOSS_1::health);
  b.field("healthBarOffset", &BOSS_1::healthBarOffset);
  b.field("gravity", &BOSS_1::gravity);
  b.field("forceKnockBack", &BOSS_1::forceKnockBack);
  b.field("_eqTime", &BOSS_1::_eqTime);
  b.field("_eqSpeed", &BOSS_1::_eqSpeed);
  b.field("_eqSize", &BOSS_1::_eqSize);
  b.field("centerPoint", &BOSS_1::centerPoint);
  b.field("deadFX", &BOSS_1::deadFX);
  b.field("showupSound", &BOSS_1::showupSound);
  b.field("attackSound", &BOSS_1::attackSound);
  b.field("deadSound", &BOSS_1::deadSound);
  b.field("hurtSound", &BOSS_1::hurtSound);
  b.field("soundDestroy", &BOSS_1::soundDestroy);
  b.field("dieExplosionFX", &BOSS_1::dieExplosionFX);
  b.field("dieExplosionSize", &BOSS_1::dieExplosionSize);
  b.field("dieExplosionSound", &BOSS_1::dieExplosionSound);
  b.field("blinking", &BOSS_1::blinking);
  b.field("whiteMaterial", &BOSS_1::whiteMaterial);
  b.field("punchType", &BOSS_1::punchType);
  b.field("MA_rate", &BOSS_1::MA_rate);
  b.field("meleeDamageZone", &BOSS_1::meleeDamageZone);
  b.field("givePlayerDamage", &BOSS_1::givePlayerDamage);
  b.field("MeleePoint", &BOSS_1::MeleePoint);
  b.field("comboFX", &BOSS_1::comboFX);
  b.field("reverseFX", &BOSS_1::reverseFX);
  b.field("animMeleeAttackTrigger", &BOSS_1::animMeleeAttackTrigger);
  b.field("characterImage", &BOSS_1::characterImage);
  b.field("checkTargetSize", &BOSS_1::checkTargetSize);
  b.field("checkTargetOffset", &BOSS_1::checkTargetOffset);
  b.field("animationEventTimeout", &BOSS_1::animationEventTimeout);
  b.field("knockBackCooldown", &BOSS_1::knockBackCooldown);
  b.field("disappearSound", &BOSS_1::disappearSound);
  b.field("disappearPointGroup", &BOSS_1::disappearPointGroup);
  b.field("useTrack", &BOSS_1::useTrack);
  b.field("ts_timeToLive", &BOSS_1::ts_timeToLive);
  b.field("Stone", &BOSS_1::Stone);
  b.field("attackPoint", &BOSS_1::attackPoint);
  b.field("speadBullet", &BOSS_1::speadBullet);
  b.field("throwSound", &BOSS_1::throwSound);
  b.field("speedAttackSound", &BOSS_1::speedAttackSound);
  b.field("speedAttackTime", &BOSS_1::speedAttackTime);
  b.field("Speed", &BOSS_1::Speed);
  b.field("speedAttackUseGhostFX", &BOSS_1::speedAttackUseGhostFX);
  b.field("useWaveAnimation", &BOSS_1::useWaveAnimation);
  b.field("SuperAttackBullet", &BOSS_1::SuperAttackBullet);
  b.field("superAttackBulletAt", &BOSS_1::superAttackBulletAt);
  b.field("delayPerAttack", &BOSS_1::delayPerAttack);
  b.field("attackTimes", &BOSS_1::attackTimes);
  b.field("superAttackSound", &BOSS_1::superAttackSound);
  b.field("numberBulletFA", &BOSS_1::numberBulletFA);
  b.field("delayFA", &BOSS_1::delayFA);
  b.field("speedFA", &BOSS_1::speedFA);
  b.field("spaceFA", &BOSS_1::spaceFA);
  b.field("distancePlayerHeadFA", &BOSS_1::distancePlayerHeadFA);
  b.field("soundBPrepareFA", &BOSS_1::soundBPrepareFA);
  b.field("soundAttackFA", &BOSS_1::soundAttackFA);
  b.field("fallingAttackBullet", &BOSS_1::fallingAttackBullet);
  b.field("layerGround", &BOSS_1::layerGround);
  b.field("flyPointGroup", &BOSS_1::flyPointGroup);
  b.field("fly_speed", &BOSS_1::fly_speed);
  b.field("waitingBeforeAttack", &BOSS_1::waitingBeforeAttack);
  b.field("flyAttackSpeed", &BOSS_1::flyAttackSpeed);
  b.field("flyingAttackDamage", &BOSS_1::flyingAttackDamage);
  b.field("FlyingAttackBeginFX", &BOSS_1::FlyingAttackBeginFX);
  b.field("FlyingAttackEndFX", &BOSS_1::FlyingAttackEndFX);
  b.field("FlyingAttackDurationFX", &BOSS_1::FlyingAttackDurationFX);
  b.field("soundFlyingAttackPrepare", &BOSS_1::soundFlyingAttackPrepare);
  b.field("soundFlyingAttackExplosion", &BOSS_1::soundFlyingAttackExplosion);
  b.field("airAttackSound", &BOSS_1::airAttackSound);
  b.field("spreadBullet", &BOSS_1::spreadBullet);
  b.field("spreadBulletAttackSound", &BOSS_1::spreadBulletAttackSound);
  b.field("TA_Trigger", &BOSS_1::TA_Trigger);
  b.field("TA_twoDirection", &BOSS_1::TA_twoDirection);
  b.field("TA_damagePerBullet", &BOSS_1::TA_damagePerBullet);
  b.field("TA_bulletSpeed", &BOSS_1::TA_bulletSpeed);
  b.field("TA_Tornado", &BOSS_1::TA_Tornado);
  b.field("TA_sound", &BOSS_1::TA_sound);
  b.field("TA_numberOfTornado", &BOSS_1::TA_numberOfTornado);
  b.field("TA_timneDelayTornado", &BOSS_1::TA_timneDelayTornado);
  b.field("TA_earthQuakeFX", &BOSS_1::TA_earthQuakeFX);
  b.field("BA_bullet", &BOSS_1::BA_bullet);
  b.field("BA_startPoint", &BOSS_1::BA_startPoint);
  b.field("BA_distance", &BOSS_1::BA_distance);
  b.field("BA_bulletSpeed", &BOSS_1::BA_bulletSpeed);
  b.field("BA_soundBegin", &BOSS_1::BA_soundBegin);
  b.field("BA_soundEnd", &BOSS_1::BA_soundEnd);
  b.method("Play", &BOSS_1::Play);
  b.method("AnimMeleeAttack", &BOSS_1::AnimMeleeAttack);
  b.method("AnimThrowAttack", &BOSS_1::AnimThrowAttack);
  b.method("AnimSpreadAttack", &BOSS_1::AnimSpreadAttack);
  b.method("AnimTornatoAttack", &BOSS_1::AnimTornatoAttack);
  b.method("AnimBoomerang", &BOSS_1::AnimBoomerang);
  b.method("DisappearShowAction", &BOSS_1::DisappearShowAction);
  b.method("ThrowStoneCoAction", &BOSS_1::ThrowStoneCoAction);
  b.method("SpeedAttackCoAction", &BOSS_1::SpeedAttackCoAction);
  b.method("SuperAttackCoAction", &BOSS_1::SuperAttackCoAction);
  b.method("FallingObjectAttackCoAction", &BOSS_1::FallingObjectAttackCoAction);
  b.method("TORNADOAttackCoAction", &BOSS_1::TORNADOAttackCoAction);
  b.method("BoomerangAttackCoAction", &BOSS_1::BoomerangAttackCoAction);
}

namespace {

// Every point under `group` but those standing on the group itself, then the group is set loose
// so the points stay where the level put them while the boss moves.
std::vector<Vec3> pointsUnder(GameObject* group) {
  // Walks the tree with a stack, so the last child comes out first and a point's own children come
  // before its remaining siblings: the result does not follow the order of the hierarchy.
  std::vector<Vec3> out;
  if (!group) return out;
  const Vec3 g = group->transform().position();
  std::vector<Transform*> stack(group->transform().children().begin(), group->transform().children().end());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    const Vec3 p = t->position();
    const float dx = p.x - g.x, dy = p.y - g.y, dz = p.z - g.z;
    // Compares squared distance, so 1e-10 means a point must be at least 0.00001 units from the
    // group to count.
    if (dx * dx + dy * dy + dz * dz >= 1e-10f) out.push_back(p);
    for (Transform* c : t->children()) stack.push_back(c);
  }
  group->transform().setParent(nullptr, true);
  return out;
}

}  // namespace

// Looked up on each call and may be null, either without a GameManager or while it has no player,
// so callers check the result.
Player* BOSS_1::hero() const {
  GameManager* gm = GameManager::Instance.get();
  return gm ? gm->Player.get() : nullptr;
}

void BOSS_1::awake() {
  controller_ = getComponent<Controller2D>();
  animator_ = getComponent<Animator>();
  // A GhostTrail on the boss itself wins; otherwise the children are searched, inactive ones
  // included.
  GhostTrail* g = getComponent<GhostTrail>();
  if (!g) g = gameObject().getComponentInChildren<GhostTrail>(true);
  ghost_ = g;
  GameObject* root = characterImage ? characterImage.get() : &gameObject();
  std::vector<SpriteRenderer*> found;
  root->getComponentsInChildren<SpriteRenderer>(found, true);
  // Fills sprites_ and ownColors_ in step: setTint() pairs them by index, so an entry added to one
  // needs its partner in the other.
  for (SpriteRenderer* s : found) {
    sprites_.emplace_back(s);
    ownColors_.push_back(s->color);
  }
}

void BOSS_1::start() {
  _direction = isFacingRight() ? Vec2{1, 0} : Vec2{-1, 0};
  currentHealth = health;
  if (GameObject* fx = FlyingAttackDurationFX.get()) fx->setActive(false);
  if (GhostTrail* g = ghost_.get()) g->allowGhost = false;
  flyPoints = pointsUnder(flyPointGroup.get());
  disappearPoints = pointsUnder(disappearPointGroup.get());
  if (GameManager* gm = GameManager::Instance.get()) gm->AddListener(this);
  // The replays read the fight from the trace: health, the attack running and how many of the
  // ten that have really run so far (a level with two first bosses shows the last one created).
  Handle<BOSS_1> self = this;
  // The lambda captures a handle, not the raw pointer, so a trace read after the boss is gone
  // gives null instead of touching a dead object.
  world().addTraceField("boss1", [self]() -> Json {
    const BOSS_1* b = self.get();
    if (!b) return nullptr;
    const Boss1AttackOrder* order = b->getComponent<Boss1AttackOrder>();
    int kinds = 0;
    // Counts the set bits of attacksRun above bit 0. For example binary 10110 shifts to 1011,
    // which gives 3 kinds.
    for (unsigned m = b->attacksRun >> 1; m; m >>= 1) kinds += static_cast<int>(m & 1u);
    return Json{{"x", b->transform().position().x},
                {"y", b->transform().position().y},
                {"health", b->currentHealth},
                {"attack", order ? static_cast<int>(order->lastStarted) : 0},
                {"kinds", kinds},
                {"dead", b->isDead}};
  });
}

// Facing is kept in the sign of the x scale alone; a scale of zero counts as facing right.
bool BOSS_1::isFacingRight() const { return transform().localScale().x >= 0; }

void BOSS_1::SetMoving(bool) { velocity.x = 0; }

// Turns the walking direction and the mirrored scale together. Changing only one would make the
// boss walk backwards.
void BOSS_1::Flip() {
  _direction = Vec2{-_direction.x, 0};
  const Vec3 s = transform().localScale();
  transform().setLocalScale(Vec3{-s.x, s.y, s.z});
}

void BOSS_1::LookAtPlayer() {
  const Player* p = hero();
  if (!p) return;
  const float bx = transform().position().x, px = p->transform().position().x;
  // Flips only when the hero is strictly behind, so an equal x never turns the boss.
  if ((isFacingRight() && bx > px) || (!isFacingRight() && bx < px)) Flip();
}

// While this is true, update() stops the walk and the punch. isAttackSpeed and isMeleeAttacking
// are left out on purpose of the flow: the speed attack needs update() to keep walking at mulSpeed
// and to test for its punch.
bool BOSS_1::anyAttackRunning() const {
  return disapearing || isSuperAttacking || isFallingObjectAttack || isFlyingAttack || isTornadoAttacking ||
         isBoomerangeAttacking;
}

// ---------------------------------------------------------------- appearance

void BOSS_1::Play() {
  // The flag makes later calls do nothing, so the health bar and the attack order are set up once.
  // It also opens the boss to damage, which TakeDamage() refuses before this point.
  if (isPlaying) return;
  isPlaying = true;
  if (gameObject().activeInHierarchy()) startSequence(AppearCo());
}

Sequence BOSS_1::AppearCo() {
  // A SUPER_ENEMY gets its own bar spawned at healthBarOffset from its position, while other types
  // use the one shared BossHealthbar. TakeDamage() makes the matching choice when it updates them.
  if (bossType == BOSSTYPE::SUPER_ENEMY) {
    SpawnParams at;
    at.position = transform().position() + Vec3{healthBarOffset.x, healthBarOffset.y, 0};
    if (GameObject* bar = world().instantiate("HealthBar", at))
      if (HealthBarEnemyNew* h = bar->getComponent<HealthBarEnemyNew>()) {
        healthBar = h;
        h->Init(&gameObject(), Vec3{healthBarOffset.x, healthBarOffset.y, 0});
      }
  } else if (BossHealthbar* bar = BossHealthbar::Instance.get()) {
    bar->Init(bossIcon, health);
  }
  SoundManager::PlaySfx(showupSound);
  if (Animator* a = anim()) a->setTrigger("showup");
  co_await seconds(0.5);
  // Walking and target checks begin only here, half a second after the showup trigger, and the
  // attack order starts after them.
  moving = true;
  if (Boss1AttackOrder* order = getComponent<Boss1AttackOrder>()) order->Play();
}

// ---------------------------------------------------------------- per frame

GameObject* BOSS_1::checkTarget() {
  const PhysicsWorld* pw = PhysicsWorld::of(world());
  if (!pw) return nullptr;
  // checkTargetOffset is added as it stands and is not mirrored when the boss turns, so the box
  // covers the same side whichever way it faces.
  const OverlapHit h = pw->space().overlapBox(transform().position2() + checkTargetOffset, checkTargetSize, 0,
                                              LayerMask::getMask({"Player"}));
  return h ? h.object : nullptr;
}

bool BOSS_1::meleeHit(Vec2& at) {
  const PhysicsWorld* pw = PhysicsWorld::of(world());
  if (!pw) return false;
  // Without a MeleePoint the circle is centred on the boss itself. The output position is written
  // only on a hit, so callers must not read it after a false result.
  const Vec2 c = MeleePoint ? MeleePoint->transform().position2() : transform().position2();
  const OverlapHit h = pw->space().overlapCircle(c, meleeDamageZone, LayerMask::getMask({"Player"}));
  if (!h || !h.object || !h.object->getComponent<Player>()) return false;
  at = h.object->transform().position2();
  return true;
}

void BOSS_1::update() {
  if (Animator* a = anim()) a->setFloat("speed", std::fabs(velocity.x));
  const GameManager* gm = GameManager::Instance.get();
  const Player* p = hero();
  // An early return leaves isPlayerInRange as it was and adds no gravity. Only the super attack
  // still turns the boss to follow the hero.
  if (isDead || !gm || gm->State != GameState::Playing || (p && p->isFinish) || anyAttackRunning()) {
    velocity.x = 0;
    if (isSuperAttacking && !isDead) LookAtPlayer();
    return;
  }
  const float dt = time().deltaTime;

  bool allowWalk = true;
  // The range flag is refreshed only while moving, so during an idle pause OrderCo goes on reading
  // the last known value.
  if (moving) {
    GameObject* found = checkTarget();
    if (!found) {
      isPlayerInRange = false;
      allowWalk = false;
    } else {
      isPlayerInRange = true;
      const float dx = std::fabs(found->transform().position().x - transform().position().x);
      const Controller2D* hc = p ? p->controller.get() : nullptr;
      const bool heroGrounded = hc && hc->collisions.below;
      // A missing controller counts as a hero in the air. Knock-back is exempt from the stop, so a
      // boss hit from above can still slide away.
      if (dx < 0.3f && !heroGrounded)
        allowWalk = isKnockingBack;  // no walking under a hero jumping over it
      else if (dx <= 0.1f)
        allowWalk = false;
      else
        LookAtPlayer();
    }
  }

  // ME_LastAttack is set when a punch starts, so the rate counts from start to start: with MA_rate
  // 2 and a punch at second 10, the next can come only after second 12.
  const bool autoPunch = !isKnockingBack && !isMeleeAttacking && time().time > ME_LastAttack + MA_rate &&
                         punchType == PUNCHTYPE::Auto && !anyAttackRunning();
  const bool speedPunch = punchType == PUNCHTYPE::OnlySpeedAttack && isAttackSpeed;
  Vec2 at;
  if ((autoPunch || speedPunch) && meleeHit(at)) {
    MeleeAttack();
    // After a punch lands in reach the boss stands for a random 1 to 3 seconds, which gives the
    // hero time to get away.
    IdlePause(1, 3);
  }

  const Controller2D* c = controller_.get();
  const float smoothing = c && c->collisions.below ? 0.1f : 0.2f;
  // Smoothing from the current speed is also what wears off a knock-back: TakeDamage() sets
  // velocity.x outright and this pulls it back towards walking speed, more slowly in the air (0.2)
  // than on ground (0.1).
  velocity.x = moving ? smoothDamp(velocity.x, _direction.x * speed * mulSpeed, velocityXSmoothing, smoothing, dt) : 0;
  velocity.y -= gravity * dt;
  // Applied after the smoothing so that it has the last word on x. The y speed is left alone and a
  // boss that may not walk still falls.
  if (!allowWalk || !moving) velocity.x = 0;
}

void BOSS_1::lateUpdate() {
  if (isDead) return;
  // Clears y as well as x, because update() returns early during a flight and would leave an old
  // falling speed in place.
  if (isFlyingAttack) velocity = Vec3{};
  Controller2D* c = controller_.get();
  if (!c) return;
  // Only the outward direction is blocked, so a boss already past a limit can still walk back in.
  if (const CameraFollow* cam = CameraFollow::Instance.get()) {
    // The walk never leaves the camera's limits, whichever way the chase pulls.
    if ((c->raycastOrigins.bottomLeft.x < cam->_min.x && velocity.x < 0) ||
        (c->raycastOrigins.bottomRight.x > cam->_max.x && velocity.x > 0))
      velocity.x = 0;
  }
  const GameManager* gm = GameManager::Instance.get();
  // Outside Playing the boss stands: no gravity either (the per-frame step skipped it).
  if (!gm || gm->State != GameState::Playing) velocity.x = 0;
  c->Move(velocity * time().deltaTime, false);
  // Without this, gravity would pile up while the boss stands. Reset each time, a gravity of 35 at
  // a 0.02 second step gives only -0.7 per frame, and walking off a ledge starts a fall from rest.
  if (c->collisions.above || c->collisions.below) velocity.y = 0;
}

// ---------------------------------------------------------------- punch

void BOSS_1::MeleeAttack() {
  // Starts the swing but deals no damage; that happens in AnimMeleeAttack(). The flag refuses a
  // second swing, and endMelee is scheduled one second later.
  if (isMeleeAttacking) return;
  isMeleeAttacking = true;
  ME_LastAttack = time().time;
  if (Animator* a = anim()) a->setTrigger(animMeleeAttackTrigger);
  // The sign mirrors the effect to match the facing; reverseFX turns it round for effects drawn
  // the other way.
  float sx = isFacingRight() ? 1.0f : -1.0f;
  if (reverseFX) sx = -sx;
  spawnFx(comboFX, MeleePoint ? MeleePoint->transform().position() : transform().position(), sx);
  invoke(&BOSS_1::endMelee, 1.0);
}

// Tests the reach again at the moment of the blow, so a hero who stepped away after the swing
// began takes no damage. The sound plays whether or not it connects.
void BOSS_1::AnimMeleeAttack() {
  if (isDead) return;
  Vec2 at;
  if (meleeHit(at))
    if (Player* p = hero())
      p->TakeDamage(static_cast<float>(givePlayerDamage), Vec2{0, 3}, &gameObject(), Vec3{at.x, at.y, 0});
  SoundManager::PlaySfx(attackSound);
}

void BOSS_1::IdlePause(float min, float max) {
  // A pause would set moving to false and cut the knock-back short, so it is refused until that is
  // over.
  if (isKnockingBack) return;
  // An older pause has to stop first, or its end would set moving to true in the middle of the new
  // one.
  if (idleSeq_) stopSequence(idleSeq_);
  idleSeq_ = startSequence(IdleCo(min, max));
}

Sequence BOSS_1::IdleCo(float min, float max) {
  moving = false;
  co_await seconds(world().random().range(min, max));
  moving = true;
  // Forgets the finished sequence so that IdlePause() does not later try to stop an id that has
  // ended.
  idleSeq_ = 0;
}

void BOSS_1::spawnFx(const TemplateRef& fx, Vec3 at, float scaleX) {
  if (fx.empty()) return;
  SpawnParams sp;
  sp.position = at;
  if (GameObject* o = world().instantiate(fx.name, sp)) {
    const Vec3 s = o->transform().localScale();
    // The template's own sign is dropped and scaleX decides the direction: a template at -2 with
    // scaleX 1 ends up at 2, and with -1 at -2.
    o->transform().setLocalScale(Vec3{std::fabs(s.x) * scaleX, s.y, s.z});
  }
}

// ---------------------------------------------------------------- damage

void BOSS_1::TakeDamage(float damage, Vec2, GameObject*, Vec3) {
  // Damage counts only between Play() and death. The isDead test also means Dead() is reached once
  // from here, since isDead is set just below before Dead() is called.
  if (!isPlaying || isDead || disapearing || isFlyingAttackPrepare) return;
  currentHealth = bossHealthAfterDamage(currentHealth, damage);
  isDead = currentHealth <= 0;
  if (bossType == BOSSTYPE::BOSS) {
    if (BossHealthbar* bar = BossHealthbar::Instance.get()) bar->UpdateHealth(currentHealth);
  } else if (HealthBarEnemyNew* bar = healthBar.get()) {
    // The casts keep the fraction, as whole-number division would give 0 for any wounded boss: 50
    // of 200 shows 0.25. The health test avoids dividing by zero.
    bar->UpdateValue(health > 0 ? static_cast<float>(currentHealth) / static_cast<float>(health) : 0.0f);
  }
  if (!isDead) {
    // The hit animation is skipped during a punch or an attack, so that it does not break into the
    // animation already playing.
    if (!isMeleeAttacking && !anyAttackRunning())
      if (Animator* a = anim()) a->setTrigger("hit");
    // Each hit restarts the flash. Stopping halfway may leave the sprites white, which is harmless
    // because the new BlinkCo restores the colours when it ends.
    if (blinkSeq_) stopSequence(blinkSeq_);
    blinkSeq_ = startSequence(BlinkCo());
    SoundManager::PlaySfx(hurtSound, 0.7f);
    // The cooldown stops rapid hits from pushing the boss along without end. Hits inside it still
    // take health and flash.
    if (!isFlyingAttack && !isFallingObjectAttack && time().time >= lastKnockBack_ + knockBackCooldown) {
      lastKnockBack_ = time().time;
      const Player* p = hero();
      // The push goes away from the hero; with no hero found the boss is pushed left.
      const bool heroRight = !p || transform().position().x <= p->transform().position().x;
      velocity = Vec3{heroRight ? -forceKnockBack : forceKnockBack, 0, 0};
      // Needed even during an idle pause, because update() sets velocity.x to zero while moving is
      // false and the push would be lost.
      moving = true;
      isKnockingBack = true;
      // A push that follows closely must get its full 0.3 seconds, not be ended by the timer of
      // the one before.
      cancelInvoke(&BOSS_1::endKnockBack);
      invoke(&BOSS_1::endKnockBack, 0.3);
    }
    return;
  }
  Dead();
}

Sequence BOSS_1::BlinkCo() {
  // One cycle is 0.2 seconds white and 0.2 normal. With blinking at 1.5 the sum is 3.75, cut to 3
  // cycles or 1.2 seconds; below about 0.4 there is no flash at all.
  const int n = static_cast<int>(blinking * 0.5f / 0.2f);
  for (int i = 0; i < n; ++i) {
    setTint(true);
    co_await seconds(0.2);
    setTint(false);
    co_await seconds(0.2);
  }
  setTint(false);
  blinkSeq_ = 0;
}

void BOSS_1::setTint(bool white) {
  for (size_t i = 0; i < sprites_.size(); ++i)
    if (SpriteRenderer* s = sprites_[i].get()) s->color = white ? whiteMaterial : ownColors_[i];
}

// Clears the handle as well, so a second call, or one with no boomerang out, does nothing.
void BOSS_1::removeBoomerang() {
  if (GameObject* b = _BA_bullet.get()) world().destroy(b);
  _BA_bullet = {};
}

void BOSS_1::Dead() {
  // Must come first: it halts the attack, idle and blink sequences, and placed any later it would
  // also stop FinishDeathCo.
  stopAllSequences();
  blinkSeq_ = idleSeq_ = 0;
  if (GameManager* gm = GameManager::Instance.get())
    if (IInLevelMenu* menu = gm->menuManager.get()) menu->HideController();
  // Has to run before the flags are cleared below, since isFallingObjectAttack tells whether there
  // is a row of bullets to remove.
  if (isFallingObjectAttack)
    if (GameObject* row = tempFallingBullet.get())
      for (const auto& c : row->components()) c->callMethod("RemoveAllBullets");
  // Drops every pending timer, and so must stay ahead of the hideAfterDeath call scheduled further
  // down.
  cancelInvoke();
  // The stopped sequences can no longer reset these. OrderCo polls them, and would take the attack
  // for still running if they stayed set.
  disapearing = isAttackSpeed = isSuperAttacking = isFallingObjectAttack = isFlyingAttack = isFlyingAttackPrepare =
      false;
  isTornadoAttacking = isBoomerangeAttacking = false;
  mulSpeed = 1;
  if (GhostTrail* g = ghost_.get()) g->allowGhost = false;
  setTint(false);
  if (GameObject* fx = FlyingAttackDurationFX.get()) fx->setActive(false);
  removeBoomerang();
  if (Animator* a = anim()) a->setBool("isDead", true);
  // Switches off the colliders of the boss and its children, inactive ones included, except edge
  // colliders, which are told apart by type name.
  std::vector<Collider2D*> cols;
  gameObject().getComponentsInChildren<Collider2D>(cols, true);
  for (Collider2D* c : cols)
    if (c->type().name != std::string_view("EdgeCollider2D")) c->setEnabled(false);
  velocity.x = 0;
  // This ending leaves the game state alone, so the level goes on after the boss disappears. The
  // other one finishes the level.
  if (deadBehavior == DEAD_BEHAIVIOR::None || bossType == BOSSTYPE::SUPER_ENEMY) {
    if (Animator* a = anim()) a->setTrigger("die");
    SoundManager::PlaySfx(deadSound);
    invoke(&BOSS_1::hideAfterDeath, 2.0);
    return;
  }
  // The level is being won from here on: nothing may turn it into a game over.
  if (GameManager* gm = GameManager::Instance.get()) gm->State = GameState::Success;
  startSequence(FinishDeathCo());
}

void BOSS_1::hideAfterDeath() {
  spawnFx(deadFX, transform().position());
  SoundManager::PlaySfx(soundDestroy);
  // The boss is switched off, not destroyed, so handles to it stay valid and the trace still
  // reports it as dead.
  gameObject().setActive(false);
}

void BOSS_1::explosion() {
  const Vec3 p = transform().position();
  Random& r = world().random();
  // Spreads to both sides but only upwards: a dieExplosionSize of (2, 3) puts the blast up to 2
  // units left or right and 0 to 3 above the boss's position.
  const float dx = r.range(-dieExplosionSize.x, dieExplosionSize.x);
  const float dy = r.range(0.0f, dieExplosionSize.y);
  spawnFx(dieExplosionFX, Vec3{p.x + dx, p.y + dy, 0});
  SoundManager::PlaySfx(dieExplosionSound);
  CameraPlay::EarthQuakeShake(world(), _eqTime, _eqSpeed, _eqSize);
}

// Timeline in seconds from the start: blasts at 1, 1.5 and 2, the white screen at 2.5 with four
// more blasts from 2.5 to 4, then at 4.5 the screen clears and the level finishes. The boss is
// switched off last, after GameFinish() has been called.
Sequence BOSS_1::FinishDeathCo() {
  if (SoundManager* sm = SoundManager::Instance.get()) sm->PauseMusic(true);
  if (Animator* a = anim()) a->setEnabled(false);
  if (ControllerInput* in = ControllerInput::Instance.get()) in->StopMove(0);
  if (Player* p = hero()) p->StopMove();
  co_await seconds(1);
  for (int i = 0; i < 3; ++i) {
    explosion();
    co_await seconds(0.5);
  }
  if (BlackScreenUI* b = BlackScreenUI::instance.get()) b->Show(2, Color::white());
  for (int i = 0; i < 4; ++i) {
    explosion();
    co_await seconds(0.5);
  }
  if (BlackScreenUI* b = BlackScreenUI::instance.get()) b->Hide(1);
  if (GameManager* gm = GameManager::Instance.get()) gm->GameFinish();
  gameObject().setActive(false);
}

// ---------------------------------------------------------------- game over

void BOSS_1::resetAttackState() {
  // Brings a living boss back to a state it can fight on from. The caller must stop the sequences
  // first: this only forgets their ids, and one still running could set the flags again.
  removeBoomerang();
  if (isFallingObjectAttack)
    if (GameObject* row = tempFallingBullet.get())
      for (const auto& c : row->components()) c->callMethod("RemoveAllBullets");
  disapearing = isAttackSpeed = isSuperAttacking = isFallingObjectAttack = false;
  isFlyingAttack = isFlyingAttackPrepare = isTornadoAttacking = TA_allowSpawn = false;
  isBoomerangeAttacking = allowThrowObject = false;
  isMeleeAttacking = isKnockingBack = false;
  // A timer left over from before the game over would otherwise end a new punch or knock-back too
  // early.
  cancelInvoke(&BOSS_1::endMelee);
  cancelInvoke(&BOSS_1::endKnockBack);
  mulSpeed = 1;
  velocity = Vec3{};
  blinkSeq_ = idleSeq_ = 0;
  setTint(false);
  if (GhostTrail* g = ghost_.get()) g->allowGhost = false;
  if (GameObject* fx = FlyingAttackDurationFX.get()) fx->setActive(false);
  // The sequences that would have reset these were stopped, so without this the animator could
  // stay in a flying or boomerang pose.
  if (Animator* a = anim()) {
    a->setBool("isFlying", false);
    a->setBool("isFlyingAttack", false);
    a->setBool("boomerangAttack", false);
  }
}

void BOSS_1::IGameOver() {
  // A boss already dying is left alone, because stopping its sequences would cut off FinishDeathCo
  // before it finishes the level.
  if (isDead) return;
  // Read before resetAttackState() clears it, to know whether the closing boomerang sound is due.
  const bool boomerang = isBoomerangeAttacking;
  stopAllSequences();
  resetAttackState();
  if (boomerang) SoundManager::PlaySfx(BA_soundEnd);
  // A boss that was woken goes on walking after the respawn.
  moving = isPlaying;
}

// ---------------------------------------------------------------- attack order

FQ_REGISTER(Boss1AttackOrder) {
  b.field("BossTarget", &Boss1AttackOrder::BossTarget);
  b.field("attackOrders", &Boss1AttackOrder::attackOrders);
  b.method("Play", &Boss1AttackOrder::Play);
}

void Boss1AttackOrder::onEnable() {
  // A target set in the data wins; the boss on the same object is only the fallback.
  if (!BossTarget)
    if (BOSS_1* b = getComponent<BOSS_1>()) BossTarget = b;
}

void Boss1AttackOrder::Play() {
  // Calling Play() again restarts the loop but keeps current, so it goes on from the slot it had
  // reached.
  if (running_) stopSequence(running_);
  running_ = 0;
  // OrderCo indexes this list and takes a remainder by its size, so it must never start with an
  // empty one.
  if (attackOrders.empty()) {
    log::warning("Boss1AttackOrder \"{}\": no attack slots, the boss only walks and punches", gameObject().name());
    return;
  }
  if (!gameObject().activeInHierarchy()) return;
  running_ = startSequence(OrderCo());
}

// One round waits the slot's delay, waits for an opening, starts a random attack from the slot and
// waits for it to end before moving on. The boss is fetched from its handle again after each wait,
// and the loop ends if it is gone.
Sequence Boss1AttackOrder::OrderCo() {
  Handle<BOSS_1> bossH = BossTarget;
  for (;;) {
    if (current < 0 || current >= static_cast<int>(attackOrders.size())) current = 0;
    const AttackOrder& slot = attackOrders[static_cast<size_t>(current)];
    co_await seconds(world().random().range(slot.delayMin, slot.delayMax));
    for (;;) {
      const BOSS_1* b = bossH.get();
      if (!b) co_return;
      if (b->isPlayerInRange && !b->isMeleeAttacking && !b->isKnockingBack) break;
      co_await endOfFrame();
    }
    // A pause, a game over or the boss's death parks the loop here, so no attack starts outside
    // Playing.
    for (;;) {
      const BOSS_1* b = bossH.get();
      if (!b) co_return;
      const GameManager* gm = GameManager::Instance.get();
      if (!b->isDead && gm && gm->State == GameState::Playing) break;
      co_await endOfFrame();
    }
    // Taken afresh after the waits, since a reference held across them would dangle if the list
    // were reallocated meanwhile.
    const AttackOrder& now = attackOrders[static_cast<size_t>(current)];
    // An empty list leaves None, which makes the slot a plain delay. An attack listed twice is
    // twice as likely: two ThrowStone and one Boomerang give the stone two times in three.
    Attacks pick = Attacks::None;
    if (!now.attackRandomList.empty())
      pick = now.attackRandomList[static_cast<size_t>(
          world().random().range(0, static_cast<int>(now.attackRandomList.size())))];
    BOSS_1* boss = bossH.get();
    if (!boss) co_return;
    lastStarted = pick;
    boss->StartAttack(pick);
    // The stone throw has no flag polled here, so it gets a fixed second instead.
    if (pick == Attacks::ThrowStone) {
      co_await seconds(1);
    } else if (pick != Attacks::None) {
      // Leaves the attack a frame to raise its flag; polling at once could read it as already
      // finished.
      co_await nextFrame();
      for (;;) {
        const BOSS_1* b = bossH.get();
        if (!b) co_return;
        bool busy = false;
        switch (pick) {
          case Attacks::Disappear:
            busy = b->disapearing;
            break;
          case Attacks::SpeedAttack:
            busy = b->isAttackSpeed;
            break;
          case Attacks::SuperAttack:
            busy = b->isSuperAttacking;
            break;
          case Attacks::FallingObjAttack:
            busy = b->isFallingObjectAttack;
            break;
          // The three flying attacks share one flag, so they end alike for this loop.
          case Attacks::FlyingAttack:
          case Attacks::FlyingThrow:
          case Attacks::FlyingSpreadBullet:
            busy = b->isFlyingAttack;
            break;
          case Attacks::TornadoAttack:
            busy = b->isTornadoAttacking;
            break;
          case Attacks::Boomerang:
            busy = b->isBoomerangeAttacking;
            break;
          default:
            break;
        }
        if (!busy) break;
        co_await endOfFrame();
      }
    }
    // Slots run in order and wrap round: with three of them 0, 1, 2 and then 0 again.
    current = (current + 1) % static_cast<int>(attackOrders.size());
  }
}

// ---------------------------------------------------------------- the stone

FQ_REGISTER(ChasingStone) {
  b.field("speedMin", &ChasingStone::speedMin);
  b.field("speedMax", &ChasingStone::speedMax);
  b.field("direction", &ChasingStone::direction);
  b.field("ExplosionFx", &ChasingStone::ExplosionFx);
  b.field("destroySound", &ChasingStone::destroySound);
  b.field("radarRadius", &ChasingStone::radarRadius);
  b.field("isUseRadar", &ChasingStone::isUseRadar);
  b.field("isChasingPlayer", &ChasingStone::isChasingPlayer);
}

namespace {
Player* heroNow() {
  GameManager* gm = GameManager::Instance.get();
  return gm ? gm->Player.get() : nullptr;
}
}  // namespace

// Aims once at the hero's position plus the offsets; note that the y offset comes first. With the
// hero at (3, 0), the stone at (0, 5) and offsets y 1, x 0, the difference (3, -4) has length 5
// and gives (0.6, -0.8). Without a hero the old direction stays.
void ChasingStone::Init(float YOffset, float XOffset, bool useRadar) {
  isUseRadar = useRadar;
  const Player* p = heroNow();
  if (!p) return;
  const Vec2 aim = p->transform().position2() + Vec2{XOffset, YOffset};
  const Vec2 d = aim - transform().position2();
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  direction = len < 0.00001f ? Vec2{} : Vec2{d.x / len, d.y / len};
}

void ChasingStone::start() {
  // A zero direction means that none was set, so the stone aims straight at the hero, without
  // offsets. A direction from Init() or the data is kept.
  if (direction.x == 0 && direction.y == 0)
    if (const Player* p = heroNow()) {
      const Vec2 d = p->transform().position2() - transform().position2();
      const float len = std::sqrt(d.x * d.x + d.y * d.y);
      if (len >= 0.00001f) direction = Vec2{d.x / len, d.y / len};
    }
  // Drawn once, so a stone keeps the same speed for its whole flight.
  speed = world().random().range(speedMin, speedMax);
}

void ChasingStone::update() {
  const float dt = time().deltaTime;
  // The hero is looked up now, not kept: a respawn replaces it, and then the stone flies on.
  const Player* p = isChasingPlayer && isUseRadar ? heroNow() : nullptr;
  if (p) {
    const Vec2 here = transform().position2();
    const Vec2 d = p->transform().position2() - here;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    const float step = speed * dt;
    if (len > 0.00001f) direction = Vec2{d.x / len, d.y / len};
    // When the hero is nearer than one step the stone lands exactly on the spot instead of
    // overshooting and turning back.
    transform().setPosition(len <= step ? p->transform().position2() : here + direction * step);
    // Ends the homing once under 0.1 units remain. At speed 10 and a 0.02 second frame the step is
    // 0.2, so from 0.28 away 0.08 is left and the stone flies straight on from the next frame.
    if (len - step < 0.1f) isChasingPlayer = false;
    return;
  }
  // Losing the hero ends the chase for good, so the stone does not turn towards a hero who
  // respawns later.
  if (isChasingPlayer && isUseRadar) isChasingPlayer = false;
  transform().translate(direction * (speed * dt));
}

// One hit of any strength breaks the stone; the amount is ignored. It is switched off, not
// destroyed.
void ChasingStone::TakeDamage(float, Vec2, GameObject*, Vec3) {
  if (!ExplosionFx.empty()) {
    SpawnParams sp;
    sp.position = transform().position();
    world().instantiate(ExplosionFx.name, sp);
  }
  SoundManager::PlaySfx(destroySound, 0.7f);
  gameObject().setActive(false);
}

}  // namespace fq
