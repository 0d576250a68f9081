#pragma once
// LevAdsButtonHideController: hides an advert button from players who have gone past level 10.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fq {

class GameObject;

class LevAdsButtonHideController final : public Component {
  FQ_COMPONENT(LevAdsButtonHideController, Component)
 public:
  static constexpr int kHideAboveLevel = 10;
  Handle<GameObject> adsButton;

  void start() override;
};

}  // namespace fq
