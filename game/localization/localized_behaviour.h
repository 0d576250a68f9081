#pragma once
// LocalizedBehaviour: the shared life of every component that shows the current language. It
// applies the language when it becomes live and again after every rebuild of the table, for as
// long as it stays live; the subscription is dropped when it is disabled or destroyed.
#include "engine/core/component.h"
#include "engine/core/events.h"

namespace fq {

class LocalizedBehaviour : public Component {
  FQ_COMPONENT(LocalizedBehaviour, Component)
 public:
  void onEnable() override;
  void start() override;
  void onDisable() override;

  // Puts the current language's text or objects in place.
  virtual void ApplyLanguage() = 0;

 private:
  SubscriptionId subscription_ = 0;
};

}  // namespace fq
