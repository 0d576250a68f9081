/*
 * Grants, runs and ends the hero's shield. ShieldCollect either stores shields for later or calls
 * SpawnShield, which creates the template and hands its settings to Init. Init starts a timed
 * stop, and Hit brings the stop forward once the hits are used up; both ways end in StopCo, which
 * winds the shield down and deactivates it. Shield::Instance and the game manager's isUsingShield
 * tell other code that a shield is up: start sets them and the shutdown path clears them.
 */
#include "game/player/shield.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/render/particle_emitter.h"
#include "game/core/input_links.h"
#include "game/core/spawn_effect.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/persistence/global_value.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(Shield) {
  b.field("soundHit", &Shield::soundHit);
  b.field("soundUsing", &Shield::soundUsing);
  b.field("followOffset", &Shield::followOffset);
  b.field("Effect1", &Shield::Effect1);
  b.field("Effect2", &Shield::Effect2);
  b.field("Effect3", &Shield::Effect3);
  b.method("StopShield", &Shield::StopShield);
}
FQ_REGISTER(ShieldCanKillObj) {}
FQ_REGISTER(ShieldCollect) {
  b.field("useImmediately", &ShieldCollect::useImmediately);
  b.field("numberAddIfNoUseImmediately", &ShieldCollect::numberAddIfNoUseImmediately);
  b.field("effectType", &ShieldCollect::effectType);
  b.field("time", &ShieldCollect::time);
  b.field("hits", &ShieldCollect::hits);
  b.field("Shield", &ShieldCollect::Shield);
  b.field("hitFX", &ShieldCollect::hitFX);
  b.field("soundCollect", &ShieldCollect::soundCollect);
  b.field("collectFX", &ShieldCollect::collectFX);
}

namespace {

Player* activeHero() {
  const GameManager* gm = GameManager::Instance.get();
  return gm ? gm->Player.get() : nullptr;
}

}  // namespace

bool SpawnShield(World& world, const TemplateRef& shield, Vec3 at, float time, int hits, const TemplateRef& hitFX,
                 int look) {
  if (shield.empty()) return false;
  SpawnParams params;
  params.position = at;
  GameObject* o = world.instantiate(shield.name, params);
  ::fq::Shield* s = o ? o->getComponent<::fq::Shield>() : nullptr;
  if (!s) {
    // An object without a Shield component would never get a timer to end it, so it is destroyed
    // before the failure is reported.
    if (o) world.destroy(o);
    return false;
  }
  s->Init(time, hits, hitFX, look);
  return true;
}

// ---- the shield ---------------------------------------------------------------------------------

GameObject* Shield::look(int n) const {
  // Looks are numbered from 1, and any other number gives null.
  return n == 1 ? Effect1.get() : n == 2 ? Effect2.get() : n == 3 ? Effect3.get() : nullptr;
}

void Shield::start() {
  Instance = this;
  if (GameManager* gm = GameManager::Instance.get()) gm->isUsingShield = true;
  AudioSource& s = gameObject().addComponent<AudioSource>();
  s.setLoop(true);
  s.setClip(soundUsing);
  // The sound setting is read once, here. With sound off the loop still plays, at zero volume.
  s.setVolume(GlobalValue::isSound ? 0.5f : 0.0f);
  s.play();
  loop_ = &s;
}

void Shield::Init(float _time, int _hits, const TemplateRef& _hitFX, int effect) {
  time = _time;
  hits = _hits;
  hitFX = _hitFX;
  // Out-of-range looks go to the nearest valid one: 0 becomes 1 and 5 becomes 3.
  pick = std::clamp(effect, 1, 3);
  // Only one stop may be pending. If Init runs again, the older timer would otherwise end the
  // renewed shield early.
  if (stopSeq_) stopSequence(stopSeq_);
  stopSeq_ = startSequence(StopCo(std::max(0.0f, _time)));
  for (int i = 1; i <= 3; ++i)
    if (GameObject* l = look(i)) l->setActive(i == pick);
}

void Shield::update() {
  const Player* hero = activeHero();
  const int hiding = LayerMask::nameToLayer("HidingZone");
  // An unknown layer name gives a negative index, which must not count as hiding. Hiding switches
  // off just the chosen look; the shield keeps following and counting hits.
  const bool show = !(hero && hiding >= 0 && hero->gameObject().layer() == hiding);
  if (GameObject* l = look(pick); l && l->activeSelf() != show) l->setActive(show);
}

void Shield::fixedUpdate() {
  const Player* hero = activeHero();
  if (!hero) return;
  const Vec3 hp = hero->transform().position();
  const Vec3 hs = hero->transform().localScale();
  // The offset flips with an upside-down hero. At hero y 2 and offset 0.3 the shield sits at 2.3,
  // or at 1.7 when the hero's y scale is negative.
  const float oy = hs.y < 0 ? -followOffset.y : followOffset.y;
  transform().setPosition(Vec3{hp.x + followOffset.x, hp.y + oy, transform().position().z});
  // The sign of x carries the facing, so dropping it sizes the shield with the hero without
  // mirroring it.
  const float s = std::fabs(hs.x);
  transform().setLocalScale(Vec3{s, s, 1});
  if (GameObject* l2 = Effect2.get())
    if (ParticleEmitter* pe = l2->getComponentInChildren<ParticleEmitter>()) {
      // The sign is rebuilt from the magnitude on each step, so it does not alternate: 0.5 gives
      // -0.5 for an upright hero and 0.5 for an inverted one.
      const float m = std::fabs(pe->gravityModifier);
      pe->gravityModifier = hs.y > 0 ? -m : m;
    }
}

void Shield::Hit(GameObject* obj) {
  // Hits that arrive during the wind-down are ignored, so they cannot restart it. A shield begun
  // with 0 hits is not worn down by hits at all.
  if (hits <= 0) return;
  hits -= 1;
  log::info("HIT LEFT: {}", hits);
  SoundManager::PlaySfx(soundHit, 1.0f);
  if (!hitFX.empty()) {
    SpawnParams params;
    params.position = transform().position() + Vec3{0.5f, 0, 0};
    world().instantiate(hitFX.name, params);
  }
  if (Animator* a = getComponent<Animator>()) a->setTrigger("hit");
  if (hits <= 0) StopShield();
  // This also runs for the hit that used up the shield, so that last object is removed too.
  if (obj && obj->getComponent<ShieldCanKillObj>()) obj->setActive(false);
}

void Shield::StopShield() {
  if (stopSeq_) stopSequence(stopSeq_);
  // Replaces the timed stop with an immediate one. An inactive object gets no sequence, and 0
  // records that none is pending.
  stopSeq_ = gameObject().activeInHierarchy() ? startSequence(StopCo(0)) : 0;
}

Sequence Shield::StopCo(double delay) {
  co_await seconds(delay);
  // The collider goes first, so nothing touches the shield during the 0.2 s left for the stop
  // animation. Deactivation comes last and leads to onDisable, which gives up Instance.
  if (CircleCollider2D* c = getComponent<CircleCollider2D>()) c->setEnabled(false);
  if (Animator* a = getComponent<Animator>()) a->setTrigger("stop");
  co_await seconds(0.2);
  if (GameManager* gm = GameManager::Instance.get()) gm->isUsingShield = false;
  gameObject().setActive(false);
}

void Shield::onDisable() {
  // If a newer shield has already taken Instance, disabling this one must leave that claim alone.
  if (Instance.get() == this) {
    Instance = Handle<Shield>{};
    if (GameManager* gm = GameManager::Instance.get()) gm->isUsingShield = false;
  }
}

// ---- the pick-up --------------------------------------------------------------------------------

void ShieldCollect::onTriggerEnter(Collider2D& other) {
  // Once collected, a second touch must not grant the shield again.
  if (isWork) return;
  Player* hero = other.gameObject().getComponent<Player>();
  if (!hero) return;
  if (useImmediately) {
    const GameManager* gm = GameManager::Instance.get();
    // Instance still tells that a shield is up when there is no game manager to hold the flag.
    const bool shieldUp = (gm && gm->isUsingShield) || Shield::Instance.get();
    if (hero->isUsingActions() && (hero->GodMode || shieldUp)) return;
    // Checked before anything is spent: without a shield the pick-up stays for a level that
    // gets one.
    if (!SpawnShield(world(), Shield, transform().position(), time, hits, hitFX, static_cast<int>(effectType) + 1)) {
      log::error("Place the Shield in{}", gameObject().name());
      return;
    }
    if (IScreenFlash* b = IScreenFlash::current.get()) b->Flash(Color{1, 1, 1, 1});
  } else {
    GlobalValue::storeShield(GlobalValue::storeShield() + numberAddIfNoUseImmediately);
  }
  // Reached only once a shield was spawned or stored; the refusals above return first and leave
  // the pick-up in place.
  isWork = true;
  SoundManager::PlaySfx(soundCollect, 1.0f);
  pickup::spawnEffect(*this, collectFX, false);
  world().destroy(&gameObject());
}

}  // namespace fq
