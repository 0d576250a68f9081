#pragma once
// LanguageText: a text that carries its own wording per language code (set in the scene) instead
// of a table key. Only `ru` and `en` are ever shown; the other codes are kept for the data.
#include <string>

#include "game/localization/localized_behaviour.h"

namespace fq {

class LanguageText final : public LocalizedBehaviour {
  FQ_COMPONENT(LanguageText, LocalizedBehaviour)
 public:
  std::string ru, en, tr, az, be, he, hy, ka, et, fr, kk, ky, lt, lv, ro, tg, tk, uk, uz, es, pt, ar, id, ja, it, de,
      hi;

  // `ru` in Russian, `en` otherwise.
  const std::string& GetLocalizedText() const;
  void ApplyLanguage() override;
};

}  // namespace fq
