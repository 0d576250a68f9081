#pragma once
// TimedRemoval: removes its object a set time after it starts (hit sparks, death puffs).
#include "engine/core/component.h"

namespace fq {

class TimedRemoval : public Component {
  FQ_COMPONENT(TimedRemoval, Component)
 public:
  float lifeTime = 1;  // seconds

  void start() override;
};

}  // namespace fq
