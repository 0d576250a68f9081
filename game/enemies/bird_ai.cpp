/*
 * Adds animation triggers and a falling death to EnemyAI. Dead switches the controller's
 * HandlePhysic off and OnRespawn switches it on again, so the two must stay paired.
 */
#include "game/enemies/bird_ai.h"

#include "engine/anim/animator.h"
#include "game/player/controller2d.h"

namespace fq {

FQ_REGISTER(BirdAI) {
  b.field("animator", &BirdAI::animator);
  b.field("hitEventName", &BirdAI::hitEventName);
  b.field("deadEventName", &BirdAI::deadEventName);
}

void BirdAI::onCreate() {
  EnemyAI::onCreate();
  if (!animator) animator = getComponent<Animator>();
}

void BirdAI::raise(const std::string& trigger) {
  if (trigger == "n/a") return;
  if (Animator* a = animator.get()) a->setTrigger(trigger);
}

void BirdAI::HitEvent() {
  EnemyAI::HitEvent();
  // Read after the base call, so a hit that left the bird dead raises no hit trigger.
  if (!isDead) raise(hitEventName);
}

void BirdAI::Dead() {
  raise(deadEventName);
  EnemyAI::Dead();
  gravity = 35;
  // Thrown up at 7 against a gravity of 35, the body turns downwards after 7 / 35 = 0.2 s.
  velocity = Vec3{0, 7, 0};
  if (Controller2D* c = controller.get()) c->HandlePhysic = false;
}

void BirdAI::OnRespawn() {
  gravity = 0;
  if (Controller2D* c = controller.get()) c->HandlePhysic = true;
}

}  // namespace fq
