#include "game/core/game_types.h"

#include "engine/core/reflect.h"
#include "engine/core/trigger_hearing.h"

namespace fq {

const char* gameStateName(GameState s) {
  switch (s) {
    case GameState::Menu:
      return "Menu";
    case GameState::Playing:
      return "Playing";
    case GameState::GameOver:
      return "GameOver";
    case GameState::Success:
      return "Success";
    case GameState::Pause:
      return "Pause";
    case GameState::Waiting:
      return "Waiting";
  }
  return "?";
}

FQ_REGISTER(CanBeJumpOn) { b.field("pushForce", &CanBeJumpOn::pushForce); }
FQ_REGISTER(CanBeHitByPlayerHead) {}
FQ_REGISTER(ThisIsALivingEnemy) {}

// No trigger hooks: pairs made only for these would report to nobody.
[[maybe_unused]] static const bool fq_hears_ThisIsALivingEnemy =
    declareTriggerHearing(ThisIsALivingEnemy::staticType(), {});

}  // namespace fq
