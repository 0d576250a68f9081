#pragma once
// LevelManager: the level's settings (star thresholds, the optional countdown) and the one path
// by which the hero dies. In this slice it holds the settings, KillPlayer and the StartGame hook
// the game manager calls; the countdown and its respawn restart belong to the level-timer work.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/flow/game_types.h"

namespace fq {

class LevelManager final : public Component, public IListener {
  FQ_COMPONENT(LevelManager, Component)
 public:
  static inline Handle<LevelManager> Instance;
  int point1Star = 50;
  int point2Stars = 300;
  int point3Stars = 500;
  bool useTimer = true;
  int timer = 300;
  int currentTimer = 300;  // `timer` when created
  int alarmTimeLess = 60;
  AudioClipRef soundTimeLess;
  AudioClipRef soundTimeUp;

  // Called by GameManager::StartGame.
  void StartGame();
  // The one way the hero dies: the hero's Kill, then the game manager's GameOver.
  void KillPlayer();

  void awake() override;
};

}  // namespace fq
