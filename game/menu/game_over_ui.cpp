#include "game/menu/game_over_ui.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/ui_widgets.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/localization/localization.h"
#include "game/menu/menu_manager.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/global_value.h"

namespace fq {

FQ_REGISTER(GameOverUI) {
  b.field("Trigger_ShowRewardedAD", &GameOverUI::Trigger_ShowRewardedAD);
  b.field("RewaredLive", &GameOverUI::RewaredLive);
  b.field("ContinueBut", &GameOverUI::ContinueBut);
  b.field("rewardTxt", &GameOverUI::rewardTxt);
  b.field("noteText", &GameOverUI::noteText);
  b.method("FreeLive", &GameOverUI::FreeLive);
  b.method("NoWatch", &GameOverUI::NoWatch);
  b.method("Restart", &GameOverUI::Restart);
  b.method("Exit", &GameOverUI::Exit);
  b.method("AdsSuccess", &GameOverUI::AdsSuccess);
}

void GameOverUI::awake() {
  Handle<GameOverUI> self(this);
  subscription_ = GameBridge::RewardVideoEvent.subscribe(this, [self](int id) {
    if (GameOverUI* ui = self.get()) ui->OnSuccess(id);
  });
}

void GameOverUI::onDestroy() {
  if (subscription_) GameBridge::RewardVideoEvent.unsubscribe(subscription_);
  subscription_ = 0;
}

void GameOverUI::start() {
  if (UiText* t = rewardTxt.get()) t->setText(std::to_string(RewaredLive) + Localization::GetText("3FREELIVES"));
}

void GameOverUI::onEnable() {
  if (UiText* n = noteText.get()) n->gameObject().setActive(false);
}

void GameOverUI::FreeLive() {
  if (!GlobalValue::allowClickAdAgain) return;
  SoundManager::Click();
  // A video closed before its end leaves the panel open: asking again must stay possible.
  const bool shown = GameBridge::RewVideoShow(2);
  waitingForVideo_ = waitingForVideo_ || shown;
  if (!shown) {
    if (UiText* n = noteText.get()) {
      n->setText(Localization::GetText("VIDEONOTAVAILABLE"));
      n->gameObject().setActive(true);
    }
  } else if (UiText* n = noteText.get()) {
    n->gameObject().setActive(false);
  }
}

void GameOverUI::OnSuccess(int id) {
  // Other rewards (coins, next level) and videos other screens asked for are not ours.
  if (id != 2 || !waitingForVideo_) return;
  waitingForVideo_ = false;
  log::info("get free lives");
  GlobalValue::SavedLives(std::max(GlobalValue::SavedLives(), 0) + RewaredLive);
  if (GameManager* gm = GameManager::Instance.get()) gm->Continues(false);
  gameObject().setActive(false);
}

void GameOverUI::NoWatch() {
  SoundManager::Click();
  if (MenuManager* m = MenuManager::Instance.get()) m->RestartGame();
  GlobalValue::SavedLives(1);
}

void GameOverUI::Restart() { NoWatch(); }

void GameOverUI::Exit() {
  SoundManager::Click();
  GlobalValue::SavedLives(1);
  if (MenuManager* m = MenuManager::Instance.get()) m->ExitGame();
}

}  // namespace fq
