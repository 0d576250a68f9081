#pragma once
// PlatformControllerTriggerHelper: a trigger zone that lets a PlatformController move only while
// the hero stands on it above the platform's origin (needKeepContact), or from the first moment it
// does (the platform's allowMoving then starts false in the level and stays true once set).
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fq {

class PlatformController;

class PlatformControllerTriggerHelper : public Component {
  FQ_COMPONENT(PlatformControllerTriggerHelper, Component)

 public:
  bool needKeepContact = true;
  bool moveWhenLedge = true;      // not read
  bool moveWhenClimbVine = true;  // not read
  bool moveWhenStandOn = true;    // not read
  bool isDetectPlayer = false;
  Handle<PlatformController> platformController;
  bool allowWork = false;    // not read
  bool sentMessage = false;  // not read

  void update() override;
  void onTriggerEnter(Collider2D& other) override;
  void onTriggerExit(Collider2D& other) override;
};

}  // namespace fq
