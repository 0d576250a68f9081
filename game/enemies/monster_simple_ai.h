#pragma once
// MonsterSimpleAI: a walker that drives its animator's "speed" and "die" and leaves the level at
// once on death (or after destroyDelay, for a visible hop).
#include "game/enemies/enemy_ai.h"

namespace fq {

class Animator;

class MonsterSimpleAI : public EnemyAI {
  FQ_COMPONENT(MonsterSimpleAI, EnemyAI)
 public:
  Handle<Animator> animator;
  float destroyDelay = 0;  // seconds from death to removal; 0: the end of the frame

 protected:
  void onCreate() override;
  void onUpdate() override;
  void Dead() override;
  void OnRespawn() override;
};

}  // namespace fq
