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
// - The controls screen binds the next key (or gamepad button or trigger) pressed after a cell is
//   chosen; Escape gives up waiting (as do 6 s without a press). A key taken from another action
//   is said on the notice line with what that action has now.
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/input/bindings.h"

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

  // The controls screen: one row per action below `controlRows` (named as Bindings names them,
  // each with a "Key" and a "Pad" cell holding a "Value" text), a notice line, its first control.
  Handle<GameObject> controls;
  Handle<GameObject> controlRows;
  Handle<UiText> controlsNotice;
  Handle<UiSelectable> controlsDefault;

  bool isOpen() const { return open_; }
  bool controlsShown() const { return controlsOpen_; }
  // The action waiting for its new key or button, -1 when none.
  int capturing() const { return capture_; }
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
  void OpenControls();
  void CloseControls();
  // Waits for the next key (or gamepad control) and binds it to the action at that index.
  void BindKey(int action);
  void BindPad(int action);
  void ResetControls();

  void awake() override;
  void start() override;
  void lateUpdate() override;
  void onDestroy() override;

 private:
  void refresh();
  void refreshControls();
  void keepSelection();
  void startCapture(int action, bool pad);
  void endCapture(bool tookIt);
  bool captureFrame();
  UiSelectable* cell(int action, bool pad) const;
  void showMoved(const std::optional<Bindings::Moved>& moved);

  bool open_ = false;
  bool controlsOpen_ = false;
  int capture_ = -1;
  bool capturePad_ = false;
  int64_t captureFrame_ = -1;
  float captureTime_ = 0;
  PadEdges pad_;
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
