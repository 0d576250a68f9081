#pragma once
// RewardButton: a button that asks the rewarded-video controller for the video of its reward id.
// It registers with the controller at start, so it is clickable exactly while a video is ready.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fq {

class RewardVideoAdController;

class RewardButton final : public Component {
  FQ_COMPONENT(RewardButton, Component)
 public:
  int id = 0;
  Handle<RewardVideoAdController> rewardVideoAdController;

  void OnButtonClick();

  void start() override;
};

}  // namespace fq
