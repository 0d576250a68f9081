/*
 * Shows one of the wordings stored on the component itself. The base class calls ApplyLanguage(),
 * which picks the wording by the language of the loaded table and writes it to the UiText on the
 * same object.
 */
#include "game/localization/language_text.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_widgets.h"
#include "game/localization/localization.h"

namespace fq {

FQ_REGISTER(LanguageText) {
  b.field("ru", &LanguageText::ru);
  b.field("en", &LanguageText::en);
  b.field("tr", &LanguageText::tr);
  b.field("az", &LanguageText::az);
  b.field("be", &LanguageText::be);
  b.field("he", &LanguageText::he);
  b.field("hy", &LanguageText::hy);
  b.field("ka", &LanguageText::ka);
  b.field("et", &LanguageText::et);
  b.field("fr", &LanguageText::fr);
  b.field("kk", &LanguageText::kk);
  b.field("ky", &LanguageText::ky);
  b.field("lt", &LanguageText::lt);
  b.field("lv", &LanguageText::lv);
  b.field("ro", &LanguageText::ro);
  b.field("tg", &LanguageText::tg);
  b.field("tk", &LanguageText::tk);
  b.field("uk", &LanguageText::uk);
  b.field("uz", &LanguageText::uz);
  b.field("es", &LanguageText::es);
  b.field("pt", &LanguageText::pt);
  b.field("ar", &LanguageText::ar);
  b.field("id", &LanguageText::id);
  b.field("ja", &LanguageText::ja);
  b.field("it", &LanguageText::it);
  b.field("de", &LanguageText::de);
  b.field("hi", &LanguageText::hi);
}

// Returns a reference to the member, so it is valid only while this component lives. There is no
// fallback: an empty `ru` shows as empty text in Russian.
const std::string& LanguageText::GetLocalizedText() const { return Localization::IsRussian() ? ru : en; }

void LanguageText::ApplyLanguage() {
  // Only a UiText is served; on an object without one nothing happens.
  if (UiText* t = gameObject().getComponent<UiText>()) t->setText(GetLocalizedText());
}

}  // namespace fq
