#pragma once
// TimedRemoval: removes its object a set time after it starts (hit sparks, death puffs). A copy
// taken from the pool's free lists is put back there instead, and each time it is switched on
// again its particle emitter starts over and the time runs from the start.
#include "engine/core/component.h"

namespace fq {

class TimedRemoval : public Component {
  FQ_COMPONENT(TimedRemoval, Component)
 public:
  float lifeTime = 1;  // seconds

  void onEnable() override;
  void start() override;
  void update() override;

 private:
  float remaining_ = 0;
  bool pooled_ = false;
};

}  // namespace fq
