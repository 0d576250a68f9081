/*
 * Opens one further level in return for a watched reward video, or directly as a gift, then
 * reloads the active scene. Asking for a video leaves a ticket in show_, and the advert service's
 * grant reaches the reward step only if it carries that ticket. Both routes raise the stored level
 * before the scene load starts, so the reloaded scene reads the new value.
 */
#include "game/menu/unlock_new_level.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/advert_link.h"
#include "game/flow/sound_manager.h"
#include "game/menu/level.h"
#include "game/menu/scene_flow.h"
#include "game/persistence/global_value.h"

namespace fq {

FQ_REGISTER(UnlockNewLevel) {
  b.field("soundReward", &UnlockNewLevel::soundReward);
  b.field("Trigger_ShowRewardedAD", &UnlockNewLevel::Trigger_ShowRewardedAD);
  b.field("objectToActivate", &UnlockNewLevel::objectToActivate);
  b.method("ShowRewardVideo", &UnlockNewLevel::ShowRewardVideo);
  b.method("RewardGiftUnlock", &UnlockNewLevel::RewardGiftUnlock);
  b.method("LevelOnReward", &UnlockNewLevel::LevelOnReward);
}

void UnlockNewLevel::awake() {
  Handle<UnlockNewLevel> self(this);
  // The callback holds a handle rather than the raw pointer, so a grant that arrives once the
  // component is gone resolves to null and does nothing.
  subscription_ = IAdvertService::RewardGranted.subscribe(this, [self](const RewardGrant& g) {
    if (UnlockNewLevel* u = self.get()) u->onGranted(g);
  });
  subscribed_ = true;
}

void UnlockNewLevel::onDestroy() {
  if (subscribed_) IAdvertService::RewardGranted.unsubscribe(subscription_);
  subscribed_ = false;
}

void UnlockNewLevel::ShowRewardVideo() {
  // Both conditions must hold: a ticket left by a video that closed without a grant does not block
  // a new request.
  if (show_ != 0 && IAdvertService::AdOnScreen()) return;
  if (LevelPassAfterUnlock(world(), GlobalValue::LevelPass()) == GlobalValue::LevelPass()) {
    // A video watched for nothing is a promise broken: no level is left to open.
    log::info("UnlockNewLevel: every level of this build is open already; no video asked for");
    return;
  }
  SoundManager::Click();
  // A zero result means no ticket was issued, and show_ then keeps its earlier value.
  if (const uint64_t show = IAdvertService::RewVideoShow(RewardId::NextLevel)) show_ = show;
}

void UnlockNewLevel::onGranted(const RewardGrant& g) {
  if (show_ == 0 || g.show != show_) return;
  // Cleared before paying, so a second grant with the same ticket is dropped by the check above.
  show_ = 0;
  LevelOnReward(g.id);
}

static void raiseLevelPass(World& world) {
  const int r = GlobalValue::LevelPass();
  // An unchanged result means there is nothing further to open; the same number is then simply
  // written back.
  const int raised = LevelPassAfterUnlock(world, r);
  if (raised == r) log::info("UnlockNewLevel: no level left to open (furthest level {})", r);
  GlobalValue::LevelPass(raised);
}

void UnlockNewLevel::LevelOnReward(int id) {
  if (id != RewardId::NextLevel) return;
  SoundManager::PlaySfx(soundReward, 0.5f);
  raiseLevelPass(world());
  if (gameObject().activeInHierarchy())
    startSequence(Reload());
  else
    LoadSceneAtOnce(world(), world().activeScene().name);
}

Sequence UnlockNewLevel::Reload() {
  co_await FollowSceneLoad(StartSceneLoad(world(), world().activeScene().name), {}, {});
}

void UnlockNewLevel::RewardGiftUnlock() {
  SoundManager::PlaySfx(soundReward, 0.5f);
  raiseLevelPass(world());
  LoadSceneAtOnce(world(), world().activeScene().name);
}

}  // namespace fq
