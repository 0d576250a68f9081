#pragma once
// FlashScene: the splash-screen twin of LoadScene: after `delay` seconds, starts loading
// `sceneLoad` (checked by the scene flow like every other scene change).
#include <string>

#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace fq {

class FlashScene final : public Component {
  FQ_COMPONENT(FlashScene, Component)
 public:
  std::string sceneLoad = "scene name";
  float delay = 2;

  void start() override;

 private:
  Sequence LoadCo();
};

}  // namespace fq
