/*
 * Drives the main menu as a small state machine whose state is which panels are active, plus load_
 * while a scene loads. Button methods switch panels and then call SelectDefault(), which ignores
 * inactive panels, so activation has to come first. Scene requests by name meet in StartLoad(),
 * which shows the loading screen and hands the operation to Follow(); the tutorial takes a direct
 * route instead. update() reapplies the sound switches and handles the back keys, giving the quit
 * question priority over the panels beneath it.
 */
#include "game/menu/main_menu_home_scene.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/app_events.h"
#include "engine/platform/url.h"
#include "engine/scene/runner.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widgets.h"
#include "game/core/advert_link.h"
#include "game/flow/sound_manager.h"
#include "game/menu/level.h"
#include "game/menu/options_menu.h"
#include "game/menu/scene_flow.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/global_value.h"

namespace fq {

FQ_REGISTER(MainMenuHomeScene) {
  b.field("Levels", &MainMenuHomeScene::Levels);
  b.field("Loading", &MainMenuHomeScene::Loading);
  b.field("ShopBut", &MainMenuHomeScene::ShopBut);
  b.field("VideoBut", &MainMenuHomeScene::VideoBut);
  b.field("GetMoreCoin", &MainMenuHomeScene::GetMoreCoin);
  b.field("ShopUI", &MainMenuHomeScene::ShopUI);
  b.field("facebookLink", &MainMenuHomeScene::facebookLink);
  b.field("Music", &MainMenuHomeScene::Music);
  b.field("Sound", &MainMenuHomeScene::Sound);
  b.field("colorOn", &MainMenuHomeScene::colorOn);
  b.field("colorOff", &MainMenuHomeScene::colorOff);
  b.field("slider", &MainMenuHomeScene::slider);
  b.field("progressText", &MainMenuHomeScene::progressText);
  b.field("Home", &MainMenuHomeScene::Home);
  b.field("tutorialScene", &MainMenuHomeScene::tutorialScene);
  b.field("TutorialBut", &MainMenuHomeScene::TutorialBut);
  b.field("homeDefault", &MainMenuHomeScene::homeDefault);
  b.field("levelsDefault", &MainMenuHomeScene::levelsDefault);
  b.method("LoadScene", &MainMenuHomeScene::LoadScene);
  b.method("LoadPlayingScene", &MainMenuHomeScene::LoadPlayingScene);
  b.method("OpenGetMoreCoin", &MainMenuHomeScene::OpenGetMoreCoin);
  b.method("NewGame", &MainMenuHomeScene::NewGame);
  b.method("Facebook", &MainMenuHomeScene::Facebook);
  b.method("TurnMusic", &MainMenuHomeScene::TurnMusic);
  b.method("TurnSound", &MainMenuHomeScene::TurnSound);
  b.method("CheckSoundMusic", &MainMenuHomeScene::CheckSoundMusic);
  b.method("OpenShop", &MainMenuHomeScene::OpenShop);
  b.method("Tutorial", &MainMenuHomeScene::Tutorial);
  b.method("Exit", &MainMenuHomeScene::Exit);
  b.method("AskExit", &MainMenuHomeScene::AskExit);
  b.method("CancelExit", &MainMenuHomeScene::CancelExit);
  b.field("QuitConfirm", &MainMenuHomeScene::QuitConfirm);
  b.field("quitDefault", &MainMenuHomeScene::quitDefault);
  b.method("CloseLevels", &MainMenuHomeScene::CloseLevels);
}

bool OpenExternalLink(std::string_view url, std::string_view what) {
  if (!isOpenableUrl(url)) {
    // The address itself is not echoed: it may hold anything, control characters included.
    log::warning("{}: not a well-formed http or https address; nothing opened", what);
    return false;
  }
  return openUrl(url);
}

// An unset or expired handle is skipped, which is what lets a scene leave out optional panels.
static void setActive(const Handle<GameObject>& h, bool on) {
  if (GameObject* o = h.get()) o->setActive(on);
}

// Asks about the whole hierarchy: a panel that is active itself but sits under an inactive parent
// counts as hidden.
static bool isShown(const Handle<GameObject>& h) {
  const GameObject* o = h.get();
  return o && o->activeInHierarchy();
}

// Puts the panels into a known state however the scene was saved, before start() selects a button
// on the home panel.
void MainMenuHomeScene::awake() {
  Instance = this;
  setActive(Loading, false);
  setActive(Levels, false);
  setActive(GetMoreCoin, false);
  setActive(QuitConfirm, false);
  setActive(Home, true);
}

// Clears the shared handle only while it still points here, so a newer menu that has already
// registered itself is not wiped out by the old one going away.
void MainMenuHomeScene::onDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void MainMenuHomeScene::start() {
  CheckSoundMusic();
  if (GameObject* t = TutorialBut.get()) t->setActive(SceneExists(world(), tutorialScene));
  // The trace callback holds a handle rather than `this`, because it may be asked after the menu
  // is gone; it then reports null.
  Handle<MainMenuHomeScene> self(this);
  world().addTraceField("panels", [self]() -> Json {
    const MainMenuHomeScene* m = self.get();
    if (!m) return nullptr;
    Json list = Json::array();
    for (const std::string& p : m->VisiblePanels()) list.push_back(p);
    return list;
  });
  SelectDefault(Home.get(), homeDefault.get());
  if (GlobalValue::isFirstOpenMainMenu) startSequence(FirstOpen());
}

Sequence MainMenuHomeScene::FirstOpen() {
  // Cleared before the sound manager is looked up, so the jingle gets one chance in a run even if
  // it could not be played.
  GlobalValue::isFirstOpenMainMenu = false;
  SoundManager* sm = SoundManager::Instance.get();
  if (!sm) co_return;
  sm->PauseMusic(true);
  SoundManager::PlaySfx(sm->beginSoundInMainMenu);
  // Stays 0 when there is no jingle, no audio subsystem or no loaded clip; the music then resumes
  // without waiting.
  double length = 0;
  if (!sm->beginSoundInMainMenu.empty())
    if (auto* audio = world().subsystem<AudioSubsystem>())
      if (auto clip = audio->clip(sm->beginSoundInMainMenu)) length = clip->duration();
  if (length > 0) co_await seconds(length);
  // Looked up again because the manager found before the wait may have been destroyed meanwhile.
  if (SoundManager* again = SoundManager::Instance.get()) {
    again->PauseMusic(false);
    SoundManager::ResetMusic();
  }
}

void MainMenuHomeScene::update() {
  // Runs every frame, so switches changed elsewhere reach the icons and volumes here as well.
  CheckSoundMusic();
  // While a scene loads, the keys must not reopen panels under the loading screen.
  if (load_) return;
  const InputSubsystem* in = world().subsystem<InputSubsystem>();
  if (!in) return;
  // An advert over the menu takes Escape and B for itself: one press closes the advert only.
  const bool back = !AdvertOnScreen(world()) && (in->input.pressed(Key::Escape) || in->input.pressed(GamepadButton::B));
  // Tested first because the home panel stays active beneath the question. The return keeps the
  // selection repair further down from moving the focus back to a home button.
  if (isShown(QuitConfirm)) {
    if (back)
      CancelExit();
    else
      keepQuitSelection();
    return;
  }
  if (isShown(Levels) && back) {
    CloseLevels();
    return;
  }
  // A panel that opened without a selection (or lost it to a hidden button) gets one back as
  // soon as the player reaches for the arrows or the D-pad.
  UiSystem* ui = uiSystemOf(world());
  if (!ui) return;
  UiSelectable* sel = ui->selected();
  // A usable selection is left alone, so the player's own movement through the buttons is not
  // overridden.
  if (sel && sel->isInteractable()) return;
  if (isShown(Levels))
    SelectDefault(Levels.get(), levelsDefault.get());
  else if (isShown(Home))
    SelectDefault(Home.get(), homeDefault.get());
}

std::vector<std::string> MainMenuHomeScene::VisiblePanels() const {
  std::vector<std::string> out;
  if (isShown(Home)) out.emplace_back("Home");
  if (isShown(QuitConfirm)) out.emplace_back("QuitConfirm");
  if (const OptionsMenu* o = OptionsMenu::instance.get(); o && o->isOpen()) out.emplace_back("Options");
  if (isShown(Levels)) out.emplace_back("Levels");
  if (isShown(GetMoreCoin)) out.emplace_back("GetMoreCoin");
  if (GameObject* s = shop_.get(); s && s->activeInHierarchy()) out.emplace_back("Shop");
  if (isShown(Loading)) out.emplace_back("Loading");
  return out;
}

void MainMenuHomeScene::Tint(UiImage* icon, bool on) const {
  if (icon) icon->color = on ? colorOn : colorOff;
}

void MainMenuHomeScene::CheckSoundMusic() {
  SoundManager* sm = SoundManager::Instance.get();
  if (!sm) return;
  // Packs the switches into two bits: music alone is 1, sound alone is 2, both are 3. The initial
  // -1 matches none of these, so the first check is logged too.
  const int state = (GlobalValue::isMusic ? 1 : 0) | (GlobalValue::isSound ? 2 : 0);
  // Logged when the switches change, not on each of the frames this runs in.
  if (state != checkedState_) {
    log::info("Checked");
    checkedState_ = state;
  }
  Tint(Music.get(), GlobalValue::isMusic);
  SoundManager::SetMusicVolume(GlobalValue::isMusic ? sm->musicsGameVolume : 0.0f);
  Tint(Sound.get(), GlobalValue::isSound);
  SoundManager::SetSoundVolume(GlobalValue::isSound ? 1.0f : 0.0f);
}

// The new value goes into both the live switch and the save record before SaveProgress() is
// called. Tint and volume are set at once instead of waiting for the next CheckSoundMusic().
void MainMenuHomeScene::TurnMusic() {
  GlobalValue::isMusic = !GlobalValue::isMusic;
  GameBridge::savesData.isMusic = GlobalValue::isMusic;
  GameBridge::SaveProgress();
  Tint(Music.get(), GlobalValue::isMusic);
  if (SoundManager* sm = SoundManager::Instance.get()) {
    SoundManager::SetMusicVolume(GlobalValue::isMusic ? sm->musicsGameVolume : 0.0f);
    SoundManager::Click();
  }
}

void MainMenuHomeScene::TurnSound() {
  GlobalValue::isSound = !GlobalValue::isSound;
  GameBridge::savesData.isSound = GlobalValue::isSound;
  GameBridge::SaveProgress();
  Tint(Sound.get(), GlobalValue::isSound);
  SoundManager::SetSoundVolume(GlobalValue::isSound ? 1.0f : 0.0f);
  // Requested after the volume change, so the click falls under the new setting rather than the
  // old one.
  SoundManager::Click();
}

// The pop-up is created on the first opening and its handle kept; later openings reactivate that
// same object. If it has been destroyed in between, the handle yields null and a new one is
// created.
void MainMenuHomeScene::OpenShop() {
  SoundManager::Click();
  if (GameObject* s = shop_.get()) {
    s->setActive(true);
    // Called by name on each component, so the menu needs no knowledge of the shop's type.
    for (const auto& c : s->components()) c->callMethod("Show");
    return;
  }
  if (ShopUI.empty() || !world().templates().contains(ShopUI.name)) {
    log::warning("MainMenuHomeScene: no shop pop-up in this build");
    return;
  }
  shop_ = world().instantiate(ShopUI.name);
}

void MainMenuHomeScene::OpenGetMoreCoin(bool open) {
  if (SoundManager* sm = SoundManager::Instance.get()) sm->ClickBut();
  setActive(GetMoreCoin, open);
}

// Levels has to be active before SelectDefault() runs, or the call would return without selecting
// anything.
void MainMenuHomeScene::NewGame() {
  SoundManager::Click();
  setActive(Home, false);
  setActive(Levels, true);
  SelectDefault(Levels.get(), levelsDefault.get());
}

void MainMenuHomeScene::CloseLevels() {
  SoundManager::Click();
  setActive(Levels, false);
  setActive(Home, true);
  SelectDefault(Home.get(), homeDefault.get());
}

void MainMenuHomeScene::Facebook() { OpenExternalLink(facebookLink, "facebookLink"); }

void MainMenuHomeScene::Tutorial() {
  SoundManager::Click();
  // Checked even though start() hides the button for a missing scene, because the method can also
  // be reached by name.
  if (!SceneExists(world(), tutorialScene)) {
    log::error("The tutorial scene \"{}\" is not in this build; staying in the menu", tutorialScene);
    return;
  }
  LoadSceneAtOnce(world(), tutorialScene);
}

void MainMenuHomeScene::Exit() {
  SoundManager::Click();
  appEvents().requestQuit();
  world().requestQuit();
}

// The home panel is not hidden, so VisiblePanels() lists both "Home" and "QuitConfirm" while the
// question is up.
void MainMenuHomeScene::AskExit() {
  if (!QuitConfirm) {
    Exit();
    return;
  }
  SoundManager::Click();
  setActive(QuitConfirm, true);
  keepQuitSelection();
}

void MainMenuHomeScene::CancelExit() {
  SoundManager::Click();
  setActive(QuitConfirm, false);
  SelectDefault(Home.get(), homeDefault.get());
}

// Keeps keyboard and gamepad focus inside the question. It climbs from the selected object through
// its parents; meeting the panel means the focus is already inside. The result only tells whether
// there was a UI system and a panel to work with.
bool MainMenuHomeScene::keepQuitSelection() {
  UiSystem* ui = uiSystemOf(world());
  GameObject* panel = QuitConfirm.get();
  if (!ui || !panel) return false;
  for (const GameObject* o = ui->selected() ? &ui->selected()->gameObject() : nullptr; o; o = o->parent())
    if (o == panel) return true;
  UiSelectable* no = quitDefault.get();
  // Without a usable "no" button the selection is cleared, so a confirm key cannot press a home
  // button behind the question.
  ui->select(no && no->isInteractable() ? no : nullptr);
  return true;
}

// With levelPlaying at 3 this asks for the scene "Level 3".
void MainMenuHomeScene::LoadPlayingScene() { StartLoad("Level " + std::to_string(GlobalValue::levelPlaying)); }

void MainMenuHomeScene::LoadScene(std::string name) { StartLoad(name); }

bool MainMenuHomeScene::TryLoad(const std::string& name) { return StartLoad(name); }

// Shows the loading screen first and then asks for the load, so a refusal has to be undone. The
// visibility of both panels is therefore recorded before anything is hidden.
bool MainMenuHomeScene::StartLoad(const std::string& name) {
  // One load at a time: a second press is turned away before it touches any panel.
  if (load_) {
    log::info("MainMenuHomeScene: \"{}\" not loaded, a scene is already loading", name);
    return false;
  }
  const bool homeWas = isShown(Home), levelsWas = isShown(Levels);
  setActive(Loading, true);
  setActive(Levels, false);
  setActive(Home, false);
  ShowLoadingProgress(0, slider.get(), progressText.get());
  std::shared_ptr<AsyncSceneLoad> op = StartSceneLoad(world(), name);
  if (!op) {
    // Refused (logged by the scene flow): back to where the player was, never a frozen bar.
    setActive(Loading, false);
    setActive(Home, homeWas);
    setActive(Levels, levelsWas);
    // The selection is restored only for the panel that came back, with the level select taking
    // precedence.
    if (levelsWas)
      SelectDefault(Levels.get(), levelsDefault.get());
    else if (homeWas)
      SelectDefault(Home.get(), homeDefault.get());
    return false;
  }
  // From here update() ignores input and further requests are refused. Only a failed load clears
  // it again; after a successful one the menu is on its way out.
  load_ = op;
  startSequence(Follow(op));
  return true;
}

// Takes its own shared reference to the operation, so the result can still be read after the wait.
Sequence MainMenuHomeScene::Follow(std::shared_ptr<AsyncSceneLoad> op) {
  co_await FollowSceneLoad(op, slider, progressText);
  if (op->failed()) {
    log::error("MainMenuHomeScene: loading the scene failed; staying in the menu");
    // Released first, so the menu accepts input and new loads again. The player lands in the level
    // select, also when the load was started from the home panel.
    load_.reset();
    setActive(Loading, false);
    setActive(Levels, true);
    SelectDefault(Levels.get(), levelsDefault.get());
  }
}

// Tries three choices in order: the highlighted level's button, the given fallback, then the first
// usable button under the panel. If none qualifies, the selection stays as it was.
void MainMenuHomeScene::SelectDefault(GameObject* panel, UiSelectable* fallback) {
  UiSystem* ui = uiSystemOf(world());
  if (!ui || !panel || !panel->activeInHierarchy()) return;
  // In the level select the level to play next comes first, if its page is in view.
  std::vector<Level*> levels;
  panel->getComponentsInChildren(levels);
  for (Level* l : levels)
    if (l->IsHighlighted())
      if (auto* s = l->getComponent<UiSelectable>(); s && s->isInteractable() && s->navigable) {
        ui->select(s);
        return;
      }
  if (fallback && fallback->isInteractable()) {
    ui->select(fallback);
    return;
  }
  std::vector<UiSelectable*> all;
  panel->getComponentsInChildren(all);
  // Buttons that are not navigable are passed over, since arrows and the D-pad are what this
  // selection is for.
  for (UiSelectable* s : all)
    if (s->isInteractable() && s->navigable) {
      ui->select(s);
      return;
    }
}

}  // namespace fq
