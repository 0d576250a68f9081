#pragma once
// LevelManager: the level's settings (star thresholds, the optional countdown) and the one path by
// which the hero dies.
//
// What it promises:
// - The countdown ticks once per second of game time while the state is Playing and stands still
//   in every other state. Time up is tested before the warning, so it kills even when the warning
//   threshold is 0 or below (then no warning plays). After a respawn it runs again from `timer`.
// - Kill requests from a hero are taken only from the game manager's current, playing hero: a hero
//   that died and is being replaced cannot kill its successor.
// - On creation `GlobalValue::levelPlaying` is kept only when it names the scene actually loaded
//   ("Level n" with n == levelPlaying); any other scene plays as "not chosen" (-1) and costs no life.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "game/core/game_types.h"

namespace fq {

class Player;

class LevelManager final : public Component, public IListener {
  FQ_COMPONENT(LevelManager, Component)
 public:
  static inline Handle<LevelManager> Instance;
  int point1Star = 50;  // not used: a finished level always earns at least one star
  int point2Stars = 300;
  int point3Stars = 500;
  bool useTimer = true;
  int timer = 300;
  int currentTimer = 300;  // `timer` when created
  int alarmTimeLess = 60;
  AudioClipRef soundTimeLess;
  AudioClipRef soundTimeUp;

  // Called by GameManager::StartGame: starts the countdown when the level uses one.
  void StartGame();
  // The one way the hero dies: the current hero's Kill, then the game manager's GameOver.
  void KillPlayer();
  // A kill asked for by a hero itself (its health, a kill zone, the lower bound): refused unless
  // `requester` is the current hero and still playing.
  void KillPlayer(const Player* requester);

  // Stars for a finished run with `points`: 3, 2, else 1.
  int StarsFor(int points) const;
  bool countdownRunning() const { return countdownRunning_; }

  void IOnRespawn() override;

  void awake() override;
  void onDestroy() override;

 private:
  Sequence CountdownCo();
  void startCountdown();
  bool countdownRunning_ = false;
};

}  // namespace fq
