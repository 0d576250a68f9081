#pragma once
// LanguageBasedObjectToggle: an object meant for Russian players only: hidden in English, shown
// in Russian.
#include "engine/core/object.h"
#include "game/localization/localized_behaviour.h"

namespace fq {

class GameObject;

class LanguageBasedObjectToggle final : public LocalizedBehaviour {
  FQ_COMPONENT(LanguageBasedObjectToggle, LocalizedBehaviour)
 public:
  Handle<GameObject> objectToToggle;

  void ToggleObject();
  void ApplyLanguage() override { ToggleObject(); }
};

}  // namespace fq
