/*
 * Launches the hero and then recharges or retires the prop. The trigger callbacks either call
 * MakeJump directly or register the prop with the hero, whose jump calls it later. MakeJump sets
 * the hero's velocity, marks the prop as spent through isJump and allowPush, and starts
 * RechargeCo, which undoes those marks or deactivates the object. StartCo must finish its
 * one-second wait before the first launch is possible.
 */
#include "game/level_objects/jump_prop.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/render/particle_emitter.h"
#include "game/flow/sound_manager.h"
#include "game/level_objects/kit_common.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(JumpProp) {
  b.field("jumpType", &JumpProp::jumpType);
  b.field("useIt", &JumpProp::useIt);
  b.field("canUseAgain", &JumpProp::canUseAgain);
  b.field("changeDirection", &JumpProp::changeDirection);
  b.field("autoJump", &JumpProp::autoJump);
  b.field("sound", &JumpProp::sound);
  b.field("force", &JumpProp::force);
  b.field("radius", &JumpProp::radius);
  b.field("redRadius", &JumpProp::redRadius);
  b.field("sJumpExtent", &JumpProp::sJumpExtent);
  b.field("fallDownSpeed", &JumpProp::fallDownSpeed);
  b.field("colorWhenJump", &JumpProp::colorWhenJump);
  b.field("distanceToDisappear", &JumpProp::distanceToDisappear);
  b.field("effectChoose", &JumpProp::effectChoose);
  b.field("child", &JumpProp::child);
  b.field("bubble", &JumpProp::bubble);
  b.field("newFX", &JumpProp::newFX);
  b.field("rate", &JumpProp::rate);
  b.method("MakeJump", &JumpProp::MakeJump);
}

void JumpProp::setCollider(bool on) {
  if (CircleCollider2D* c = getComponent<CircleCollider2D>()) c->setEnabled(on);
}

void JumpProp::start() { startSequence(StartCo()); }

Sequence JumpProp::StartCo() {
  if (CircleCollider2D* c = getComponent<CircleCollider2D>()) {
    c->setEnabled(useIt);
    c->setRadius(radius);
  }
  if (ParticleEmitter* b = bubble.get()) b->gameObject().setActive(effectChoose == EffectChoose::Bubble);
  if (ParticleEmitter* n = newFX.get()) n->gameObject().setActive(effectChoose == EffectChoose::New);
  // Stays empty for the Anim choice, so the emitter steps here and in MakeJump are skipped.
  bubbleFX = nullptr;
  if (effectChoose == EffectChoose::Bubble)
    bubbleFX = bubble;
  else if (effectChoose == EffectChoose::New)
    bubbleFX = newFX;
  // Scales the effect with the trigger circle: a radius of 0.8 leaves the size as it is, and 1.6
  // doubles it.
  if (ParticleEmitter* fx = bubbleFX.get()) fx->startSize *= radius / 0.8f;
  co_await seconds(1);
  anim = getComponent<Animator>();
  allowPush = true;
}

void JumpProp::onTriggerEnter(Collider2D& other) {
  Player* p = other.gameObject().getComponent<Player>();
  if (!p) return;
  if (autoJump) {
    MakeJump();
    return;
  }
  p->isInJumpPropArea = true;
  p->currentJumpProp = this;
}

void JumpProp::onTriggerExit(Collider2D& other) {
  Player* p = other.gameObject().getComponent<Player>();
  if (!p) return;
  p->isInJumpPropArea = false;
  p->currentJumpProp = nullptr;
}

void JumpProp::MakeJump() {
  // allowPush is false during the warm-up and the recharge, so a jump request in those times does
  // nothing.
  if (!useIt || !allowPush || isJump) return;
  Player* p = kit::hero();
  kit::animTrigger(anim.get(), "hide");
  SoundManager::PlaySfx(sound);
  if (p) {
    // Called before the velocity is assigned, so the launch values below are the ones that stand.
    p->JumpOff();
    // Also for a launch on contact: the short-hop rule must not cut it when the jump key goes up.
    p->isJumpPropActive = true;
    if (jumpType == JumpType::Normal) {
      // Replaces the whole velocity, so any sideways motion is dropped; force is used directly as
      // the upward speed.
      p->velocity = Vec3{0, force, 0};
    } else {
      const PhysicsWorld* pw = PhysicsWorld::of(world());
      const bool gravityUp = pw && pw->gravity().y > 0;
      // With a fallDownSpeed of 5 the hero gets -5 normally and +5 when gravity points up. Without
      // a physics world, gravity counts as pointing down.
      p->velocity = Vec3{0, gravityUp ? fallDownSpeed : -fallDownSpeed, 0};
    }
  }
  if (ParticleEmitter* fx = bubbleFX.get()) {
    // The current look is saved before the launch look replaces it, so RechargeCo can put it back.
    oriSize = fx->startSize;
    oriColor = fx->startColor;
    fx->startSize = redRadius;
    fx->startColor = colorWhenJump;
  }
  kit::animBool(anim.get(), "isUsed", true);
  isJump = true;
  allowPush = false;
  if (p) {
    // Unregisters the spent prop at once instead of waiting for the hero to leave the circle, so
    // the next jump is not routed here.
    p->isInJumpPropArea = false;
    p->currentJumpProp = nullptr;
  }
  startSequence(RechargeCo());
}

Sequence JumpProp::RechargeCo() {
  if (!canUseAgain) {
    co_await seconds(0.6);
    // A one-shot prop ends here with isJump still set and allowPush still false.
    gameObject().setActive(false);
    co_return;
  }
  if (GameObject* c = child.get()) c->setActive(false);
  co_await seconds(1);
  if (GameObject* c = child.get()) c->setActive(true);
  if (effectChoose != EffectChoose::Anim)
    if (ParticleEmitter* fx = bubbleFX.get()) {
      fx->startSize = oriSize;
      fx->startColor = oriColor;
    }
  setCollider(true);
  // MakeJump tests both flags, so both have to be reset before the prop can launch again.
  isJump = false;
  kit::animBool(anim.get(), "isUsed", false);
  allowPush = true;
}

}  // namespace fq
