/*
 * Switches one object on or off by the language of the table in use, each time the base class
 * applies the language.
 */
#include "game/localization/language_based_object_toggle.h"

#include "engine/core/game_object.h"
#include "game/localization/localization.h"

namespace fq {

FQ_REGISTER(LanguageBasedObjectToggle) {
  b.field("objectToToggle", &LanguageBasedObjectToggle::objectToToggle);
  b.method("ToggleObject", &LanguageBasedObjectToggle::ToggleObject);
}

void LanguageBasedObjectToggle::ToggleObject() {
  if (GameObject* o = objectToToggle.get()) o->setActive(Localization::IsRussian());
}

}  // namespace fq
