/*
 * Fills a placeholder inside a label with a translated text. It remembers both the original and
 * its own last output, so it can tell its own text from one written by something else.
 */
#include "game/localization/localization_provider_part_replace.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/ui_widgets.h"
#include "game/localization/localization.h"

namespace fq {

FQ_REGISTER(LocalizationProviderPartReplace) {
  b.field("keyLang", &LocalizationProviderPartReplace::keyLang);
  b.field("partToReplace", &LocalizationProviderPartReplace::partToReplace);
}

std::string LocalizationProviderPartReplace::ReplaceAll(std::string text, std::string_view part,
                                                        std::string_view with) {
  // An empty part matches at every position, so the loop below would never end.
  if (part.empty()) return text;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + with.size()))
    text.replace(at, part.size(), with);
  return text;
}

void LocalizationProviderPartReplace::ApplyLanguage() {
  UiText* t = gameObject().getComponent<UiText>();
  if (!t) return;
  if (partToReplace.empty()) {
    log::warning("LocalizationProviderPartReplace on \"{}\": no placeholder to replace", gameObject().name());
    return;
  }
  // On later calls the widget normally still holds written_, so original_ keeps its placeholder.
  if (!applied_ || t->text != written_) original_ = t->text;
  written_ = ReplaceAll(original_, partToReplace, Localization::GetText(keyLang));
  applied_ = true;
  t->setText(written_);
}

}  // namespace fq
