#pragma once
// DeadEnemyRemoval: takes a simple walker (EnemyAI) out of the level a little while after it dies,
// once its death tumble has played. EnemyAI on its own leaves the dead body lying where it fell.
//
// Promises:
// - The object is removed `delay` seconds after its enemy is first seen dead, not before.
// - An enemy brought back to life inside that delay (a reset) is not removed.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace fq {

class EnemyAI;

class DeadEnemyRemoval : public Component {
  FQ_COMPONENT(DeadEnemyRemoval, Component)
 public:
  float delay = 0.6f;  // seconds from death to removal

  void awake() override;
  void update() override;

 private:
  void removeNow();
  Handle<EnemyAI> enemy_;
  bool due_ = false;
};

}  // namespace fq
