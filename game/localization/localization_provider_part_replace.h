#pragma once
// LocalizationProviderPartReplace: replaces every `partToReplace` inside its UI text with the text
// of `keyLang` ("Level {n}" style labels whose number is set in the scene).
//
// The text as authored is kept, so a later language change replaces the placeholder again instead
// of finding it gone; if something else rewrites the widget meanwhile, that text is the new
// original. An empty placeholder changes nothing.
#include <string>

#include "game/localization/localized_behaviour.h"

namespace fq {

class LocalizationProviderPartReplace final : public LocalizedBehaviour {
  FQ_COMPONENT(LocalizationProviderPartReplace, LocalizedBehaviour)
 public:
  std::string keyLang;
  std::string partToReplace;

  void ApplyLanguage() override;

  // Every occurrence of `part` in `text` becomes `with`, left to right, never inside a
  // replacement just made.
  static std::string ReplaceAll(std::string text, std::string_view part, std::string_view with);

 private:
  std::string original_;
  std::string written_;
  bool applied_ = false;
};

}  // namespace fq
