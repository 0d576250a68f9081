#include "game/flow/level_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/persistence/global_value.h"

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
  b.field("timeUpDelay", &LevelManager::timeUpDelay);
  b.method("KillPlayer", static_cast<void (LevelManager::*)()>(&LevelManager::KillPlayer));
}

void LevelManager::awake() {
  Instance = this;
  currentTimer = timer;
  // levelPlaying is set by the level select and "next" just before they load; a scene reached any
  // other way (restart from the editor, a direct load, a test) must not inherit a stale number.
  const int n = GlobalValue::LevelNumber(world().activeScene().name);
  if (n <= 0 || n != GlobalValue::levelPlaying) GlobalValue::levelPlaying = -1;
}

void LevelManager::onDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void LevelManager::StartGame() {
  if (useTimer) startCountdown();
}

void LevelManager::startCountdown() {
  if (countdownRunning_) return;
  countdownRunning_ = true;
  startSequence(CountdownCo());
}

Sequence LevelManager::CountdownCo() {
  while (true) {
    co_await seconds(1);
    const GameManager* gm = GameManager::Instance.get();
    if (!gm || gm->State != GameState::Playing) continue;
    --currentTimer;
    if (currentTimer <= 0) {
      SoundManager::PlaySfx(soundTimeUp);
      if (timeUpDelay > 0) {
        // Held by handle: the hero may be gone when the wait is over.
        HeroRef held = gm->Player;
        if (HeroBase* p = held.hero()) p->Forzen(true);
        co_await seconds(timeUpDelay);
        if (HeroBase* p = held.hero()) p->Forzen(false);
      }
      KillPlayer();
      countdownRunning_ = false;
      co_return;
    }
    if (alarmTimeLess > 0 && currentTimer == alarmTimeLess) SoundManager::PlaySfx(soundTimeLess);
  }
}

void LevelManager::IOnRespawn() {
  currentTimer = timer;
  if (useTimer) startCountdown();  // a running countdown goes on from the full value
}

int LevelManager::StarsFor(int points) const {
  if (points >= point3Stars) return 3;
  if (points >= point2Stars) return 2;
  return 1;
}

void LevelManager::KillPlayer() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm) return;
  if (HeroBase* p = gm->Player.hero()) p->Kill();
  // GameOver ignores the GameOver and Success states, so a second request in one death, or one
  // after the finish, does nothing.
  gm->GameOver();
}

void LevelManager::KillPlayer(const Player* requester) {
  GameManager* gm = GameManager::Instance.get();
  if (!gm || !requester || gm->Player.get() != requester) return;
  const HeroBase* hero = gm->Player.hero();
  if (!hero || !hero->isHeroPlaying()) return;
  KillPlayer();
}

}  // namespace fq
