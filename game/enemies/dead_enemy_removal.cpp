#include "game/enemies/dead_enemy_removal.h"

#include "engine/core/world.h"
#include "game/enemies/enemy_ai.h"

namespace fq {

FQ_REGISTER(DeadEnemyRemoval) { b.field("delay", &DeadEnemyRemoval::delay); }

void DeadEnemyRemoval::awake() { enemy_ = getComponent<EnemyAI>(); }

// Watched every frame rather than told by the enemy: EnemyAI dies from several paths (a hit, a
// bumped block, a hit while inactive) and this keeps all of them covered.
void DeadEnemyRemoval::update() {
  const EnemyAI* e = enemy_.get();
  if (!e) return;
  if (e->isDead && !due_) {
    due_ = true;
    invoke(&DeadEnemyRemoval::removeNow, delay < 0 ? 0 : delay);
  } else if (!e->isDead && due_) {
    due_ = false;
    cancelInvoke(&DeadEnemyRemoval::removeNow);
  }
}

void DeadEnemyRemoval::removeNow() {
  const EnemyAI* e = enemy_.get();
  if (e && e->isDead) world().destroy(&gameObject());
}

}  // namespace fq
