#pragma once
// LocalizationInitiate: rebuilds the text table for the bridge's language when its object is
// created, so a scene opened on its own (a level started from the command line) has its texts.
#include "engine/core/component.h"

namespace fq {

class LocalizationInitiate final : public Component {
  FQ_COMPONENT(LocalizationInitiate, Component)
 public:
  void awake() override;
};

}  // namespace fq
