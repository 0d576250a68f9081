#pragma once
// UnlockNewLevel: the level select's "unlock the next level" offer. Watching the rewarded video it
// asked for (reward id 1) opens the next level this build has (one more, unless the build skips a
// level) and reloads the menu so the buttons show it; never past the last level. With every level
// open it asks for no video at all. Rewards of videos other screens asked for, and other ids, are
// ignored; a second tap while its video is on screen asks for nothing.
#include <cstdint>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/object.h"

namespace fq {

class GameObject;
struct RewardGrant;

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
  void onGranted(const RewardGrant& g);
  SubscriptionId subscription_ = 0;
  uint64_t show_ = 0;  // the ticket of our video not yet paid
  bool subscribed_ = false;
};

}  // namespace fq
