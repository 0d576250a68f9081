/*
 * Looks up one key and writes the text to the object's widget, trying the UI text first. An
 * unknown key blanks the widget, because GetText() then returns an empty string.
 */
#include "game/localization/localization_provider.h"

#include "engine/core/game_object.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/ui_widgets.h"
#include "game/localization/localization.h"

namespace fq {

FQ_REGISTER(LocalizationProvider) { b.field("keyLang", &LocalizationProvider::keyLang); }

void LocalizationProvider::ApplyLanguage() {
  if (UiText* t = gameObject().getComponent<UiText>()) {
    t->setText(Localization::GetText(keyLang));
    return;
  }
  if (TextRenderer* t = gameObject().getComponent<TextRenderer>()) t->setText(Localization::GetText(keyLang));
}

}  // namespace fq
