/*
 * Runs the EnemyAI step first on creation, update and death, then passes the result to the
 * animator and controller. Outside the Playing state the base update is skipped too.
 */
#include "game/enemies/monster_simple_ai.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/flow/game_manager.h"
#include "game/player/controller2d.h"

namespace fq {

FQ_REGISTER(MonsterSimpleAI) {
  b.field("animator", &MonsterSimpleAI::animator);
  b.field("destroyDelay", &MonsterSimpleAI::destroyDelay);
}

void MonsterSimpleAI::onCreate() {
  EnemyAI::onCreate();
  if (!animator) animator = getComponent<Animator>();
}

void MonsterSimpleAI::onUpdate() {
  const GameManager* gm = GameManager::Instance.get();
  if (!gm || gm->State != GameState::Playing) return;
  EnemyAI::onUpdate();
  // The sign is dropped, so walking left at -3 and right at 3 both give the animator 3.
  if (Animator* a = animator.get()) a->setFloat("speed", std::fabs(velocity.x));
}

void MonsterSimpleAI::Dead() {
  EnemyAI::Dead();
  log::info("die");
  if (Animator* a = animator.get()) a->setTrigger("die");
  velocity.x = 0;
  world().destroy(&gameObject(), destroyDelay);
  // Replaces the whole velocity after the base death, so the hop goes straight up.
  velocity = Vec3{0, 5, 0};
  if (Controller2D* c = controller.get()) c->HandlePhysic = false;
}

void MonsterSimpleAI::OnRespawn() {
  if (Controller2D* c = controller.get()) c->HandlePhysic = true;
}

}  // namespace fq
