#pragma once
// LoadScene: after `delay` seconds, starts loading a fixed scene (splash scenes). The load goes
// through the scene flow, so a scene that does not exist is logged and nothing changes.
#include <string>

#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace fq {

class LoadScene final : public Component {
  FQ_COMPONENT(LoadScene, Component)
 public:
  float delay = 1;
  std::string loadSceneName = "MainMenu";

  void start() override;

 private:
  Sequence LoadCo();
};

}  // namespace fq
