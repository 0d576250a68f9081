#pragma once
// AdditionalPause: a pause and resume pair for scene events (an advert's open and close, say).
// It freezes time and silences the game under its own pause reason, so pausing twice is one
// pause, and resuming lets go of that reason only: whatever else holds the game (the level's
// menu, the shop, an advert) keeps holding it, and a time scale or volume set before comes back
// as it was. The hold ends with the scene.
#include <string_view>

#include "engine/core/component.h"

namespace fq {

class AdditionalPause final : public Component {
  FQ_COMPONENT(AdditionalPause, Component)
 public:
  static constexpr std::string_view kReason = "additional-pause";

  float previousVolume = 1;  // the master volume when it paused (for display)

  void PauseGame();
  void ResumeGame();
  bool paused() const { return paused_; }

  void onDestroy() override;

 private:
  bool paused_ = false;
};

}  // namespace fq
