#pragma once
// SlowGameSpeed: a zone that slows the whole game (the time scale) while the hero is inside it;
// SlowGameSpeedTrigger starts or ends a zone's slow motion when the hero touches it.
//
// The slow motion is one request on the world's time-scale arbiter, named after the zone, so it
// meets the other reasons there instead of writing the scale: a pause inside a zone freezes the
// game and, when released, the zone's slow motion is back (the game runs slow until the hero
// leaves); two overlapping zones each hold their own request, the slower wins, and leaving one
// never cancels the other. A zone used up (canUseAgain off) slows the game once.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fq {

class SlowGameSpeed : public Component {
  FQ_COMPONENT(SlowGameSpeed, Component)
 public:
  float speed = 0.5f;
  bool isWorking = false;
  float ori = 1;  // the time scale when the zone started (what leaving gives back)
  bool canUseAgain = true;

  void Begin();
  void End();

  void start() override;
  void onTriggerEnter(Collider2D& other) override;
  void onTriggerExit(Collider2D& other) override;
  void onDisable() override { End(); }
  void onDestroy() override { End(); }

 private:
  std::string requestName() const;
};

class SlowGameSpeedTrigger : public Component {
  FQ_COMPONENT(SlowGameSpeedTrigger, Component)
 public:
  bool isStart = true;
  Handle<SlowGameSpeed> target;

  void onTriggerEnter(Collider2D& other) override;
};

}  // namespace fq
