/*
 * Stages a boss fight: the hero's entry locks the camera, freezes play, reveals and wakes the
 * boss, while gates, health bars and timed flames run beside it. Collider entries and start-up
 * calls set the components going, and the longer effects run as sequences or delayed calls that
 * span many frames. Objects are held through handles that are looked up again after a wait,
 * because they may have been destroyed meanwhile. One-shot flags such as isTalk, isWorked and
 * hitPlayer keep overlapping or repeated entries from acting twice. GameManager's State is shared
 * with the rest of the game, so the introduction checks it before giving control back.
 */
#include "game/bosses/boss_arena.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widgets.h"
#include "game/bosses/boss_manager.h"
#include "game/camera/camera_follow.h"
#include "game/camera/camera_play.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/input/black_screen_ui.h"
#include "game/input/controller_input.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(BossManager) {}

int bossHealthAfterDamage(int health, float damage, int floor) {
  // Health already below the floor is lifted to it, so the result is never under the floor, even
  // when there is no damage.
  if (health <= floor) return floor;
  // NaN compares false: it costs nothing, like negative damage.
  if (!(damage > 0)) return health;
  // Everything at least as large as what is left (2^31, FLT_MAX, infinity) ends at the floor
  // before any conversion to int can overflow.
  const double room = static_cast<double>(health) - static_cast<double>(floor);
  // The margin of 1 exists because fractions are dropped below: with health 10 and floor 0, damage
  // 10.5 passes this test, is cut to 10 and still ends at 0.
  if (static_cast<double>(damage) >= room + 1.0) return floor;
  // Damage counts in whole points: 3.7 takes 3 and 0.9 takes nothing.
  const int whole = static_cast<int>(damage);  // < room + 1 <= INT_MAX: exact
  return std::max(floor, health - whole);
}

namespace {

// Null when the collider's object carries no Player, so callers also use it as the test for the
// hero.
Player* heroIn(const Collider2D& other) { return other.gameObject().getComponent<Player>(); }

Player* currentHero() {
  GameManager* gm = GameManager::Instance.get();
  return gm ? gm->Player.get() : nullptr;
}

}  // namespace

// The menu is reached as a plain Component and the operation is passed by name, so this code needs
// no knowledge of the menu's own type. Without a game manager or a menu the call does nothing.
void bossMenuShow(const char* operation, bool on) {
  GameManager* gm = GameManager::Instance.get();
  if (auto* menu = gm ? dynamic_cast<Component*>(gm->menuManager.get()) : nullptr) menu->callMethod(operation, on);
}

// ---------------------------------------------------------------- ActiveBossTrigger

FQ_REGISTER(ActiveBossTrigger) {
  b.field("soundDetectPlayer", &ActiveBossTrigger::soundDetectPlayer);
  b.field("pauseMusic", &ActiveBossTrigger::pauseMusic);
  b.field("hideBossOnStart", &ActiveBossTrigger::hideBossOnStart);
  b.field("showBossEffect", &ActiveBossTrigger::showBossEffect);
  b.field("bossVisibleSound", &ActiveBossTrigger::bossVisibleSound);
  b.field("bossObject", &ActiveBossTrigger::bossObject);
  b.field("changeMusic", &ActiveBossTrigger::changeMusic);
  b.field("music", &ActiveBossTrigger::music);
  b.field("musicVolume", &ActiveBossTrigger::musicVolume);
  b.field("limitLeftPos", &ActiveBossTrigger::limitLeftPos);
  b.field("limitRightPos", &ActiveBossTrigger::limitRightPos);
  b.field("setCameraLimitMin", &ActiveBossTrigger::setCameraLimitMin);
  b.field("setCameraLimitMax", &ActiveBossTrigger::setCameraLimitMax);
  // Registered by name, so it can be started without a collider entry; that is why FinishDialog
  // repeats the guards of onTriggerEnter.
  b.method("FinishDialog", &ActiveBossTrigger::FinishDialog);
}

// Only the boss's object is switched off. The handle is kept, and FightStartCo uses it to switch
// the boss on again.
void ActiveBossTrigger::awake() {
  if (hideBossOnStart)
    if (BossManager* boss = bossObject.get()) boss->gameObject().setActive(false);
}

void ActiveBossTrigger::onTriggerEnter(Collider2D& other) {
  Player* hero = heroIn(other);
  if (!hero || isTalk || running_) return;
  GameManager* gm = GameManager::Instance.get();
  if (gm) gm->currentCheckpoint = &gameObject();
  SoundManager::PlaySfx(soundDetectPlayer, 0.8f);
  FinishDialog();
}

void ActiveBossTrigger::FinishDialog() {
  // running_ covers the introduction and isTalk the time after it. FightStartCo sets isTalk before
  // it clears running_, so there is no moment when both are false and a second start could slip
  // in.
  if (isTalk || running_ || !gameObject().activeInHierarchy()) return;
  // Taken now, not at the end of the introduction: a second entry must not start it again.
  running_ = true;
  startSequence(FightStartCo());
}

Sequence ActiveBossTrigger::FightStartCo() {
  // The limits are measured from the trigger, and the left one is subtracted. With the trigger at
  // x = 100 and the defaults -3 and 7, the camera range becomes 103 to 107, so a negative left
  // limit lies to the right of the trigger.
  const float x = transform().position().x;
  CameraFollow* cam = CameraFollow::Instance.get();
  if (cam) {
    if (setCameraLimitMin) cam->_min.x = x - limitLeftPos;
    if (setCameraLimitMax) cam->_max.x = x + limitRightPos;
  }
  if (Player* hero = currentHero()) {
    // Dodge, speed and movement are each ended, since the hero could otherwise carry on moving
    // while the controls are hidden.
    if (hero->isDogging()) hero->StopDogge();
    hero->velocity.x = 0;
    hero->StopMove();
  }
  if (ControllerInput* in = ControllerInput::Instance.get()) in->StopMove(0);
  if (pauseMusic)
    if (SoundManager* sm = SoundManager::Instance.get()) sm->PauseMusic(true);
  bossMenuShow("TurnController", false);
  bossMenuShow("TurnGUI", false);
  // Waiting also serves as a marker: the end of this sequence restores play only if the value is
  // still there.
  if (GameManager* gm = GameManager::Instance.get()) gm->State = GameState::Waiting;

  // The target is the camera centre that puts the left edge of the view on the limit: a limit of
  // 103 and a half width of 9 give 112. Without a left limit there is no pan.
  if (setCameraLimitMin && cam) co_await PanCameraCo(cam->_min.x + cam->CameraHalfWidth());

  if (hideBossOnStart)
    if (BossManager* boss = bossObject.get()) {
      boss->gameObject().setActive(true);
      if (!showBossEffect.empty()) {
        SpawnParams at;
        at.position = boss->transform().position();
        world().instantiate(showBossEffect.name, at);
      }
      SoundManager::PlaySfx(bossVisibleSound);
      // Leaves time for the effect and sound before the fight goes on. The boss pointer must not
      // be used after this wait; it is fetched again below.
      co_await seconds(2);
    }

  // Must come before running_ is cleared, or the trigger could fire again.
  isTalk = true;
  co_await seconds(1);
  if (BossManager* boss = bossObject.get()) boss->Play();
  if (SoundManager* sm = SoundManager::Instance.get()) {
    // Resumes the music whatever pauseMusic says. A new track follows only if changeMusic is set
    // and a clip is assigned; otherwise the earlier music stays.
    sm->PauseMusic(false);
    if (changeMusic && !music.empty()) SoundManager::PlayMusic(music, musicVolume);
  }
  // Cleared ahead of the state check, so introductionRunning() turns false on the early exit too.
  running_ = false;
  // A hero who died (or a pause) during the introduction keeps that state and its own menus.
  GameManager* gm = GameManager::Instance.get();
  if (gm && gm->State != GameState::Waiting) co_return;
  if (ControllerInput* in = ControllerInput::Instance.get()) in->StopMove(0);
  bossMenuShow("TurnController", true);
  bossMenuShow("TurnGUI", true);
  if (gm) gm->State = GameState::Playing;
}

// Moves the camera in a straight line over one second of game time, changing x only. From 80 to
// 112, a quarter of a second in, it stands at 88.
Sequence ActiveBossTrigger::PanCameraCo(float targetX) {
  CameraFollow* cam = CameraFollow::Instance.get();
  if (!cam) co_return;
  Handle<CameraFollow> camH(cam);
  // Following is off during the pan, or the follow logic and this loop would both set the
  // position.
  cam->isFollowing = false;
  const Vec3 from = cam->transform().position();
  const Vec3 to{targetX, from.y, from.z};
  float t = 0;
  while (t < 1) {
    CameraFollow* c = camH.get();
    if (!c) co_return;
    t = std::min(1.0f, t + time().deltaTime);
    c->transform().setPosition(from + (to - from) * t);
    // Leaves without waiting another frame, so following resumes in the same frame the camera
    // arrives.
    if (t >= 1) break;
    co_await nextFrame();
  }
  if (CameraFollow* c = camH.get()) c->isFollowing = true;
}

// ---------------------------------------------------------------- CloseGateBoss

FQ_REGISTER(CloseGateBossState) {
  b.field("isClosed", &CloseGateBossState::isClosed);
  b.method("UpdateState", &CloseGateBossState::UpdateState);
}

FQ_REGISTER(CloseGateBoss) {
  b.field("ownerGate", &CloseGateBoss::ownerGate);
  b.field("openType", &CloseGateBoss::openType);
  b.field("TheGate", &CloseGateBoss::TheGate);
  b.field("sound", &CloseGateBoss::sound);
  b.field("upPos", &CloseGateBoss::upPos);
  b.field("downPos", &CloseGateBoss::downPos);
  b.field("movingSpeed", &CloseGateBoss::movingSpeed);
  b.field("useCameraShake", &CloseGateBoss::useCameraShake);
}

void CloseGateBoss::onTriggerEnter(Collider2D& other) {
  if (isWorked || !heroIn(other)) return;
  CloseGateBossState* state = ownerGate.get();
  const bool closing = openType == OPENDIR::UpToDown;
  // A gate already in the wanted state ignores the entry without using up the trigger, which can
  // still work later. With no shared state, isWorked alone limits it.
  if (state && state->isClosed == closing) return;
  GameObject* gate = TheGate.get();
  GameObject* up = upPos.get();
  GameObject* down = downPos.get();
  if (!gate || !up || !down) {
    log::warning("CloseGateBoss \"{}\": the gate or one of its two positions is not set", gameObject().name());
    return;
  }
  from_ = closing ? up->transform().position() : down->transform().position();
  to_ = closing ? down->transform().position() : up->transform().position();
  // Both ends are put at z = 0, so the gate slides in the plane and the length taken in update(),
  // from x and y, is the full distance.
  from_.z = to_.z = 0;
  gate->transform().setPosition(from_);
  movePercent = 0;
  moving = true;
  // Set only once the gate and both positions are known to exist, so a failed attempt does not
  // consume the trigger.
  isWorked = true;
  // The state changes as the gate starts to move, not when it arrives, so other triggers sharing
  // it see the new value at once.
  if (state) state->UpdateState(closing);
  SoundManager::PlaySfx(sound);
  if (useCameraShake) shake_ = CameraPlay::EarthQuakeShake(world(), 2, 30, 2);
}

void CloseGateBoss::update() {
  if (!moving) return;
  GameObject* gate = TheGate.get();
  if (!gate) {
    moving = false;
    return;
  }
  // Despite its name this is a distance in world units. At speed 5 over a gap of 10 it reaches 5
  // after one second, giving k = 0.5, and the gate arrives after two.
  movePercent += movingSpeed * time().deltaTime;
  const Vec3 d = to_ - from_;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  // Equal end positions count as arrived, which avoids dividing by zero, and the clamp stops a
  // long frame from overshooting.
  const float k = len > 0 ? std::min(1.0f, movePercent / len) : 1.0f;
  gate->transform().setPosition(from_ + d * k);
  if (k < 1) return;
  moving = false;
  // This is the trigger's own box, not the gate's: its work is done, so the box and then the
  // component are switched off.
  if (BoxCollider2D* box = getComponent<BoxCollider2D>()) box->setEnabled(false);
  if (useCameraShake)
    if (CameraPlay_Shake* s = shake_.get()) s->ForceDestroy();
  setEnabled(false);
}

// ---------------------------------------------------------------- BossHealthbar

FQ_REGISTER(BossHealthbar) {
  b.field("bossIcon", &BossHealthbar::bossIcon);
  b.field("forceGroundSprite", &BossHealthbar::forceGroundSprite);
  b.field("canvasGroup", &BossHealthbar::canvasGroup);
}

void BossHealthbar::awake() {
  Instance = this;
  if (!canvasGroup) canvasGroup = getComponent<UiCanvasGroup>();
  // Stays invisible until Init gives it a boss.
  if (UiCanvasGroup* g = canvasGroup.get()) g->alpha = 0;
}

void BossHealthbar::onDestroy() {
  // A newer bar may have taken over Instance; clearing it without this test would drop that one.
  if (Instance.get() == this) Instance = {};
}

void BossHealthbar::Init(const SpriteDesc& icon, int max) {
  if (UiImage* img = bossIcon.get())
    if (!icon.path.empty()) img->sprite = icon;
  // Must be set before UpdateHealth, which divides by it.
  maxHealth = static_cast<float>(max);
  UpdateHealth(max);
  // UpdateHealth hides the bar at fraction 0, so this line is what keeps the empty bar of a boss
  // with no health visible after Init.
  if (UiCanvasGroup* g = canvasGroup.get()) g->alpha = 1;
}

void BossHealthbar::UpdateHealth(int current) {
  // A boss authored with no health shows an empty bar rather than dividing by zero.
  fraction_ = maxHealth > 0 ? std::clamp(static_cast<float>(current) / maxHealth, 0.0f, 1.0f) : 0.0f;
  // A fill with a UiImage is cut by its fill amount; any other is scaled in x. Health 50 of 200
  // gives 0.25 either way.
  if (GameObject* fill = forceGroundSprite.get()) {
    if (UiImage* img = fill->getComponent<UiImage>())
      img->fillAmount = fraction_;
    else
      fill->transform().setLocalScale(Vec3{fraction_, 1, 1});
  }
  if (UiCanvasGroup* g = canvasGroup.get()) g->alpha = fraction_ > 0 ? 1.0f : 0.0f;
}

// ---------------------------------------------------------------- HealthBarEnemyNew

FQ_REGISTER(HealthBarEnemyNew) {
  b.field("healthBar", &HealthBarEnemyNew::healthBar);
  b.field("showTime", &HealthBarEnemyNew::showTime);
  b.field("hideSpeed", &HealthBarEnemyNew::hideSpeed);
  b.field("backgroundImage", &HealthBarEnemyNew::backgroundImage);
  b.field("barImage", &HealthBarEnemyNew::barImage);
  b.field("offset", &HealthBarEnemyNew::offset);
}

void HealthBarEnemyNew::awake() {
  if (GameObject* fill = healthBar.get()) {
    const Vec3 s = fill->transform().localScale();
    fill->transform().setLocalScale(Vec3{1, s.y, 0});
  }
  if (SpriteRenderer* b = backgroundImage.get()) {
    // The authored colour is saved before its alpha is zeroed, because UpdateValue and HideCo
    // restore and fade from it.
    backgroundColor = b->color;
    b->color.a = 0;
  }
  if (SpriteRenderer* b = barImage.get()) {
    barColor = b->color;
    b->color.a = 0;
  }
}

void HealthBarEnemyNew::Init(GameObject* t, Vec3 o) {
  target = t;
  offset = o;
  // Places the bar at once instead of leaving it where it was created until the next lateUpdate.
  lateUpdate();
}

void HealthBarEnemyNew::lateUpdate() {
  // If the target is gone the bar simply stays at its last position.
  if (GameObject* t = target.get()) transform().setPosition(t->transform().position() + offset);
}

float HealthBarEnemyNew::visibility() const {
  const SpriteRenderer* b = barImage.get();
  // Measured against the authored alpha: a bar authored at 0.8 and now at 0.4 is half visible. A
  // missing or fully transparent bar reports 0.
  return b && barColor.a > 0 ? b->color.a / barColor.a : 0.0f;
}

// Each hit cancels a fade in progress, restores the full colours and starts the show time again. A
// value of 0 or less destroys the bar's own object.
void HealthBarEnemyNew::UpdateValue(float v) {
  if (hide_) stopSequence(hide_);
  hide_ = 0;
  if (SpriteRenderer* b = backgroundImage.get()) b->color = backgroundColor;
  if (SpriteRenderer* b = barImage.get()) b->color = barColor;
  if (GameObject* fill = healthBar.get()) {
    const Vec3 s = fill->transform().localScale();
    fill->transform().setLocalScale(Vec3{std::max(v, 0.0f), s.y, s.z});
  }
  if (v > 0) {
    if (gameObject().activeInHierarchy()) hide_ = startSequence(HideCo());
  } else {
    world().destroy(&gameObject());
  }
}

Sequence HealthBarEnemyNew::HideCo() {
  co_await seconds(showTime);
  float t = 0;
  while (t < 1) {
    // hideSpeed is a duration in seconds: at 0.5 the bar is half faded after 0.25 seconds. Zero or
    // less hides it in one step.
    t = hideSpeed > 0 ? std::min(1.0f, t + time().deltaTime / hideSpeed) : 1.0f;
    if (SpriteRenderer* b = backgroundImage.get()) b->color.a = backgroundColor.a * (1 - t);
    if (SpriteRenderer* b = barImage.get()) b->color.a = barColor.a * (1 - t);
    if (t >= 1) break;
    co_await nextFrame();
  }
  // Forgets the finished sequence so the next UpdateValue does not try to stop it.
  hide_ = 0;
}

// ---------------------------------------------------------------- HealthBarEnemy

FQ_REGISTER(HealthBarEnemy) {
  b.field("forceGroundSprite", &HealthBarEnemy::forceGroundSprite);
  b.field("maxHealth", &HealthBarEnemy::maxHealth);
  b.field("currentHealth", &HealthBarEnemy::currentHealth);
}

namespace {

// Reads the parent's scale, not the bar's own, which update() rewrites from this result.
float parentMirror(const Transform& t) { return t.parent() && t.parent()->lossyScale().x < 0 ? -1.0f : 1.0f; }

}  // namespace

void HealthBarEnemy::start() {
  offsetX_ = transform().localPosition().x;
  scaleX_ = transform().localScale().x;
}

void HealthBarEnemy::update() {
  const float m = parentMirror(transform());
  const Vec3 p = transform().localPosition();
  const Vec3 sc = transform().localScale();
  // Built from the values saved in start(), so repeated turns do not accumulate. With an offset of
  // 0.5 under a parent mirrored at -1, the local x becomes -0.5 and the bar still appears at +0.5.
  transform().setLocalPosition(Vec3{offsetX_ * m, p.y, p.z});
  transform().setLocalScale(Vec3{scaleX_ * m, sc.y, sc.z});
  GameObject* fill = forceGroundSprite.get();
  if (!fill) return;
  const float f = maxHealth > 0 ? std::clamp(currentHealth / maxHealth, 0.0f, 1.0f) : 0.0f;
  const Vec3 s = fill->transform().localScale();
  fill->transform().setLocalScale(Vec3{f, s.y, s.z});
}

// ---------------------------------------------------------------- flames

namespace {

void setEmitters(std::vector<Handle<ParticleEmitter>>& list, bool on) {
  for (auto& h : list)
    if (ParticleEmitter* p = h.get()) {
      if (on) {
        // The object must be active before it plays, since SuperAttackFlame::start() switches
        // these objects off. Stopping leaves the object active.
        p->gameObject().setActive(true);
        p->play();
      } else {
        p->stop();
      }
    }
}

void setCollider(Component& c, bool on) {
  if (BoxCollider2D* box = c.getComponent<BoxCollider2D>()) box->setEnabled(on);
}

bool visibleHero(const Collider2D& other) {
  // A hero whose object is on the HidingZone layer counts as hidden, and the flame passes without
  // being used up.
  return heroIn(other) && other.gameObject().layer() != LayerMask::nameToLayer("HidingZone");
}

}  // namespace

FQ_REGISTER(Boss_SuperAttackFlame) {
  b.field("layerGround", &Boss_SuperAttackFlame::layerGround);
  b.field("timeOn", &Boss_SuperAttackFlame::timeOn);
  b.field("damage", &Boss_SuperAttackFlame::damage);
  b.field("beginParticSys", &Boss_SuperAttackFlame::beginParticSys);
  b.field("effectChoose", &Boss_SuperAttackFlame::effectChoose);
  b.field("FX1", &Boss_SuperAttackFlame::FX1);
  b.field("FX2", &Boss_SuperAttackFlame::FX2);
  b.field("FX3", &Boss_SuperAttackFlame::FX3);
  b.field("sound", &Boss_SuperAttackFlame::sound);
  b.method("TurnOn", &Boss_SuperAttackFlame::TurnOn);
  b.method("TurnOff", &Boss_SuperAttackFlame::TurnOff);
}

std::vector<Handle<ParticleEmitter>>* Boss_SuperAttackFlame::chosen() {
  switch (effectChoose) {
    case EffectType::Effect2:
      return &FX2;
    case EffectType::Effect3:
      return &FX3;
    // Effect1 and any value outside the enum use the first list.
    default:
      return &FX1;
  }
}

void Boss_SuperAttackFlame::start() {
  setEmitters(FX1, false);
  setEmitters(FX2, false);
  setEmitters(FX3, false);
  setCollider(*this, false);
  Player* hero = currentHero();
  const PhysicsWorld* pw = PhysicsWorld::of(world());
  if (!hero || !pw) return;
  const Vec2 down{0, hero->inverseGravity ? 1.0f : -1.0f};
  // Searches up to 10 units for ground from where the hero stands now, upwards under inverse
  // gravity. The flame stays at that point and does not follow. With no hero, physics world or
  // ground, TurnOn is never scheduled here and ignites() stays false.
  const RayHit hit = pw->space().raycast(hero->transform().position2(), down, 10, layerGround);
  if (!hit) return;
  ignites_ = true;
  transform().setPosition(Vec3{hit.point.x, hit.point.y, 0});
  // timeOn is both the warning delay and the burning time: at 1, the flame lights after one second
  // and goes out after two.
  invoke(&Boss_SuperAttackFlame::TurnOn, timeOn);
}

void Boss_SuperAttackFlame::TurnOn() {
  on_ = true;
  // After a hit the effect may still play, but the collider stays off so it cannot hurt again.
  if (!hitPlayer) setCollider(*this, true);
  setEmitters(*chosen(), true);
  SoundManager::PlaySfx(sound);
  invoke(&Boss_SuperAttackFlame::TurnOff, timeOn);
}

void Boss_SuperAttackFlame::TurnOff() {
  on_ = false;
  setEmitters(*chosen(), false);
  if (ParticleEmitter* p = beginParticSys.get()) {
    p->stop();
    p->gameObject().setActive(false);
  }
  setCollider(*this, false);
}

void Boss_SuperAttackFlame::onTriggerEnter(Collider2D& other) {
  if (hitPlayer || !visibleHero(other)) return;
  // Marked as spent before the damage is dealt, so anything that call sets off cannot land a
  // second hit.
  hitPlayer = true;
  setCollider(*this, false);
  heroIn(other)->TakeDamage(damage, Vec2{}, &gameObject(), other.transform().position());
}

FQ_REGISTER(SuperAttackFlame) {
  b.field("target", &SuperAttackFlame::target);
  b.field("timeOn", &SuperAttackFlame::timeOn);
  b.field("damage", &SuperAttackFlame::damage);
  b.field("beginParticSys", &SuperAttackFlame::beginParticSys);
  b.field("ParticlsSys", &SuperAttackFlame::ParticlsSys);
  b.method("TurnOn", &SuperAttackFlame::TurnOn);
  b.method("TurnOff", &SuperAttackFlame::TurnOff);
}

// Unlike the boss's flame it looks for no ground: it burns where it was placed, again using timeOn
// for both the delay and the duration.
void SuperAttackFlame::start() {
  setEmitters(ParticlsSys, false);
  for (auto& h : ParticlsSys)
    if (ParticleEmitter* p = h.get()) p->gameObject().setActive(false);
  setCollider(*this, false);
  invoke(&SuperAttackFlame::TurnOn, timeOn);
}

void SuperAttackFlame::TurnOn() {
  if (!hitTarget) setCollider(*this, true);
  setEmitters(ParticlsSys, true);
  invoke(&SuperAttackFlame::TurnOff, timeOn);
}

void SuperAttackFlame::TurnOff() {
  setEmitters(ParticlsSys, false);
  if (ParticleEmitter* p = beginParticSys.get()) {
    p->stop();
    p->gameObject().setActive(false);
  }
  setCollider(*this, false);
}

void SuperAttackFlame::onTriggerEnter(Collider2D& other) {
  if (hitTarget || !target.contains(other.gameObject().layer())) return;
  ICanTakeDamage* victim = nullptr;
  // Takes the first component that can receive damage, whatever its type. An object on a target
  // layer without one does not use up the flame.
  for (const auto& c : other.gameObject().components())
    if ((victim = dynamic_cast<ICanTakeDamage*>(c.get()))) break;
  if (!victim) return;
  hitTarget = true;
  setCollider(*this, false);
  victim->TakeDamage(damage, Vec2{}, &gameObject(), other.transform().position());
}

// ---------------------------------------------------------------- BossAttackFx

FQ_REGISTER(BossAttackFx) {
  b.field("time", &BossAttackFx::time);
  b.field("sound", &BossAttackFx::sound);
}

void BossAttackFx::start() {
  if (AudioSource* a = getComponent<AudioSource>()) {
    a->setClip(sound);
    a->setLoop(true);
    // The sound setting is read once, as on or off: any volume above 0 plays this loop at full
    // volume.
    a->setVolume(SoundManager::SoundVolume() > 0 ? 1.0f : 0.0f);
    a->play();
  }
  startSequence(FadeCo());
}

Sequence BossAttackFx::FadeCo() {
  co_await seconds(time);
  // Fetched only after the wait, so the fade starts from the colour the sprite has at that moment.
  SpriteRenderer* s = getComponent<SpriteRenderer>();
  const Color c0 = s ? s->color : Color::white();
  float t = 0;
  while (t < 1) {
    // Goes through world() because the time field hides the time() accessor used by the other
    // components.
    t = std::min(1.0f, t + world().time().deltaTime);
    if (SpriteRenderer* r = getComponent<SpriteRenderer>())
      r->color = Color{c0.r + (1 - c0.r) * t, c0.g + (1 - c0.g) * t, c0.b + (1 - c0.b) * t, c0.a * (1 - t)};
    if (t >= 1) break;
    co_await nextFrame();
  }
  // The invisible object is kept one more second, so it lives for time + 2 seconds in all.
  co_await seconds(1);
  world().destroy(&gameObject());
}

}  // namespace fq
