#pragma once
// GameOverUI: the game-over panel. It offers free lives for a rewarded video, a restart (decline)
// and the way home; restart and home leave the player with exactly one life.
//
// What it promises: a reward is acted on only for the free-lives id (2) and only for a video this
// panel asked for, once. Without a provider the video button gives nothing: no lives, no continue,
// and the panel says the video is not available.
#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/object.h"

namespace fq {

class UiText;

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

  bool waitingForVideo() const { return waitingForVideo_; }

  void awake() override;
  void start() override;
  void onEnable() override;
  void onDestroy() override;

 private:
  SubscriptionId subscription_ = 0;
  bool waitingForVideo_ = false;
};

}  // namespace fq
