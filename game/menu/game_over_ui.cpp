/*
 * Pays for a rewarded video by matching tickets. FreeLive stores the number of the show it started
 * in show_; a later RewardGranted event passes through onGranted and OnSuccess to GrantFreeLives,
 * which saves the lives, continues the game and closes the panel. Restart and Exit bypass that
 * path and hand over to the menu manager.
 */
#include "game/menu/game_over_ui.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/ui_widgets.h"
#include "game/core/advert_link.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/localization/localization.h"
#include "game/menu/menu_manager.h"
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
  // The callback holds a handle, not a raw pointer, so a grant that finds the panel gone does
  // nothing.
  Handle<GameOverUI> self(this);
  subscription_ = IAdvertService::RewardGranted.subscribe(this, [self](const RewardGrant& g) {
    if (GameOverUI* ui = self.get()) ui->onGranted(g);
  });
}

void GameOverUI::onDestroy() {
  if (subscription_) IAdvertService::RewardGranted.unsubscribe(subscription_);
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
  // Our video is on screen (a double tap): the first show is the one that pays.
  if (show_ != 0 && IAdvertService::AdOnScreen()) return;
  SoundManager::Click();
  // A video closed before its end leaves the panel open: asking again starts a new show.
  const uint64_t show = IAdvertService::RewVideoShow(RewardId::FreeLives);
  // A failed request returns 0 and must not wipe the ticket of an earlier show whose reward may
  // still arrive.
  if (show != 0) show_ = show;
  if (UiText* n = noteText.get()) {
    if (show == 0) n->setText(Localization::GetText("VIDEONOTAVAILABLE"));
    // Also hides the note left by an earlier failed try once a show does start.
    n->gameObject().setActive(show == 0);
  }
}

void GameOverUI::onGranted(const RewardGrant& g) {
  if (show_ == 0 || g.show != show_) return;  // another screen's video
  // Spent before paying, so a repeated grant for the same ticket is ignored, even if
  // GrantFreeLives turned the first one down.
  show_ = 0;
  OnSuccess(g.id);
}

void GameOverUI::OnSuccess(int id) {
  if (id != RewardId::FreeLives) return;
  GrantFreeLives();
}

void GameOverUI::GrantFreeLives() {
  GameManager* gm = GameManager::Instance.get();
  // Only a game over waiting for its player can be continued; a panel already left pays nothing.
  if (!gameObject().activeInHierarchy() || !gm || gm->State != GameState::GameOver || gm->isRespawnPending()) return;
  // Needed when the call comes from outside onGranted: a ticket still open here could otherwise
  // pay a second time.
  show_ = 0;
  log::info("get free lives");
  // A negative saved count is treated as 0: with a reward of 3, a stored -2 becomes 3, and a
  // stored 2 becomes 5.
  GlobalValue::SavedLives(std::max(GlobalValue::SavedLives(), 0) + RewaredLive);
  gm->Continues(false);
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
  // Written whether or not there is a menu manager to leave through.
  GlobalValue::SavedLives(1);
  if (MenuManager* m = MenuManager::Instance.get()) m->ExitGame();
}

}  // namespace fq
