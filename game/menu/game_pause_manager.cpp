#include "game/menu/game_pause_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/core/world.h"
#include "game/core/advert_link.h"
#include "game/core/pause_reasons.h"
#include "game/flow/game_manager.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(GamePauseManager) {
  b.method("PauseGame", &GamePauseManager::PauseGame);
  b.method("ResumeGame", &GamePauseManager::ResumeGame);
  b.method("StartCheckingAdStatus", &GamePauseManager::StartCheckingAdStatus);
  b.method("StopCheckingAdStatus", &GamePauseManager::StopCheckingAdStatus);
}

GamePauseManager& GamePauseManager::Instance(World& world) {
  if (GamePauseManager* m = instance.get()) return *m;
  if (GamePauseManager* m = world.findObjectOfType<GamePauseManager>(true)) return *m;
  return world.createObject("GamePauseManager").addComponent<GamePauseManager>();
}

void GamePauseManager::awake() {
  if (!claimInstance(instance, this, true)) return;
}

void GamePauseManager::start() {
  if (instance.get() == this) StartCheckingAdStatus();
}

void GamePauseManager::StartCheckingAdStatus() {
  if (opened_) return;
  opened_ = IAdvertService::AdOpened.subscribe(this, [this] { PauseGame(); });
  closed_ = IAdvertService::AdClosed.subscribe(this, [this] { ResumeGame(); });
  // In step with what is on screen now: an advert that opened before we listened holds the
  // game, and a pause whose advert is gone ends.
  if (IAdvertService::AdOnScreen())
    PauseGame();
  else
    ResumeGame();
}

void GamePauseManager::StopCheckingAdStatus() {
  if (opened_) IAdvertService::AdOpened.unsubscribe(opened_);
  if (closed_) IAdvertService::AdClosed.unsubscribe(closed_);
  opened_ = closed_ = 0;
}

void GamePauseManager::PauseGame() {
  if (isGamePaused) return;
  World& w = world();
  previousTimeScale = w.timeScale().value();
  wasMusicPlaying = !w.soundPause().any();
  previousVolume = w.masterVolume().value();
  pause::Hold(w, pause::kAdvert, pause::All, /*acrossScenes=*/true);
  // A running level also stops taking the hero's keys (the input router acts only in Playing),
  // or a Space meant for the advert would make the hero jump once time runs again.
  if (GameManager* gm = GameManager::Instance.get(); gm && gm->State == GameState::Playing) {
    gm->State = GameState::Pause;
    pausedLevel_ = gm;
    if (fq::Player* p = gm->Player.get()) p->StopMove();
  }
  isGamePaused = true;
  OpenFullAdEvent.invoke();
}

void GamePauseManager::ResumeGame() {
  if (!isGamePaused) return;
  pause::Release(world(), pause::kAdvert);
  // Only the Pause set here, in the same level: a game over or a finish meanwhile keeps its state.
  if (GameManager* gm = pausedLevel_.get(); gm && gm->State == GameState::Pause) gm->State = GameState::Playing;
  pausedLevel_ = {};
  isGamePaused = false;
  CloseFullAdEvent.invoke();
}

void GamePauseManager::onDestroy() {
  StopCheckingAdStatus();
  if (instance.get() == this) ResumeGame();
}

}  // namespace fq
