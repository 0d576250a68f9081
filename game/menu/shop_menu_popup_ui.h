#pragma once
// ShopMenuPopupUI: the shop pop-up, opened from the main menu and from the level's pause panel.
//
// What it promises:
// - Inside a level the open shop freezes time as the reason "shop" and closing it releases exactly
//   that: a level that was paused before stays paused, and a running main menu's time scale is
//   never touched. Opened over a running level it also holds the game state at Pause (so the hero
//   takes no keys) and gives back Playing on close, unless the state changed meanwhile.
// - While open it takes the pointer (nothing behind it is clicked) and the keyboard/gamepad
//   selection stays on its own buttons; Escape or gamepad B closes it, in the main menu and in a
//   level alike (the level's pause key does nothing while the level is paused).
// - Only one pop-up lives; a later copy destroys itself.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fq {

class GameObject;
class UiCanvasGroup;
class UiSelectable;

class ShopMenuPopupUI final : public Component {
  FQ_COMPONENT(ShopMenuPopupUI, Component)
 public:
  static inline Handle<ShopMenuPopupUI> instance;
  Handle<UiCanvasGroup> canvasG;
  Handle<GameObject> ShopItem;
  Handle<GameObject> ShopCharacter;
  Handle<GameObject> ShopCoin;
  // Our own: selected when the pop-up opens (and whenever the selection wanders off it).
  Handle<UiSelectable> defaultSelected;

  bool isOpen() const { return isOpen_; }
  // True while this pop-up holds the level's time.
  bool holdsPause() const { return holdsPause_; }

  static void Show();
  static void Hide();
  void ShowShop();
  void HideShop();
  // What the close button calls: a click, then HideShop().
  void HideClicked();

  void awake() override;
  void lateUpdate() override;
  void onDestroy() override;

 private:
  void keepSelection();
  void releaseState();

  bool isOpen_ = false;
  bool holdsPause_ = false;
  bool pausedState_ = false;  // this pop-up set the game manager's state to Pause
  Handle<UiSelectable> selectedBefore_;
};

}  // namespace fq
