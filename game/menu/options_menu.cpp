#include "game/menu/options_menu.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scene/runner.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widgets.h"
#include "game/ads/ad_card.h"
#include "game/flow/sound_manager.h"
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
}

FQ_REGISTER(AssistMark) { b.field("mark", &AssistMark::mark); }

namespace {

bool isInside(const GameObject* o, const GameObject& root) {
  for (; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

void show(const Handle<UiText>& t, std::string s) {
  if (UiText* text = t.get()) text->setText(std::move(s));
}

std::string onOff(bool on) { return Localization::GetText(on ? "OPTON" : "OPTOFF"); }

std::string sizeText(const WindowSize& s) {
  return s.width > 0 ? fmt::format("{} x {}", s.width, s.height) : Localization::GetText("OPTNATIVE");
}

// The volume and speed sliders step by 5 %: arrows that move 1 % at a time take a sofa too long.
int snap(float v) { return static_cast<int>(std::lround(v / 5.0f)) * 5; }

}  // namespace

bool OptionsMenu::holdsKeys() {
  const OptionsMenu* m = instance.get();
  return m && (m->open_ || m->closedFrame_ == m->world().time().frameCount);
}

void OptionsMenu::awake() {
  instance = this;
  if (GameObject* s = screen.get()) s->setActive(false);
}

void OptionsMenu::start() {
  auto hook = [this](const Handle<UiSlider>& h, void (*apply)(World&, int)) {
    UiSlider* s = h.get();
    if (!s) return;
    s->onValueChanged.subscribe(this, [this, apply](float v) {
      if (syncing_) return;
      apply(world(), snap(v));
      refresh();
    });
  };
  hook(musicSlider, &Settings::setMusicVolume);
  hook(effectsSlider, &Settings::setEffectsVolume);
  hook(speedSlider, &Settings::setGameSpeed);
  // A language switched elsewhere (or by this panel) rewrites the values in the new language.
  Localization::TranslationsChanged.subscribe(this, [this] { refresh(); });
  refresh();
}

void OptionsMenu::onDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void OptionsMenu::refresh() {
  const PlayerSettings& s = Settings::current();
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
  show(windowValue, sizeText(windowSizes()[s.windowSize]));
  show(pictureValue, sizeText(internalResolutions()[s.internalRes]));
  show(invincibleValue, onOff(s.assists.invincible));
  show(jetpackValue, onOff(s.assists.infiniteJetpack));
}

void OptionsMenu::Open() {
  instance = this;
  SoundManager::Click();
  open_ = true;
  if (GameObject* s = screen.get()) s->setActive(true);
  refresh();
  if (UiSystem* ui = world().subsystem<UiSystem>()) {
    if (UiSelectable* before = ui->selected(); before && !isInside(&before->gameObject(), gameObject()))
      selectedBefore_ = before;
    UiSelectable* d = defaultSelected.get();
    ui->select(d && d->gameObject().activeInHierarchy() ? d : nullptr);
  }
}

void OptionsMenu::Close() {
  if (!open_) return;
  SoundManager::Click();
  open_ = false;
  closedFrame_ = world().time().frameCount;
  if (UiSystem* ui = world().subsystem<UiSystem>()) {
    UiSelectable* before = selectedBefore_.get();
    ui->select(before && before->isInteractable() ? before : nullptr);
  }
  selectedBefore_ = nullptr;
  if (GameObject* s = screen.get()) s->setActive(false);
}

void OptionsMenu::lateUpdate() {
  if (!open_) return;
  const InputSubsystem* in = world().subsystem<InputSubsystem>();
  if (in && !AdvertOnScreen(world()) && (in->input.pressed(Key::Escape) || in->input.pressed(GamepadButton::B))) {
    Close();
    return;
  }
  keepSelection();
}

void OptionsMenu::keepSelection() {
  UiSystem* ui = world().subsystem<UiSystem>();
  if (!ui) return;
  UiSelectable* sel = ui->selected();
  if (sel && sel->isInteractable() && isInside(&sel->gameObject(), gameObject())) return;
  UiSelectable* d = defaultSelected.get();
  if (d && d->gameObject().activeInHierarchy()) ui->select(d);
}

void OptionsMenu::NextLanguage() {
  SoundManager::Click();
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
  Settings::setWindowSize(world(), (Settings::current().windowSize + 1) % n);
  refresh();
}

void OptionsMenu::NextPicture() {
  SoundManager::Click();
  const int n = static_cast<int>(internalResolutions().size());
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
  if (!mark) mark = getComponent<UiText>();
  update();
}

void AssistMark::update() {
  if (UiText* t = mark.get()) t->setEnabled(Settings::assists().any());
}

}  // namespace fq
