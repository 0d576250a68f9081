#pragma once
// GameOverUI: the game-over panel. It offers free lives for a rewarded video, a restart (decline)
// and the way home; restart and home leave the player with exactly one life.
//
// What it promises: the video button asks the bridge for the free-lives video and keeps the show's
// ticket; only a reward granted to that ticket, for the free-lives id, adds the lives and
// continues at the checkpoint, once. A second tap while the video is on screen asks for nothing.
// When no video can be shown the button gives nothing and the panel says the video is not
// available.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/object.h"

namespace fq {

class UiText;
struct RewardGrant;

class GameOverUI final : public Component {
  FQ_COMPONENT(GameOverUI, Component)
 public:
  SceneEvent Trigger_ShowRewardedAD;  // for the scene's own handlers; the game never raises it
  int RewaredLive = 3;
  Handle<GameObject> ContinueBut;
  Handle<UiText> rewardTxt;
  Handle<UiText> noteText;  // "video not available"; hidden until needed

  void FreeLive();
  void OnSuccess(int id);
  void NoWatch();
  void Restart();
  void Exit();
  void AdsSuccess() {}
  // The free lives and the continue, for a video that earned them (ours, or the reward-button
  // controller's free-lives video while this panel is open).
  void GrantFreeLives();

  bool waitingForVideo() const { return show_ != 0; }

  void awake() override;
  void start() override;
  void onEnable() override;
  void onDestroy() override;

 private:
  void onGranted(const RewardGrant& g);
  SubscriptionId subscription_ = 0;
  uint64_t show_ = 0;  // the ticket of our video not yet paid
};

}  // namespace fq
