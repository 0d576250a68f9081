#pragma once
// Bootstrap: the start-up object of the first scene. It builds the text tables, copies the save
// record into the preference store and opens the scene with build index 1.
//
// On the web platform it first waits for the platform to be ready (GameBridge::SDKEnabled), but
// never for ever: it goes on when the advert layer reports ready or failed, or after `sdkTimeout`
// seconds of real time, and then waits `delay` seconds as before.
#include "engine/core/component.h"

namespace fq {

class Bootstrap final : public Component {
  FQ_COMPONENT(Bootstrap, Component)
 public:
  enum class Platform { Android = 0, WebPlatform = 1 };

  Platform currentLPlatform = Platform::Android;
  float delay = 1.0f;
  float sdkTimeout = 5.0f;  // real seconds

  void awake() override;
  void start() override;
  void update() override;

  // The three start-up steps: text tables, record into the store, scene 1.
  void Proceed();

 private:
  Sequence WaitThenProceed();
  float waited_ = 0;
  bool proceeding_ = false;
};

}  // namespace fq
