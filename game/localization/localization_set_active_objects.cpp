/*
 * Shows one of two objects and hides the other by the language of the table in use. Either handle
 * may be left empty; the other object is still switched.
 */
#include "game/localization/localization_set_active_objects.h"

#include "engine/core/game_object.h"
#include "game/localization/localization.h"

namespace fq {

FQ_REGISTER(LocalizationSetActiveObjects) {
  b.field("ruObject", &LocalizationSetActiveObjects::ruObject);
  b.field("enObject", &LocalizationSetActiveObjects::enObject);
}

void LocalizationSetActiveObjects::ApplyLanguage() {
  const bool ru = Localization::IsRussian();
  if (GameObject* o = enObject.get()) o->setActive(!ru);
  if (GameObject* o = ruObject.get()) o->setActive(ru);
}

}  // namespace fq
