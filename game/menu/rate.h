#pragma once
// Rate: the rate button. It opens `rateLink` in the system browser, only when it is a
// well-formed http/https URL (the placeholder default is refused with a warning).
#include <string>

#include "engine/core/component.h"

namespace fq {

class Rate final : public Component {
  FQ_COMPONENT(Rate, Component)
 public:
  std::string rateLink = "YOUR GOOGLE PLAY STORE LINK";

  void RateUs();
};

}  // namespace fq
