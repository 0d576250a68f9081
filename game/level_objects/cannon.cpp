/*
 * Holds a cannon that carries the hero as its child until fired, and a mover that flies straight
 * for a limited time. Entering the trigger hides, parents and flags the hero; FireCannon undoes
 * each of these and adds the launch force. The mover listens for the freeze and skips its whole
 * update while it lasts.
 */
#include "game/level_objects/cannon.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/render/sprite_renderer.h"
#include "game/flow/sound_manager.h"
#include "game/level_objects/kit_common.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(Cannon) {
  b.field("FirePoint", &Cannon::FirePoint);
  b.field("anim", &Cannon::anim);
  b.field("force", &Cannon::force);
  b.field("sound", &Cannon::sound);
  b.method("FireCannon", &Cannon::FireCannon);
}

FQ_REGISTER(AutoMoveFoward) {
  b.field("speed", &AutoMoveFoward::speed);
  b.field("timeToLive", &AutoMoveFoward::timeToLive);
}

namespace {
void tintHero(Player& p, float alpha) {
  if (SpriteRenderer* s = p.imageCharacterSprite.get()) s->color = Color{1, 1, 1, alpha};
}
}  // namespace

void Cannon::start() {
  if (!anim) anim = getComponent<Animator>();
}

// The flag alone is not enough: the hero must still exist and still be parented here, which fails
// once it has left by another way.
bool Cannon::isLoaded() const {
  const GameObject* h = loadedHero_.get();
  return loaded_ && h && h->transform().parent() == &transform();
}

void Cannon::unload() {
  loaded_ = false;
  loadedHero_ = nullptr;
  kit::animBool(anim.get(), "Rotate", false);
}

void Cannon::onTriggerEnter(Collider2D& other) {
  Player* p = other.gameObject().getComponent<Player>();
  // The isInCannon test keeps a second cannon from taking a hero that another one already holds.
  if (!p || p->isDogging() || p->isInCannon()) return;
  kit::animBool(anim.get(), "Rotate", true);
  loaded_ = true;
  loadedHero_ = &p->gameObject();
  Transform& t = p->transform();
  t.setPosition(transform().position());
  t.setParent(&transform(), true);
  p->setInCannon(true);
  tintHero(*p, 0);
}

void Cannon::FireCannon() {
  if (!loaded_) return;
  if (!isLoaded()) {
    // The hero left this cannon some other way (it died, or respawned elsewhere).
    unload();
    return;
  }
  Player* p = loadedHero_->getComponent<Player>();
  // unload clears loadedHero_, so the Player has to be fetched before it.
  unload();
  if (!p) return;
  p->setInCannon(false);
  Vec2 dir = FirePoint ? FirePoint->transform().position2() - transform().position2() : Vec2{};
  // Normalizing makes the launch depend on force alone: an offset of (3, 4) becomes (0.6, 0.8),
  // and force 500 gives (300, 400). With FirePoint unset or on the pivot the direction is zero,
  // which avoids dividing by a zero length.
  dir = dir.length() < 1e-5f ? Vec2{} : dir.normalized();
  tintHero(*p, 1);
  // The shot is a launch, not a jump: letting go of the jump key that fired it must not cut the
  // flight short (the hero's short-hop rule spares launches until it lands).
  p->isJumpPropActive = true;
  p->AddForce(dir * force);
  SoundManager::PlaySfx(sound);
  p->transform().setParent(nullptr, true);
}

void AutoMoveFoward::start() {
  rig = getComponent<Rigidbody2D>();
  if (Rigidbody2D* r = rig.get()) {
    r->setKinematic(true);
    r->setVelocity(Vec2{});
  }
  kit::addListener(this);
}

void AutoMoveFoward::onDestroy() { kit::removeListener(this); }

void AutoMoveFoward::update() {
  // Returning before the timer means frozen time does not count towards timeToLive.
  if (isStop) return;
  const float dt = time().deltaTime;
  transform().translate(transform().right() * (speed * dt));
  timeCouint += dt;
  if (timeCouint > timeToLive) world().destroy(&gameObject());
}

void AutoMoveFoward::IOnStopMovingOn() {
  log::info("IOnStopMovingOn");
  if (Animator* a = getComponent<Animator>()) a->setEnabled(false);
  isStop = true;
}

void AutoMoveFoward::IOnStopMovingOff() {
  if (Animator* a = getComponent<Animator>()) a->setEnabled(true);
  isStop = false;
}

}  // namespace fq
