#pragma once
// MainMenuHomeScene: the "MainMenu" scene's owner. It shows one panel at a time (home, level
// select, loading; the more-coins offer and the shop pop over them), starts the level scenes with
// the loading bar, drives the music and sound switches (which, unlike the in-level ones, are
// written to the save record) and plays the jingle the first time the menu opens in a run.
//
// What it promises:
// - Every scene change goes through scene_flow: a scene missing from this build is refused with
//   the logged error, the loading screen is hidden again and the level select stays usable.
// - Links open only as well-formed http/https URLs through the platform's URL opener; anything
//   else is a warning and nothing happens.
// - The tutorial button is hidden when the tutorial scene is not in this build.
// - Escape or gamepad B backs out of the level select to the home panel; each panel selects a
//   sensible button when it opens, so arrows and the D-pad alone can drive the menu.
// - Quitting asks first (when the scene has a confirmation panel): "no" is selected, Escape or B
//   says no, and the keys stay on the panel's two buttons while it is up.
// - Trace field "panels": the names of the visible panels ("Home", "Levels", "Loading", ...).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/core/templates.h"

namespace fq {

class AsyncSceneLoad;
class GameObject;
class UiImage;
class UiSelectable;
class UiSlider;
class UiText;

// Opens `url` in the system browser when it is a well-formed http/https URL; otherwise logs a
// warning naming `what` and does nothing. True when the opener was started.
bool OpenExternalLink(std::string_view url, std::string_view what);

class MainMenuHomeScene final : public Component {
  FQ_COMPONENT(MainMenuHomeScene, Component)
 public:
  static inline Handle<MainMenuHomeScene> Instance;

  Handle<GameObject> Levels;       // level select panel
  Handle<GameObject> Loading;      // loading screen (optional)
  Handle<GameObject> ShopBut;      // not used by the menu itself
  Handle<GameObject> VideoBut;     // not used by the menu itself
  Handle<GameObject> GetMoreCoin;  // panel (optional)
  TemplateRef ShopUI;              // shop pop-up
  std::string facebookLink;
  Handle<UiImage> Music;
  Handle<UiImage> Sound;
  Color colorOn{1, 1, 1, 1};
  Color colorOff{0, 0, 1, 1};
  Handle<UiSlider> slider;
  Handle<UiText> progressText;

  // ---- this build's own settings ----
  Handle<GameObject> Home;  // home panel (shown whenever no other panel is)
  std::string tutorialScene = "Tutorial";
  Handle<GameObject> TutorialBut;      // hidden when the tutorial scene is missing
  Handle<UiSelectable> homeDefault;    // selected when the home panel opens
  Handle<UiSelectable> levelsDefault;  // selected when the level select opens (if no level is)
  Handle<GameObject> QuitConfirm;      // "quit the game?" panel (optional: without it, quit at once)
  Handle<UiSelectable> quitDefault;    // its "no" button

  void LoadScene(std::string name);
  void LoadPlayingScene();
  void OpenGetMoreCoin(bool open);
  void NewGame();
  void Facebook();
  void TurnMusic();
  void TurnSound();
  void CheckSoundMusic();
  void OpenShop();
  void Tutorial();
  void Exit();
  // The home panel's quit button: asks first; CancelExit() closes the question.
  void AskExit();
  void CancelExit();
  // Starts a load with the loading screen; false (and the menu as it was) when it is refused.
  bool TryLoad(const std::string& name);
  // Back from the level select to the home panel (the back button, Escape, gamepad B).
  void CloseLevels();

  // Names of the visible panels, in a fixed order.
  std::vector<std::string> VisiblePanels() const;
  // The load in progress, if any.
  const std::shared_ptr<AsyncSceneLoad>& CurrentLoad() const { return load_; }

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  Sequence FirstOpen();
  Sequence Follow(std::shared_ptr<AsyncSceneLoad> op);
  bool StartLoad(const std::string& name);
  void SelectDefault(GameObject* panel, UiSelectable* fallback);
  bool keepQuitSelection();
  void Tint(UiImage* icon, bool on) const;

  std::shared_ptr<AsyncSceneLoad> load_;
  GameObject* shopPopup_ = nullptr;
  Handle<GameObject> shop_;
  int checkedState_ = -1;  // last switch state logged as "Checked"
};

}  // namespace fq
