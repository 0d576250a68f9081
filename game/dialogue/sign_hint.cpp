/*
 * Looks the hint words up once, in awake, and writes them into the texts under the two hint
 * objects of the InformationSign on the same object. Without that component, or with an empty
 * keyLang, the template's own texts stay.
 */
#include "game/dialogue/sign_hint.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/text_renderer.h"
#include "game/dialogue/information_sign.h"
#include "game/localization/localization.h"

namespace fq {

FQ_REGISTER(SignHint) {
  b.field("keyLang", &SignHint::keyLang);
  b.field("keyboardKey", &SignHint::keyboardKey);
  b.field("touchKeyAfter", &SignHint::touchKeyAfter);
}

namespace {
void fillTexts(GameObject* root, const std::string& text) {
  if (!root) return;
  std::vector<TextRenderer*> texts;
  root->getComponentsInChildren<TextRenderer>(texts, true);
  for (TextRenderer* t : texts) t->setText(text);
}
}  // namespace

void SignHint::awake() {
  const InformationSign* sign = gameObject().getComponent<InformationSign>();
  if (!sign || keyLang.empty()) return;
  std::string touch = Localization::GetText(keyLang);
  // Joined without a separator, so a line break has to come from the second text itself.
  if (!touchKeyAfter.empty()) touch += Localization::GetText(touchKeyAfter);
  fillTexts(sign->mobileTut.get(), touch);
  fillTexts(sign->windowsTut.get(), keyboardKey.empty() ? touch : Localization::GetText(keyboardKey));
}

}  // namespace fq
