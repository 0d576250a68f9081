#pragma once
// MainMenuHelper: a helper object hidden at start and shown or hidden by buttons.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fq {

class GameObject;

class MainMenuHelper final : public Component {
  FQ_COMPONENT(MainMenuHelper, Component)
 public:
  Handle<GameObject> Helper;

  void ShowHelper();
  void HideHelper();
  void start() override;
};

}  // namespace fq
