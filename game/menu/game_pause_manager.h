#pragma once
// GamePauseManager: keeps the game frozen and silent while a full-screen advert is on screen. It
// listens to the bridge's AdOpened / AdClosed (nothing polls) and holds the advert pause reason
// across scene loads in between; OpenFullAdEvent and CloseFullAdEvent tell the game. Pausing twice
// keeps the first state; resuming lets go of the advert reason only, so a menu pause or the
// background's silence stays. A level being played is held at Pause meanwhile, so the hero takes no
// keys meant for the advert, and gets Playing back after it. One lives for the whole run; a later copy removes itself.
#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/object.h"

namespace fq {

class GameManager;
class World;

class GamePauseManager final : public Component {
  FQ_COMPONENT(GamePauseManager, Component)
 public:
  static inline Handle<GamePauseManager> instance;
  // The world's manager: the one there is, or a new object "GamePauseManager" with it.
  static GamePauseManager& Instance(World& world);

  static inline Event<> OpenFullAdEvent;
  static inline Event<> CloseFullAdEvent;

  // What the game ran at when it paused (for display; nothing is restored from these).
  float previousTimeScale = 1;
  bool wasMusicPlaying = true;
  float previousVolume = 1;
  bool isGamePaused = false;

  void PauseGame();
  void ResumeGame();
  // Follows the adverts (and catches up with one already on screen) / stops following them.
  void StartCheckingAdStatus();
  void StopCheckingAdStatus();
  bool checking() const { return opened_ != 0; }

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  uint64_t opened_ = 0, closed_ = 0;
  Handle<GameManager> pausedLevel_;  // the level whose Playing this manager turned into Pause
};

}  // namespace fq
