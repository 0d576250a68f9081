/*
 * Runs the options screen and the key-binding screen reached from it. A change goes to Settings or
 * Bindings first and the shown values are then rewritten from there, so the widgets are not the
 * record of a setting. Binding is a wait for one press: startCapture marks the cell, lateUpdate
 * gives each frame to captureFrame, and endCapture finishes the wait. While the menu is open,
 * holdsKeys makes the pause panel leave the keys alone. A small separate component shows a mark
 * while an assist is on.
 */
#include "game/menu/options_menu.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/prefs_subsystem.h"
#include "engine/scene/runner.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widgets.h"
#include "game/core/advert_link.h"
#include "game/flow/sound_manager.h"
#include "game/input/default_value_keyboard.h"
#include "game/localization/localization.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/player_settings.h"

namespace fq {

FQ_REGISTER(OptionsMenu) {
  b.field("screen", &OptionsMenu::screen);
  b.field("musicSlider", &OptionsMenu::musicSlider);
  b.field("effectsSlider", &OptionsMenu::effectsSlider);
  b.field("speedSlider", &OptionsMenu::speedSlider);
  b.field("musicValue", &OptionsMenu::musicValue);
  b.field("effectsValue", &OptionsMenu::effectsValue);
  b.field("speedValue", &OptionsMenu::speedValue);
  b.field("languageValue", &OptionsMenu::languageValue);
  b.field("fullscreenValue", &OptionsMenu::fullscreenValue);
  b.field("windowValue", &OptionsMenu::windowValue);
  b.field("pictureValue", &OptionsMenu::pictureValue);
  b.field("invincibleValue", &OptionsMenu::invincibleValue);
  b.field("jetpackValue", &OptionsMenu::jetpackValue);
  b.field("defaultSelected", &OptionsMenu::defaultSelected);
  b.method("Open", &OptionsMenu::Open);
  b.method("Close", &OptionsMenu::Close);
  b.method("NextLanguage", &OptionsMenu::NextLanguage);
  b.method("ToggleFullscreen", &OptionsMenu::ToggleFullscreen);
  b.method("NextWindowSize", &OptionsMenu::NextWindowSize);
  b.method("NextPicture", &OptionsMenu::NextPicture);
  b.method("ToggleInvincible", &OptionsMenu::ToggleInvincible);
  b.method("ToggleJetpack", &OptionsMenu::ToggleJetpack);
  b.field("controls", &OptionsMenu::controls);
  b.field("controlRows", &OptionsMenu::controlRows);
  b.field("controlsNotice", &OptionsMenu::controlsNotice);
  b.field("controlsDefault", &OptionsMenu::controlsDefault);
  b.method("OpenControls", &OptionsMenu::OpenControls);
  b.method("CloseControls", &OptionsMenu::CloseControls);
  b.method("BindKey", &OptionsMenu::BindKey);
  b.method("BindPad", &OptionsMenu::BindPad);
  b.method("ResetControls", &OptionsMenu::ResetControls);
}

FQ_REGISTER(AssistMark) { b.field("mark", &AssistMark::mark); }

namespace {

// Walks up the parents. The root counts as inside itself, and a null object is inside nothing.
bool isInside(const GameObject* o, const GameObject& root) {
  for (; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

void show(const Handle<UiText>& t, std::string s) {
  if (UiText* text = t.get()) text->setText(std::move(s));
}

std::string onOff(bool on) { return Localization::GetText(on ? "OPTON" : "OPTOFF"); }

// An entry without a positive width is the native size and gets a translated word; 1280 by 720
// reads "1280 x 720".
std::string sizeText(const WindowSize& s) {
  return s.width > 0 ? fmt::format("{} x {}", s.width, s.height) : Localization::GetText("OPTNATIVE");
}

// The volume and speed sliders step by 5 %: arrows that move 1 % at a time take a sofa too long.
int snap(float v) { return static_cast<int>(std::lround(v / 5.0f)) * 5; }

}  // namespace

// The closing frame still counts. If Escape closes the options in frame 200, the pause panel sees
// the keys as taken for all of frame 200, whichever lateUpdate runs first, and does not resume on
// the same press.
bool OptionsMenu::holdsKeys() {
  const OptionsMenu* m = instance.get();
  return m && (m->open_ || m->closedFrame_ == m->world().time().frameCount);
}

void OptionsMenu::awake() {
  instance = this;
  if (GameObject* s = screen.get()) s->setActive(false);
  if (GameObject* c = controls.get()) c->setActive(false);
}

void OptionsMenu::start() {
  // Gives the three sliders the same handling; only the Settings function differs. A slider that
  // is not set is skipped.
  auto hook = [this](const Handle<UiSlider>& h, void (*apply)(World&, int)) {
    UiSlider* s = h.get();
    if (!s) return;
    s->onValueChanged.subscribe(this, [this, apply](float v) {
      // refresh() sets the sliders itself. Without this guard such a write could come back here as
      // a player's change and call refresh() again.
      if (syncing_) return;
      // Rounds to the nearest 5: 63 / 5 is 12.6, which rounds to 13 and gives 65, while 62 gives
      // 12.4, 12 and 60.
      apply(world(), snap(v));
      // Writes the stored value back, which moves the handle from where it was dragged to the step
      // that was applied.
      refresh();
    });
  };
  hook(musicSlider, &Settings::setMusicVolume);
  hook(effectsSlider, &Settings::setEffectsVolume);
  hook(speedSlider, &Settings::setGameSpeed);
  // A language switched elsewhere (or by this panel) rewrites the values in the new language.
  Localization::TranslationsChanged.subscribe(this, [this] {
    refresh();
    refreshControls();
  });
  refresh();
}

void OptionsMenu::onDestroy() {
  // Open() also claims instance, so by now it may point to another menu, which must keep it.
  if (instance.get() == this) instance = nullptr;
}

void OptionsMenu::refresh() {
  const PlayerSettings& s = Settings::current();
  // Has to cover all three setValue calls and be lifted straight after them, or the player's own
  // changes would be ignored.
  syncing_ = true;
  if (UiSlider* m = musicSlider.get()) m->setValue(static_cast<float>(s.musicVolume));
  if (UiSlider* e = effectsSlider.get()) e->setValue(static_cast<float>(s.effectsVolume));
  if (UiSlider* g = speedSlider.get()) g->setValue(static_cast<float>(s.assists.gameSpeed));
  syncing_ = false;
  show(musicValue, fmt::format("{}%", s.musicVolume));
  show(effectsValue, fmt::format("{}%", s.effectsVolume));
  show(speedValue, fmt::format("{}%", s.assists.gameSpeed));
  // Each language is named in its own words, so a player who cannot read the other finds theirs.
  show(languageValue, GameBridge::EnvironmentData.language == "ru" ? "Русский" : "English");
  show(fullscreenValue, onOff(s.fullscreen));
  // The setting is an index into the list, not a size, and must stay below the list's length;
  // NextWindowSize wraps it for that reason.
  show(windowValue, sizeText(windowSizes()[s.windowSize]));
  show(pictureValue, sizeText(internalResolutions()[s.internalRes]));
  show(invincibleValue, onOff(s.assists.invincible));
  show(jetpackValue, onOff(s.assists.infiniteJetpack));
}

// Activates the screen before choosing a button, because the default is accepted only when it is
// active in the hierarchy.
void OptionsMenu::Open() {
  instance = this;
  SoundManager::Click();
  open_ = true;
  if (GameObject* s = screen.get()) s->setActive(true);
  refresh();
  if (UiSystem* ui = world().subsystem<UiSystem>()) {
    // Only a selection from outside this menu is remembered, so calling Open() again while it is
    // open does not replace the button to return to.
    if (UiSelectable* before = ui->selected(); before && !isInside(&before->gameObject(), gameObject()))
      selectedBefore_ = before;
    UiSelectable* d = defaultSelected.get();
    ui->select(d && d->gameObject().activeInHierarchy() ? d : nullptr);
  }
}

void OptionsMenu::Close() {
  if (!open_) return;
  SoundManager::Click();
  // Leaves straight from the controls screen without showing the options again, as CloseControls
  // would. endCapture selects the cell that was waiting, so it has to run before the older
  // selection is restored below.
  if (controlsOpen_) {
    endCapture(false);
    controlsOpen_ = false;
    if (GameObject* c = controls.get()) c->setActive(false);
  }
  open_ = false;
  // Keeps holdsKeys true for the rest of this frame.
  closedFrame_ = world().time().frameCount;
  if (UiSystem* ui = world().subsystem<UiSystem>()) {
    UiSelectable* before = selectedBefore_.get();
    // The earlier button may have been hidden or disabled meanwhile; the selection is then
    // cleared.
    ui->select(before && before->isInteractable() ? before : nullptr);
  }
  selectedBefore_ = nullptr;
  if (GameObject* s = screen.get()) s->setActive(false);
}

void OptionsMenu::lateUpdate() {
  if (!open_) return;
  // A running wait comes first, so that Escape cancels the wait and does not also close the
  // screen. captureFrame gives the frame back only when there is no input subsystem.
  if (capture_ >= 0) {
    if (captureFrame()) return;
  }
  const InputSubsystem* in = world().subsystem<InputSubsystem>();
  if (in && !AdvertOnScreen(world()) && (in->input.pressed(Key::Escape) || in->input.pressed(GamepadButton::B))) {
    // Goes back one level per press: from the controls to the options, and from there out of the
    // menu.
    if (controlsOpen_)
      CloseControls();
    else
      Close();
    return;
  }
  keepSelection();
}

// Keeps the selection on the screen being shown. If it was lost, disabled or moved elsewhere, that
// screen's default button takes over, so keys and gamepad still have a place to start from.
void OptionsMenu::keepSelection() {
  UiSystem* ui = world().subsystem<UiSystem>();
  if (!ui) return;
  GameObject* shown = controlsOpen_ ? controls.get() : screen.get();
  UiSelectable* sel = ui->selected();
  if (sel && sel->isInteractable() && shown && isInside(&sel->gameObject(), *shown)) return;
  UiSelectable* d = controlsOpen_ ? controlsDefault.get() : defaultSelected.get();
  if (d && d->gameObject().activeInHierarchy()) ui->select(d);
}

// ---- the controls screen -------------------------------------------------------------------------

UiSelectable* OptionsMenu::cell(int action, bool pad) const {
  GameObject* rows = controlRows.get();
  if (!rows || action < 0 || action >= kActionCount) return nullptr;
  // The rows must be named after their actions, each with a "Key" and a "Pad" child. A name that
  // does not match gives null, and the callers then skip that cell.
  const std::string path = std::string(Bindings::name(static_cast<Action>(action))) + (pad ? "/Pad" : "/Key");
  Transform* t = rows->transform().find(path);
  return t ? t->gameObject().getComponent<UiSelectable>() : nullptr;
}

namespace {
// Accepts null, so the result of cell() can be passed straight in. The text must sit on a child
// named "Value".
UiText* valueOf(UiSelectable* cell) {
  Transform* t = cell ? cell->transform().find("Value") : nullptr;
  return t ? t->gameObject().getComponent<UiText>() : nullptr;
}
}  // namespace

// Rewrites the whole table, because binding one action can take a key from another and both rows
// then change. The cell being bound shows a prompt; otherwise a key cell shows both keys as
// "first, second", or whichever one is set.
void OptionsMenu::refreshControls() {
  for (int i = 0; i < kActionCount; ++i) {
    const Action a = static_cast<Action>(i);
    const ActionBinding& b = Bindings::get(a);
    if (UiText* t = valueOf(cell(i, false))) {
      if (capture_ == i && !capturePad_)
        t->setText(Localization::GetText("BINDPRESSKEY"));
      else if (b.alt != Key::None && b.key != Key::None)
        t->setText(Bindings::keyText(b.key) + ", " + Bindings::keyText(b.alt));
      else
        t->setText(Bindings::keyText(b.key != Key::None ? b.key : b.alt));
    }
    if (UiText* t = valueOf(cell(i, true))) {
      if (capture_ == i && capturePad_)
        t->setText(Localization::GetText("BINDPRESSPAD"));
      else if (Bindings::padFixed(a))
        t->setText(Localization::GetText("BINDSTICK"));
      else
        t->setText(std::string(Bindings::padText(b.pad)));
    }
  }
}

void OptionsMenu::OpenControls() {
  SoundManager::Click();
  // Must come before refreshControls, which reads the texts from Bindings.
  Bindings::load(PrefsSubsystem::of(world()), DefaultValueKeyboard::Instance.get());
  controlsOpen_ = true;
  // One screen at a time: the options behind would only show through the dimming.
  if (GameObject* s = screen.get()) s->setActive(false);
  if (GameObject* c = controls.get()) c->setActive(true);
  show(controlsNotice, "");
  refreshControls();
  // Done after the controls object is active, so the selection goes to a button that is already on
  // screen.
  if (UiSystem* ui = world().subsystem<UiSystem>()) ui->select(controlsDefault.get());
}

void OptionsMenu::CloseControls() {
  if (!controlsOpen_) return;
  SoundManager::Click();
  // Cancels a running wait first. The cell it selects is replaced below by a button on the options
  // screen.
  endCapture(false);
  controlsOpen_ = false;
  if (GameObject* c = controls.get()) c->setActive(false);
  if (GameObject* s = screen.get()) s->setActive(true);
  if (UiSystem* ui = world().subsystem<UiSystem>()) {
    GameObject* s = screen.get();
    // Looks up the row that leads to the controls by its path, so the player returns to where they
    // were; if the path does not match, the default button is selected.
    Transform* row = s ? s->transform().find("Panel/Controls") : nullptr;
    UiSelectable* back = row ? row->gameObject().getComponent<UiSelectable>() : nullptr;
    ui->select(back ? back : defaultSelected.get());
  }
}

void OptionsMenu::BindKey(int action) {
  if (capture_ >= 0) return;  // the key that ends a wait must not start another
  startCapture(action, false);
}

void OptionsMenu::BindPad(int action) {
  if (capture_ >= 0) return;
  // An action with a fixed gamepad control cannot be rebound, and its cell says so. An index out
  // of range falls through to startCapture, which rejects it.
  if (action >= 0 && action < kActionCount && Bindings::padFixed(static_cast<Action>(action))) return;
  startCapture(action, true);
}

void OptionsMenu::ResetControls() {
  SoundManager::Click();
  // Ends the wait before the reset, so a later press cannot overwrite the restored bindings.
  endCapture(false);
  Bindings::reset(PrefsSubsystem::of(world()));
  // The keyboard component has to be given the bindings separately, just as after a newly bound
  // key.
  if (DefaultValueKeyboard* kb = DefaultValueKeyboard::Instance.get()) Bindings::applyTo(*kb);
  show(controlsNotice, "");
  refreshControls();
}

void OptionsMenu::startCapture(int action, bool pad) {
  if (action < 0 || action >= kActionCount) return;
  SoundManager::Click();
  capture_ = action;
  capturePad_ = pad;
  // Remembers the frame of the press that chose the cell, so that captureFrame does not take it as
  // the new binding.
  captureFrame_ = world().time().frameCount;
  captureTime_ = 0;
  if (const InputSubsystem* in = world().subsystem<InputSubsystem>()) pad_.update(in->input);
  show(controlsNotice, "");
  refreshControls();
}

// Does nothing when no wait is running, which is why the closing and reset paths call it without
// checking. tookIt only decides whether a click is played.
void OptionsMenu::endCapture(bool tookIt) {
  if (capture_ < 0) return;
  const int was = capture_;
  const bool pad = capturePad_;
  // Cleared before the refresh, or the cell would go on showing the prompt; the index is saved
  // above for the selection.
  capture_ = -1;
  refreshControls();
  // Whatever the press did to the selection (an arrow key bound to an action moves it too), the
  // cell that was being bound keeps it.
  if (UiSystem* ui = world().subsystem<UiSystem>()) ui->select(cell(was, pad));
  if (tookIt) SoundManager::Click();
}

// Tells the player which action lost its key or button to the new binding. When nothing moved, an
// older notice is cleared.
void OptionsMenu::showMoved(const std::optional<Bindings::Moved>& moved) {
  if (!moved) {
    show(controlsNotice, "");
    return;
  }
  std::string text = Localization::GetText("BINDMOVED");
  const std::string action = Localization::GetText(Bindings::textKey(moved->other));
  const std::string key =
      moved->pad != PadControl::None ? std::string(Bindings::padText(moved->pad)) : Bindings::keyText(moved->key);
  // Replaces the first occurrence of a slot, wherever the translation puts it; a text without the
  // slot stays as it is.
  auto put = [&text](std::string_view slot, const std::string& value) {
    if (auto at = text.find(slot); at != std::string::npos) text.replace(at, slot.size(), value);
  };
  put("{action}", action);
  put("{key}", key);
  show(controlsNotice, text);
}

// True when this frame belonged to the wait (nothing else may read its keys).
bool OptionsMenu::captureFrame() {
  const InputSubsystem* sub = world().subsystem<InputSubsystem>();
  if (!sub) return false;
  const Input& in = sub->input;
  // Updated even in the frame that is skipped below, so the gamepad reading does not fall behind.
  pad_.update(in);
  // The press that chose the cell is not the new binding.
  if (world().time().frameCount == captureFrame_) return true;
  // Unscaled time, because the menu can be open over a pause that holds the time scale at 0, and
  // the wait would then never run out.
  captureTime_ += world().time().unscaledDeltaTime;
  // Escape cancels a key wait and a gamepad wait alike, so it cannot be bound here. Without a
  // press the wait ends once more than 6 seconds have passed.
  if (in.pressed(Key::Escape) || captureTime_ > 6.0f) {
    endCapture(false);
    return true;
  }
  PrefStore* prefs = PrefsSubsystem::of(world());
  // Read before endCapture sets capture_ back to -1.
  const Action a = static_cast<Action>(capture_);
  if (capturePad_) {
    const PadControl c = pad_.firstPressed(in);
    // The frame is still claimed when nothing was pressed.
    if (c == PadControl::None) return true;
    // Stored before endCapture, whose refresh then shows the new binding and the cell that lost
    // it. The notice comes last.
    auto moved = Bindings::setPad(a, c, prefs);
    endCapture(true);
    showMoved(moved);
    return true;
  }
  // Entry 0 is left out. If two keys go down in the same frame, the one with the lower number is
  // bound.
  for (int k = 1; k < kKeyCount; ++k) {
    const Key key = static_cast<Key>(k);
    if (!in.pressed(key)) continue;
    auto moved = Bindings::setKey(a, key, prefs);
    if (DefaultValueKeyboard* kb = DefaultValueKeyboard::Instance.get()) Bindings::applyTo(*kb);
    endCapture(true);
    showMoved(moved);
    return true;
  }
  // An idle frame belongs to the wait too; otherwise gamepad B would close the screen during a key
  // wait.
  return true;
}

void OptionsMenu::NextLanguage() {
  SoundManager::Click();
  // Switches between two languages: "ru" becomes "en", and any other value becomes "ru".
  Settings::setLanguage(world(), GameBridge::EnvironmentData.language == "ru" ? "en" : "ru");
  refresh();
}

void OptionsMenu::ToggleFullscreen() {
  SoundManager::Click();
  Settings::setFullscreen(world(), !Settings::current().fullscreen);
  refresh();
}

void OptionsMenu::NextWindowSize() {
  SoundManager::Click();
  const int n = static_cast<int>(windowSizes().size());
  // Wraps round at the end: with 4 sizes, index 3 gives 4 % 4 = 0. The list must not be empty, as
  // the remainder by 0 is undefined.
  Settings::setWindowSize(world(), (Settings::current().windowSize + 1) % n);
  refresh();
}

void OptionsMenu::NextPicture() {
  SoundManager::Click();
  const int n = static_cast<int>(internalResolutions().size());
  // Wraps in the same way, but through the internal picture sizes, whose list must not be empty
  // either.
  Settings::setInternalRes(world(), (Settings::current().internalRes + 1) % n);
  refresh();
}

void OptionsMenu::ToggleInvincible() {
  SoundManager::Click();
  Settings::setInvincible(world(), !Settings::assists().invincible);
  refresh();
}

void OptionsMenu::ToggleJetpack() {
  SoundManager::Click();
  Settings::setInfiniteJetpack(world(), !Settings::assists().infiniteJetpack);
  refresh();
}

void AssistMark::awake() {
  // A mark that was not set falls back to the text on this same object. The update() call then
  // gives it the right state at once.
  if (!mark) mark = getComponent<UiText>();
  update();
}

void AssistMark::update() {
  // Switches only the text component, so this object stays active and can show the mark again when
  // an assist is turned on.
  if (UiText* t = mark.get()) t->setEnabled(Settings::assists().any());
}

}  // namespace fq
