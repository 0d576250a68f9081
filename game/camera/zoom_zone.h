#pragma once
// ZoomZone: a trigger that zooms the camera to `zoomValue` while the hero stands in it.
#include "engine/core/component.h"

namespace fq {

class Collider2D;

class ZoomZone final : public Component {
  FQ_COMPONENT(ZoomZone, Component)
 public:
  float zoomValue = 2.5f;
  float originalZone = 0;
  bool isZooming = false;

  void onTriggerStay(Collider2D& other) override;
  void onTriggerExit(Collider2D& other) override;
};

}  // namespace fq
