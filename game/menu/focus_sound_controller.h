#pragma once
// FocusSoundController: silences the game while the application is in the background and brings
// the sound back when it returns. It holds the focus pause reason (volume and sound, across scene
// loads) instead of keeping a copy of the master volume, so coming back gives exactly the volume
// the other reasons leave: the one set before, also when an advert opened or closed meanwhile.
// One lives for the whole run; a later copy removes itself.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/platform/app_events.h"

namespace fq {

class World;

class FocusSoundController final : public Component {
  FQ_COMPONENT(FocusSoundController, Component)
 public:
  static inline Handle<FocusSoundController> instance;
  // The world's controller: the one there is, or a new object "FocusSoundController" with it.
  static FocusSoundController& Instance(World& world);

  float previousVolume = 1;  // the master volume when the sound was last silenced (for display)
  bool wasFocused = true;

  void PauseSound();
  void RestoreSound();
  void OnFocusChanged(bool focused);

  void awake() override;
  void onDestroy() override;

 private:
  AppEvents::ListenerId listener_ = 0;
};

}  // namespace fq
