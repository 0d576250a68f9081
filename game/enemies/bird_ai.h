#pragma once
// BirdAI: a walker (usually with gravity 0, so it flies its patrol) that raises named animation
// triggers when hit and when killed, then drops through the ground in a jump and fall.
// The trigger name "n/a" means no trigger.
#include <string>

#include "game/enemies/enemy_ai.h"

namespace fq {

class Animator;

class BirdAI : public EnemyAI {
  FQ_COMPONENT(BirdAI, EnemyAI)
 public:
  Handle<Animator> animator;
  std::string hitEventName = "n/a";
  std::string deadEventName = "n/a";

 protected:
  void onCreate() override;
  void HitEvent() override;
  void Dead() override;
  void OnRespawn() override;

 private:
  void raise(const std::string& trigger);
};

}  // namespace fq
