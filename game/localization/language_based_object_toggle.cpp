#include "game/localization/language_based_object_toggle.h"

#include "engine/core/game_object.h"
#include "game/localization/localization.h"

namespace fq {

FQ_REGISTER(LanguageBasedObjectToggle) {
  b.field("objectToToggle", &LanguageBasedObjectToggle::objectToToggle);
  b.method("ToggleObject", &LanguageBasedObjectToggle::ToggleObject);
}

void LanguageBasedObjectToggle::ToggleObject() {
  GameObject* o = objectToToggle.get();
  if (!o) return;
  const std::string& lang = Localization::CurrentLanguage();
  if (lang == "en") o->setActive(false);
  else if (lang == "ru") o->setActive(true);
}

}  // namespace fq
