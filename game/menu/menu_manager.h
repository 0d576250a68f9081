#pragma once
// MenuManager: the level's screen panels (start overlay, in-game interface, on-screen controls,
// pause, game over, finish, loading) and the scene flow out of a level: restart, next level, home.
// It runs the short start sequence that hands the level to the game manager (StartGame 1.5 s and
// one frame after the scene loads) and implements the game manager's IInLevelMenu.
//
// What it promises:
// - Pause toggles only from Playing: it keeps its own pause flag, asks the time-scale arbiter for 0
//   as "menu-pause" and, on resume, releases exactly that request and restores the state it paused
//   from. A state that changed while paused (game over, finish) is never turned back into Playing.
// - The pause panel takes the pause keys itself (Escape, P, the bound pause key, gamepad Start, and
//   gamepad B as back), since the input router hears nothing while paused. A resume asked by a key
//   or by the resume button happens late in the frame, after the router had it: the press that
//   resumes never reaches the hero (no jump on Space, no pause again on P). While the shop or an
//   advert is over the panel, the keys are theirs.
// - Scene changes go through the scene flow: a second restart/next/home while one is under way is
//   ignored, a scene that does not exist is refused, and "next" past the last level (or to a level
//   that is not in the build) logs the error and goes home. The pause request is released first.
// - A panel that opens selects its default button, so arrows, the D-pad and Return/Space/A drive it
//   without a mouse; closing it clears the selection. During play nothing is selected.
// - The trace gets "panels": the names of the visible panels joined with ",".
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/core/templates.h"
#include "game/core/game_types.h"

namespace fq {

class UiText;
class UiImage;
class UiSlider;
class UiSelectable;
class BlackScreen;
class AsyncSceneLoad;

class MenuManager final : public Component, public IInLevelMenu {
  FQ_COMPONENT(MenuManager, Component)
 public:
  static constexpr const char* kPauseRequest = "menu-pause";
  static constexpr const char* kExceedLevels =
      "Exceed the levels, go to HOME SCENE! Set the total level in the GameMode object in the Logo scene";

  // Authored fields, in declaration order.
  static inline Handle<MenuManager> Instance;
  SceneEvent Trigger_InterstitialLevelComplete;
  Handle<GameObject> Startmenu;
  Handle<GameObject> GUI;
  Handle<GameObject> Controller;  // the level's TouchControls when unset
  Handle<GameObject> Gameover;
  Handle<GameObject> GameFinish;
  Handle<GameObject> GamePause;
  Handle<GameObject> LoadingScreen;
  Handle<UiText> levelName;
  Handle<UiImage> Music;
  Handle<UiImage> Sound;
  Color colorOn{1, 1, 1, 1};
  Color colorOff{0, 0, 1, 1};
  TemplateRef ShopPopup;
  Handle<GameObject> ControllerPlatform;  // the level's TouchControls when unset
  Handle<UiSlider> slider;
  Handle<UiText> progressText;
  TemplateRef characterHolder;

  // Our own additions: the full-screen fades and the buttons each panel opens with.
  Handle<BlackScreen> blackScreen;
  float fadeTime = 0.5f;  // real seconds of each full-screen fade
  Handle<UiSelectable> pauseDefault;
  Handle<UiSelectable> gameoverDefault;
  Handle<UiSelectable> finishDefault;

  // ---- operations ----
  void TurnController(bool turnOn);
  void TurnGUI(bool turnOn);
  void ShowController() override;
  void HideController() override;
  void TurnMusic();
  void TurnSound();
  void CheckSoundMusic();
  void NextLevel();
  void GoNextLevel();
  void RestartGame();
  void HomeScene();
  void Gamefinish() override;
  void GameOver() override;
  void Pause() override;
  void ExitGame();
  void Continues() override;
  void OpenShop();
  // The resume button: resumes late in this frame (see above). Pause() itself acts at once.
  void Resume();

  bool isPaused() const { return paused_; }
  bool isChangingScene() const { return changingScene_; }
  // The visible panels' names joined with "," (what the trace shows).
  std::string visiblePanels() const;

  void awake() override;
  void update() override;
  void lateUpdate() override;
  void onDestroy() override;

 private:
  Sequence StartSequence(float time);
  Sequence GameOverCo();
  Sequence GamefinishCo();
  Sequence LoadCo(std::shared_ptr<AsyncSceneLoad> op);
  // Starts the asynchronous load of `scene` with the loading screen; false when refused.
  bool loadWithProgress(const std::string& scene);
  bool sceneChangeRefused() const;
  void leaveForSceneChange();
  void selectIn(GameObject* panel, UiSelectable* preferred);
  void clearSelection();
  void findControls();
  void registerTrace();

  bool started_ = false;  // the start sequence has handed the level over
  bool paused_ = false;
  int64_t pausedFrame_ = -1;  // the press that paused must not also resume
  bool resumeAsked_ = false;
  GameState stateBeforePause_ = GameState::Playing;
  bool changingScene_ = false;
  Handle<GameObject> shop_;
};

}  // namespace fq
