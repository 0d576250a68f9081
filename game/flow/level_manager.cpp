#include "game/flow/level_manager.h"

#include "engine/core/log.h"
#include "game/flow/game_manager.h"

namespace fq {

FQ_REGISTER(LevelManager) {
  b.order(-900);
  b.field("point1Star", &LevelManager::point1Star);
  b.field("point2Stars", &LevelManager::point2Stars);
  b.field("point3Stars", &LevelManager::point3Stars);
  b.field("useTimer", &LevelManager::useTimer);
  b.field("timer", &LevelManager::timer);
  b.field("alarmTimeLess", &LevelManager::alarmTimeLess);
  b.field("soundTimeLess", &LevelManager::soundTimeLess);
  b.field("soundTimeUp", &LevelManager::soundTimeUp);
  b.method("KillPlayer", &LevelManager::KillPlayer);
}

void LevelManager::awake() {
  Instance = this;
  currentTimer = timer;
}

void LevelManager::StartGame() {
  // The level countdown hooks in here.
}

void LevelManager::KillPlayer() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm) return;
  log::info("LevelManager: KillPlayer");
  // The hero's own Kill (its death animation and sound) goes first once the hero has one; GameOver
  // ignores a second call in the GameOver state, so a second kill request in one death does nothing.
  gm->GameOver();
}

}  // namespace fq
