#pragma once
// UnlockNewLevel: the level select's "unlock the next level" offer. Watching the rewarded video
// (reward id 1) raises the furthest level reached by exactly one and reloads the menu so the
// buttons show it; any other reward id is ignored.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/object.h"

namespace fq {

class GameObject;

class UnlockNewLevel final : public Component {
  FQ_COMPONENT(UnlockNewLevel, Component)
 public:
  AudioClipRef soundReward;
  SceneEvent Trigger_ShowRewardedAD;    // not raised
  Handle<GameObject> objectToActivate;  // not used

  void ShowRewardVideo();
  void RewardGiftUnlock();
  void LevelOnReward(int id);

  void awake() override;
  void onDestroy() override;

 private:
  Sequence Reload();
  SubscriptionId subscription_ = 0;
  bool subscribed_ = false;
};

}  // namespace fq
