#pragma once
// LocalizationSetActiveObjects: of two objects made for one language each (pictures with text
// drawn in), shows the one for the current language and hides the other. Russian only when the
// table is Russian, so the pictures always agree with the texts around them.
#include "engine/core/object.h"
#include "game/localization/localized_behaviour.h"

namespace fq {

class GameObject;

class LocalizationSetActiveObjects final : public LocalizedBehaviour {
  FQ_COMPONENT(LocalizationSetActiveObjects, LocalizedBehaviour)
 public:
  Handle<GameObject> ruObject;  // shown for Russian
  Handle<GameObject> enObject;  // shown for English

  void ApplyLanguage() override;
};

}  // namespace fq
