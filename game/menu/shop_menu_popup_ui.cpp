#include "game/menu/shop_menu_popup_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/runner.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widgets.h"
#include "game/core/advert_link.h"
#include "game/core/pause_reasons.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/menu/menu_manager.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(ShopMenuPopupUI) {
  b.field("canvasG", &ShopMenuPopupUI::canvasG);
  b.field("ShopItem", &ShopMenuPopupUI::ShopItem);
  b.field("ShopCharacter", &ShopMenuPopupUI::ShopCharacter);
  b.field("ShopCoin", &ShopMenuPopupUI::ShopCoin);
  b.field("defaultSelected", &ShopMenuPopupUI::defaultSelected);
  b.method("Show", &ShopMenuPopupUI::ShowShop);
  b.method("Hide", &ShopMenuPopupUI::HideClicked);
  b.method("ShowShop", &ShopMenuPopupUI::ShowShop);
  b.method("HideShop", &ShopMenuPopupUI::HideShop);
}

namespace {

UiSystem* uiOf(World& w) { return w.subsystem<UiSystem>(); }

bool isInside(const GameObject* o, const GameObject& root) {
  for (; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

}  // namespace

void ShopMenuPopupUI::Show() {
  if (ShopMenuPopupUI* s = instance.get()) s->ShowShop();
}

void ShopMenuPopupUI::Hide() {
  if (ShopMenuPopupUI* s = instance.get()) s->HideClicked();
}

void ShopMenuPopupUI::awake() {
  if (ShopMenuPopupUI* cur = instance.get(); cur && cur != this) {
    world().destroy(&gameObject());
    return;
  }
  instance = this;
  if (!canvasG) canvasG = getComponent<UiCanvasGroup>();
  ShowShop();
}

void ShopMenuPopupUI::releaseState() {
  // Only the Pause this pop-up set: a game over or a finish that came meanwhile keeps its state.
  if (!pausedState_) return;
  pausedState_ = false;
  if (GameManager* gm = GameManager::Instance.get(); gm && gm->State == GameState::Pause)
    gm->State = GameState::Playing;
}

void ShopMenuPopupUI::onDestroy() {
  if (holdsPause_) pause::Release(world(), pause::kShop);
  holdsPause_ = false;
  releaseState();
  if (instance.get() == this) instance = nullptr;
}

void ShopMenuPopupUI::ShowShop() {
  // Only a level has anything to freeze; the hold is the shop's own, whatever else is paused.
  if (MenuManager::Instance.get() && !holdsPause_) {
    pause::Hold(world(), pause::kShop, pause::Time);
    holdsPause_ = true;
    // A running level also stops taking the hero's keys (the input router acts only in Playing),
    // or a Space meant for a shop button would make the hero jump once time runs again.
    if (GameManager* gm = GameManager::Instance.get(); gm && gm->State == GameState::Playing) {
      gm->State = GameState::Pause;
      pausedState_ = true;
      if (Player* p = gm->Player.get()) p->StopMove();
    }
  }
  if (UiCanvasGroup* g = canvasG.get()) {
    g->alpha = 1;
    g->interactable = true;
    g->blocksRaycasts = true;
  }
  isOpen_ = true;
  if (!gameObject().activeSelf()) gameObject().setActive(true);
  if (UiSystem* ui = uiOf(world())) {
    // Given back on close, so keys go on where they were (the pause panel's SHOP button).
    if (UiSelectable* before = ui->selected(); before && !isInside(&before->gameObject(), gameObject()))
      selectedBefore_ = before;
    UiSelectable* s = defaultSelected.get();
    ui->select(s && s->gameObject().activeInHierarchy() ? s : nullptr);
  }
}

void ShopMenuPopupUI::HideClicked() {
  SoundManager::Click();
  HideShop();
}

void ShopMenuPopupUI::HideShop() {
  log::info("HIDE SHOP");
  SoundManager::Click();
  if (UiCanvasGroup* g = canvasG.get()) {
    g->alpha = 0;
    g->interactable = false;
    g->blocksRaycasts = false;
  }
  isOpen_ = false;
  if (GameManager* gm = GameManager::Instance.get())
    if (Player* p = gm->Player.get()) p->allowMoving = true;
  if (holdsPause_) pause::Release(world(), pause::kShop);
  holdsPause_ = false;
  releaseState();
  if (UiSystem* ui = uiOf(world());
      ui && isInside(ui->selected() ? &ui->selected()->gameObject() : nullptr, gameObject())) {
    UiSelectable* before = selectedBefore_.get();
    ui->select(before && before->isInteractable() ? before : nullptr);
  }
  selectedBefore_ = nullptr;
  gameObject().setActive(false);
}

void ShopMenuPopupUI::lateUpdate() {
  if (!isOpen_) return;
  const InputSubsystem* in = world().subsystem<InputSubsystem>();
  // Late, after the level's input router has had this frame: the Playing a close gives back must
  // not let the same Escape press reach the level's pause toggle.
  if (in && !AdvertOnScreen(world()) && (in->input.pressed(Key::Escape) || in->input.pressed(GamepadButton::B))) {
    HideClicked();
    return;
  }
  keepSelection();
}

void ShopMenuPopupUI::keepSelection() {
  UiSystem* ui = uiOf(world());
  if (!ui) return;
  UiSelectable* sel = ui->selected();
  if (sel && sel->isInteractable() && isInside(&sel->gameObject(), gameObject())) return;
  UiSelectable* s = defaultSelected.get();
  if (s && s->gameObject().activeInHierarchy()) ui->select(s);
}

}  // namespace fq
