#pragma once
// LocalizationProvider: sets the text widget on its object to the text of `keyLang`. A UI text is
// set and nothing else; without one, a world text on the object is set.
#include <string>

#include "game/localization/localized_behaviour.h"

namespace fq {

class LocalizationProvider final : public LocalizedBehaviour {
  FQ_COMPONENT(LocalizationProvider, LocalizedBehaviour)
 public:
  std::string keyLang;

  void ApplyLanguage() override;
};

}  // namespace fq
