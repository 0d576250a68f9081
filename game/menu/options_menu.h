#pragma once
// OptionsMenu: the options panel, opened from the main menu and from a level's pause panel: music
// and effects volume, language, fullscreen, window size, the picture's detail (the internal
// resolution), and the assists (game speed, invincibility, endless jetpack energy).
//
// What it promises:
// - Every change is applied at once and stored (PlayerSettings); the panel shows what is set
//   whenever it opens, and again after every change, in the current language.
// - While open it keeps the keyboard and gamepad selection on its own controls, Escape or gamepad
//   B closes it, and closing gives the selection back to what had it before. The press that
//   closes it is not also a pause key press for the level (holdsKeys() stays true that frame).
// - Sliders move by a tenth of their range with left and right, and settle on steps of 5 %.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fq {

class GameObject;
class UiSelectable;
class UiSlider;
class UiText;

class OptionsMenu final : public Component {
  FQ_COMPONENT(OptionsMenu, Component)
 public:
  static inline Handle<OptionsMenu> instance;

  // What shows while open (the dimmed screen and the panel); this object itself stays active so
  // that buttons elsewhere can call Open.
  Handle<GameObject> screen;

  Handle<UiSlider> musicSlider;
  Handle<UiSlider> effectsSlider;
  Handle<UiSlider> speedSlider;
  Handle<UiText> musicValue;
  Handle<UiText> effectsValue;
  Handle<UiText> speedValue;
  Handle<UiText> languageValue;
  Handle<UiText> fullscreenValue;
  Handle<UiText> windowValue;
  Handle<UiText> pictureValue;
  Handle<UiText> invincibleValue;
  Handle<UiText> jetpackValue;
  Handle<UiSelectable> defaultSelected;

  bool isOpen() const { return open_; }
  // True while open, and in the frame it closed: the level's pause toggle leaves that press alone.
  static bool holdsKeys();

  void Open();
  void Close();
  void NextLanguage();
  void ToggleFullscreen();
  void NextWindowSize();
  void NextPicture();
  void ToggleInvincible();
  void ToggleJetpack();

  void awake() override;
  void start() override;
  void lateUpdate() override;
  void onDestroy() override;

 private:
  void refresh();
  void keepSelection();

  bool open_ = false;
  bool syncing_ = false;  // refresh() moves the sliders; that is no change by the player
  int64_t closedFrame_ = -1;
  Handle<UiSelectable> selectedBefore_;
};

// AssistMark: the small "ASSIST" mark on the level's HUD, shown while any assist is on, so a run
// with a slower game or invincibility never passes for a plain one (screenshots included).
class AssistMark final : public Component {
  FQ_COMPONENT(AssistMark, Component)
 public:
  Handle<UiText> mark;  // its own object's text when not set

  void awake() override;
  void update() override;
};

}  // namespace fq
