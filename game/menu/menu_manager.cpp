/*
 * Switches the level's panels on and off, pauses and resumes play, and carries the player out to
 * another scene. Awake lays out the opening panels and starts a timed sequence that ends by
 * handing the level to the game manager; until then a pause is refused. Pause, game over and
 * finish each swap the in-game interface for their own panel and then select a button in it. The
 * ways out share one refusal check and one clean-up that ends a pause, and once a load is accepted
 * changingScene_ blocks both a new pause and a second scene change.
 */
#include "game/menu/menu_manager.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/runner.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widgets.h"
#include "game/core/advert_link.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/input/default_value_keyboard.h"
#include "game/input/touch_controls.h"
#include "game/menu/black_screen.h"
#include "game/menu/game_mode.h"
#include "game/menu/options_menu.h"
#include "game/menu/scene_flow.h"
#include "game/menu/shop_menu_popup_ui.h"
#include "game/persistence/global_value.h"
#include "game/player/player.h"

namespace fq {

// The order of -900 puts this component well ahead of Menu_GUI, whose 300 is meant to come after
// the managers.
FQ_REGISTER(MenuManager) {
  b.order(-900);
  b.field("Trigger_InterstitialLevelComplete", &MenuManager::Trigger_InterstitialLevelComplete);
  b.field("Startmenu", &MenuManager::Startmenu);
  b.field("GUI", &MenuManager::GUI);
  b.field("Controller", &MenuManager::Controller);
  b.field("Gameover", &MenuManager::Gameover);
  b.field("GameFinish", &MenuManager::GameFinish);
  b.field("GamePause", &MenuManager::GamePause);
  b.field("LoadingScreen", &MenuManager::LoadingScreen);
  b.field("levelName", &MenuManager::levelName);
  b.field("Music", &MenuManager::Music);
  b.field("Sound", &MenuManager::Sound);
  b.field("colorOn", &MenuManager::colorOn);
  b.field("colorOff", &MenuManager::colorOff);
  b.field("ShopPopup", &MenuManager::ShopPopup);
  b.field("ControllerPlatform", &MenuManager::ControllerPlatform);
  b.field("slider", &MenuManager::slider);
  b.field("progressText", &MenuManager::progressText);
  b.field("characterHolder", &MenuManager::characterHolder);
  b.field("blackScreen", &MenuManager::blackScreen);
  b.field("fadeTime", &MenuManager::fadeTime);
  b.field("pauseDefault", &MenuManager::pauseDefault);
  b.field("gameoverDefault", &MenuManager::gameoverDefault);
  b.field("finishDefault", &MenuManager::finishDefault);
  b.method("TurnController", &MenuManager::TurnController);
  b.method("TurnGUI", &MenuManager::TurnGUI);
  b.method("ShowController", &MenuManager::ShowController);
  b.method("HideController", &MenuManager::HideController);
  b.method("TurnMusic", &MenuManager::TurnMusic);
  b.method("TurnSound", &MenuManager::TurnSound);
  b.method("CheckSoundMusic", &MenuManager::CheckSoundMusic);
  b.method("NextLevel", &MenuManager::NextLevel);
  b.method("GoNextLevel", &MenuManager::GoNextLevel);
  b.method("RestartGame", &MenuManager::RestartGame);
  b.method("HomeScene", &MenuManager::HomeScene);
  b.method("Gamefinish", &MenuManager::Gamefinish);
  b.method("GameOver", &MenuManager::GameOver);
  b.method("Pause", &MenuManager::Pause);
  b.method("ExitGame", &MenuManager::ExitGame);
  b.method("Continues", &MenuManager::Continues);
  b.method("OpenShop", &MenuManager::OpenShop);
  b.method("Resume", &MenuManager::Resume);
}

namespace {

// Both must match the scene names exactly: GoNextLevel compares the active scene's name with
// kTutorial, and kMainMenu is passed to the loader as it stands.
constexpr const char* kMainMenu = "MainMenu";
constexpr const char* kTutorial = "Tutorial";

// An unset or dead handle is skipped, so a level can leave out a panel without the callers having
// to check.
void show(const Handle<GameObject>& h, bool on) {
  if (GameObject* o = h.get()) o->setActive(on);
}

// Asks about the whole hierarchy: a panel that is switched on under a hidden parent does not count
// as visible.
bool visible(const Handle<GameObject>& h) {
  const GameObject* o = h.get();
  return o && o->activeInHierarchy();
}

}  // namespace

void MenuManager::awake() {
  Instance = this;
  // Has to come before the show calls below, so that a Controller filled in here is hidden with
  // the other panels.
  findControls();
  show(Startmenu, true);
  show(GUI, false);
  show(Controller, false);
  show(Gameover, false);
  show(GameFinish, false);
  show(GamePause, false);
  show(LoadingScreen, false);
  if (UiText* t = levelName.get()) t->setText(world().activeScene().name);
  // When both name the same object (the level's TouchControls), the controls stay hidden until the
  // start sequence shows them.
  if (ControllerPlatform.get() != Controller.get()) show(ControllerPlatform, true);
  CheckSoundMusic();
  registerTrace();
  startSequence(StartSequence(1));
}

// Fills in only the handles left unset. One TouchControls object can serve as both, which is the
// shared case that awake checks for before showing ControllerPlatform.
void MenuManager::findControls() {
  if (Controller && ControllerPlatform) return;
  TouchControls* tc = world().findObjectOfType<TouchControls>(true);
  if (!tc) return;
  if (!Controller) Controller = &tc->gameObject();
  if (!ControllerPlatform) ControllerPlatform = &tc->gameObject();
}

// Polling each frame lets a change made to the GlobalValue switches elsewhere reach the icons and
// volumes without a call to this class.
void MenuManager::update() { CheckSoundMusic(); }

// Only notes the wish; lateUpdate carries it out. Outside a pause it is dropped, so it cannot end
// a pause that starts later.
void MenuManager::Resume() {
  if (paused_) resumeAsked_ = true;
}

void MenuManager::lateUpdate() {
  // Read and cleared before the early returns, so a request that cannot be met this frame is lost
  // instead of resuming the game later, say when the shop closes.
  const bool asked = resumeAsked_;
  resumeAsked_ = false;
  if (!paused_ || changingScene_) return;
  // The shop, the options and an advert over the panel own the keys; their own close comes first.
  const ShopMenuPopupUI* shop = ShopMenuPopupUI::instance.get();
  if ((shop && shop->isOpen()) || OptionsMenu::holdsKeys() || AdvertOnScreen(world())) return;
  bool pressed = asked;
  // If Escape pauses in frame 100, pausedFrame_ is 100 and keys are first read in frame 101;
  // otherwise the same press would pause and resume at once. A request from Resume() does not wait
  // for this.
  if (!pressed && world().time().frameCount != pausedFrame_) {
    if (const InputSubsystem* in = world().subsystem<InputSubsystem>()) {
      const Input& i = in->input;
      const DefaultValueKeyboard* kb = DefaultValueKeyboard::Instance.get();
      const Key bound = kb ? kb->Pause : Key::None;
      // The bound key is tested only when there is one: without a keyboard component, or with the
      // key unbound, it is Key::None.
      pressed = i.pressed(Key::Escape) || i.pressed(Key::P) || (bound != Key::None && i.pressed(bound)) ||
                i.pressed(GamepadButton::Start) || i.pressed(GamepadButton::B);
    }
  }
  // paused_ is known to be true here, so this call takes the resuming branch.
  if (pressed) Pause();
}

void MenuManager::onDestroy() {
  // The arbiter belongs to the world, so a request left behind could hold time at 0 after this
  // menu is gone. Instance is cleared only while it still points here, because another MenuManager
  // may have claimed it in its own awake.
  world().timeScale().release(kPauseRequest);
  if (Instance.get() == this) Instance = nullptr;
}

// Takes time + 0.5 seconds and one frame in all: with time = 1 it waits 0.5, 0.5 and 0.5. The
// first wait is time - 0.5, so time should not be below 0.5.
Sequence MenuManager::StartSequence(float time) {
  co_await seconds(time - 0.5f);
  co_await seconds(0.5);
  show(Startmenu, false);
  if (BlackScreen* b = blackScreen.get()) b->Hide(fadeTime);
  co_await seconds(0.5);
  co_await nextFrame();
  show(Startmenu, false);
  show(GUI, true);
  show(Controller, true);
  // Pause needs this flag as well as the Playing state, so it is raised before StartGame is
  // called.
  started_ = true;
  if (GameManager* gm = GameManager::Instance.get()) gm->StartGame();
}

// ---- panels ----------------------------------------------------------------------------------

void MenuManager::TurnController(bool turnOn) { show(Controller, turnOn); }
void MenuManager::TurnGUI(bool turnOn) { show(GUI, turnOn); }
// This pair acts on ControllerPlatform while TurnController acts on Controller; when findControls
// filled in both, they switch the same object.
void MenuManager::ShowController() { show(ControllerPlatform, true); }
void MenuManager::HideController() { show(ControllerPlatform, false); }

// The touch controls go at once, while the in-game interface stays up until the sequence replaces
// it with the finish panel.
void MenuManager::Gamefinish() {
  show(Controller, false);
  startSequence(GamefinishCo());
}

Sequence MenuManager::GamefinishCo() {
  co_await seconds(2);
  show(GUI, false);
  show(GameFinish, true);
  // Must follow the show call: selectIn passes over buttons that are not active in the hierarchy,
  // so before it no button of a hidden panel would qualify.
  selectIn(GameFinish.get(), finishDefault.get());
}

void MenuManager::GameOver() {
  show(Controller, false);
  startSequence(GameOverCo());
}

Sequence MenuManager::GameOverCo() {
  co_await seconds(1);
  show(GUI, false);
  show(Gameover, true);
  selectIn(Gameover.get(), gameoverDefault.get());
}

// Brings back the layout the start sequence ends with. The game state and the pause flag are not
// touched here.
void MenuManager::Continues() {
  SoundManager::Click();
  show(Startmenu, false);
  show(GUI, true);
  show(Controller, true);
  clearSelection();
}

// Toggles at once. The resuming half works even without a game manager, while the pausing half
// needs one in the Playing state.
void MenuManager::Pause() {
  GameManager* gm = GameManager::Instance.get();
  if (paused_) {
    SoundManager::Click();
    if (SoundManager* sm = SoundManager::Instance.get()) SoundManager::PlaySfx(sm->soundPause);
    paused_ = false;
    show(GamePause, false);
    show(GUI, true);
    world().timeScale().release(kPauseRequest);
    // A death or a finish that came while paused keeps its state.
    if (gm && gm->State == GameState::Pause) gm->State = stateBeforePause_;
    clearSelection();
    return;
  }
  // Before the start sequence hands over, the level has not begun: nothing to pause.
  if (!started_ || changingScene_ || !gm || gm->State != GameState::Playing) return;
  SoundManager::Click();
  paused_ = true;
  // lateUpdate compares this with the current frame to ignore the press that opened the panel.
  pausedFrame_ = world().time().frameCount;
  // Drops a request left over when a direct Pause() call ended the previous pause before
  // lateUpdate could use it up.
  resumeAsked_ = false;
  stateBeforePause_ = gm->State;
  show(GamePause, true);
  show(GUI, false);
  world().timeScale().request(kPauseRequest, 0);
  gm->State = GameState::Pause;
  selectIn(GamePause.get(), pauseDefault.get());
}

// Selects the preferred button if it can be used, otherwise the first usable one among the panel's
// children. If there is none, pick stays null and the selection is cleared.
void MenuManager::selectIn(GameObject* panel, UiSelectable* preferred) {
  UiSystem* ui = uiSystemOf(world());
  if (!ui || !panel) return;
  auto usable = [](UiSelectable* s) {
    return s && s->navigable && s->interactable && s->gameObject().activeInHierarchy();
  };
  UiSelectable* pick = usable(preferred) ? preferred : nullptr;
  if (!pick) {
    std::vector<UiSelectable*> all;
    panel->getComponentsInChildren<UiSelectable>(all);
    for (UiSelectable* s : all)
      if (usable(s)) {
        pick = s;
        break;
      }
  }
  ui->select(pick);
}

void MenuManager::clearSelection() {
  if (UiSystem* ui = uiSystemOf(world())) ui->select(nullptr);
}

// The order is fixed by the calls below, and the touch controls are left out. Names must not
// contain a comma, because registerTrace splits the result on it.
std::string MenuManager::visiblePanels() const {
  std::string out;
  auto add = [&](const Handle<GameObject>& h, const char* name) {
    if (!visible(h)) return;
    if (!out.empty()) out += ',';
    out += name;
  };
  add(Startmenu, "Startmenu");
  add(GUI, "GUI");
  add(Gameover, "Gameover");
  add(GameFinish, "GameFinish");
  add(GamePause, "GamePause");
  add(LoadingScreen, "LoadingScreen");
  return out;
}

void MenuManager::registerTrace() {
  // The callback holds a handle, not a bare this, because the world keeps the field and may call
  // it after the menu is destroyed; it then yields null.
  Handle<MenuManager> self(this);
  world().addTraceField("panels", [self]() -> Json {
    const MenuManager* m = self.get();
    if (!m) return nullptr;
    // A list, as the main menu writes it: ["GUI"], ["Gameover", "LoadingScreen"].
    Json list = Json::array();
    const std::string names = m->visiblePanels();
    // For "Gameover,LoadingScreen" the comma is at 8, so the first piece is 0 to 8 and at becomes
    // 9; the next search fails, end becomes 22 and at 23 ends the loop. An empty string gives an
    // empty list.
    for (size_t at = 0; at < names.size();) {
      size_t end = names.find(',', at);
      if (end == std::string::npos) end = names.size();
      list.push_back(names.substr(at, end - at));
      at = end + 1;
    }
    return list;
  });
}

// ---- sound switches --------------------------------------------------------------------------

void MenuManager::CheckSoundMusic() {
  // Without a sound manager the button colours are left as they are too.
  SoundManager* sm = SoundManager::Instance.get();
  if (!sm) return;
  if (UiImage* m = Music.get()) m->color = GlobalValue::isMusic ? colorOn : colorOff;
  SoundManager::SetMusicVolume(GlobalValue::isMusic ? sm->musicsGameVolume : 0.0f);
  if (UiImage* s = Sound.get()) s->color = GlobalValue::isSound ? colorOn : colorOff;
  SoundManager::SetSoundVolume(GlobalValue::isSound ? 1.0f : 0.0f);
}

// Applies the icon and volume itself instead of waiting for the next update. Without a sound
// manager the switch does not flip.
void MenuManager::TurnMusic() {
  SoundManager* sm = SoundManager::Instance.get();
  if (!sm) return;
  GlobalValue::isMusic = !GlobalValue::isMusic;
  if (UiImage* m = Music.get()) m->color = GlobalValue::isMusic ? colorOn : colorOff;
  SoundManager::SetMusicVolume(GlobalValue::isMusic ? sm->musicsGameVolume : 0.0f);
  SoundManager::Click();
}

void MenuManager::TurnSound() {
  // Flipped before the sound manager is looked up, so the choice is kept even when there is none,
  // unlike in TurnMusic.
  GlobalValue::isSound = !GlobalValue::isSound;
  if (!SoundManager::Instance.get()) return;
  if (UiImage* s = Sound.get()) s->color = GlobalValue::isSound ? colorOn : colorOff;
  SoundManager::SetSoundVolume(GlobalValue::isSound ? 1.0f : 0.0f);
  SoundManager::Click();
}

// ---- scene flow ------------------------------------------------------------------------------

bool MenuManager::sceneChangeRefused() const { return changingScene_ || world().sceneChangePending(); }

// Ends a pause without going through Pause(): the in-game interface is not shown again and the
// game state is not restored, since the level is being left.
void MenuManager::leaveForSceneChange() {
  // The scene load resets the arbiter too; releasing first keeps the fade and the bar moving.
  world().timeScale().release(kPauseRequest);
  if (paused_) show(GamePause, false);
  paused_ = false;
  clearSelection();
}

// The event fires before the level is left. GoNextLevel repeats the refusal check, which also
// covers a listener that started a scene change itself.
void MenuManager::NextLevel() {
  if (sceneChangeRefused()) return;
  Trigger_InterstitialLevelComplete.invoke();
  GoNextLevel();
}

void MenuManager::GoNextLevel() {
  if (sceneChangeRefused()) return;
  SoundManager::Click();
  leaveForSceneChange();
  if (SoundManager* sm = SoundManager::Instance.get()) SoundManager::PlaySfx(sm->soundClick);
  std::string next;
  // The tutorial is not a numbered level, so it leads home and leaves levelPlaying alone.
  if (world().activeScene().name == kTutorial) {
    next = kMainMenu;
  } else {
    // Raised before the name is built: from 5 it becomes 6 and asks for "Level 6". A totalLevel of
    // 6 lets that through, while 5 is less than 6 and sends the player home.
    GlobalValue::levelPlaying += 1;
    next = fmt::format("Level {}", GlobalValue::levelPlaying);
    GameMode* mode = GameMode::Instance.get();
    if (!mode) mode = world().findObjectOfType<GameMode>();
    // Past the last level, or a level this build does not have: home, and levelPlaying stays raised.
    if ((mode && mode->totalLevel < GlobalValue::levelPlaying) || !SceneExists(world(), next)) {
      log::error("{}", kExceedLevels);
      next = kMainMenu;
    }
  }
  loadWithProgress(next);
}

void MenuManager::RestartGame() {
  if (sceneChangeRefused()) return;
  SoundManager::Click();
  leaveForSceneChange();
  if (SoundManager* sm = SoundManager::Instance.get()) SoundManager::PlaySfx(sm->soundClick);
  // Reloads the active scene by its name, so levelPlaying is neither used nor changed.
  loadWithProgress(world().activeScene().name);
}

void MenuManager::HomeScene() {
  if (sceneChangeRefused()) return;
  SoundManager::Click();
  leaveForSceneChange();
  if (SoundManager* sm = SoundManager::Instance.get()) SoundManager::PlaySfx(sm->soundClick);
  loadWithProgress(kMainMenu);
}

// Unlike HomeScene, this fires the level-complete event and loads directly, with no loading
// screen, progress bar or fade.
void MenuManager::ExitGame() {
  if (sceneChangeRefused()) return;
  SoundManager::Click();
  Trigger_InterstitialLevelComplete.invoke();
  leaveForSceneChange();
  // The flag is set only for an accepted load, so after a refusal the buttons still respond.
  if (LoadSceneAtOnce(world(), kMainMenu)) changingScene_ = true;
}

bool MenuManager::loadWithProgress(const std::string& scene) {
  std::shared_ptr<AsyncSceneLoad> op = StartSceneLoad(world(), scene);
  // A refused load returns before changingScene_ or a panel changes, which leaves the player able
  // to choose again.
  if (!op) return false;
  changingScene_ = true;
  // The panel the player left goes first: it must not show through the loading screen or the fade.
  show(Gameover, false);
  show(GameFinish, false);
  show(GamePause, false);
  show(LoadingScreen, true);
  // Sets the bar before the loading screen's first frame. It has to come before the move below,
  // which leaves op empty.
  ShowLoadingProgress(LoadingProgress(op->progress()), slider.get(), progressText.get());
  startSequence(LoadCo(std::move(op)));
  return true;
}

Sequence MenuManager::LoadCo(std::shared_ptr<AsyncSceneLoad> op) {
  // Without a black screen, or with a fade of 0, activation is not held back and the load is
  // simply followed to its end.
  if (BlackScreen* b = blackScreen.get(); b && fadeTime > 0) {
    // The new scene waits for the fade to black over the loading screen; the bar keeps moving.
    op->allowSceneActivation = false;
    b->Show(fadeTime);
    // Measured in unscaled time, so the game's time scale cannot stretch the wait: from 12.0 with
    // a fadeTime of 0.5 it ends at 12.5, or sooner if the load is done.
    const double until = world().time().unscaledTime + fadeTime;
    while (world().time().unscaledTime < until && !op->isDone()) {
      co_await nextFrame();
      ShowLoadingProgress(LoadingProgress(op->progress()), slider.get(), progressText.get());
    }
    // Without this the new scene would go on waiting after the fade.
    op->allowSceneActivation = true;
  }
  co_await FollowSceneLoad(op, slider, progressText);
}

// ---- shop ------------------------------------------------------------------------------------

void MenuManager::OpenShop() {
  GameManager* gm = GameManager::Instance.get();
  if (Player* p = gm ? gm->Player.get() : nullptr) p->StopMove();
  // Creates a character holder only when the world has none, so opening the shop again does not
  // add a second one.
  if (!world().findObjectOfType<ICharacterHolder>(true) && !characterHolder.empty())
    world().instantiate(characterHolder.name);
  SoundManager::Click();
  GameObject* shop = shop_.get();
  // The first opening creates the pop-up and keeps it in shop_; later ones reactivate that object.
  // If it has been destroyed the handle reads null and a new one is made.
  if (!shop) {
    if (ShopPopup.empty()) {
      log::warning("MenuManager: no shop pop-up set");
      return;
    }
    shop = world().instantiate(ShopPopup.name);
    shop_ = shop;
    return;
  }
  shop->setActive(true);
  std::vector<Component*> parts;
  shop->getComponents<Component>(parts);
  // Offered by name to each component on the pop-up, so this class need not know which one
  // implements Show. A newly created pop-up does not get this call.
  for (Component* c : parts) c->callMethod("Show");
}

}  // namespace fq
