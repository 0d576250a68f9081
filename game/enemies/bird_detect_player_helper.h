#pragma once
// BirdDetectPlayerHelper: a trigger zone that starts its enemy's chase when the hero walks in
// (unless the hero is hidden, the enemy is dead or may not chase).
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace fq {

class EnemyGrounded;

class BirdDetectPlayerHelper : public Component {
  FQ_COMPONENT(BirdDetectPlayerHelper, Component)
 public:
  Handle<EnemyGrounded> bird;

  void onTriggerEnter(Collider2D& other) override;
};

}  // namespace fq
