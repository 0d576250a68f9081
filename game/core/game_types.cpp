/*
 * Gives the level states printable names and registers the marker components, of which only
 * CanBeJumpOn has a field to set.
 */
#include "game/core/game_types.h"

#include "engine/core/reflect.h"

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
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "?";
}

FQ_REGISTER(CanBeJumpOn) { b.field("pushForce", &CanBeJumpOn::pushForce); }
FQ_REGISTER(CanBeHitByPlayerHead) {}
FQ_REGISTER(ThisIsALivingEnemy) {}

}  // namespace fq
