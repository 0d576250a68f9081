#include "game/localization/localized_behaviour.h"

#include "game/localization/localization.h"

namespace fq {

FQ_REGISTER(LocalizedBehaviour) {}

void LocalizedBehaviour::onEnable() {
  if (subscription_ == 0)
    subscription_ = Localization::TranslationsChanged.subscribe(this, [this] { ApplyLanguage(); });
  ApplyLanguage();
}

// Again at start: a widget added to the object after this component became live is set too.
void LocalizedBehaviour::start() { ApplyLanguage(); }

void LocalizedBehaviour::onDisable() {
  Localization::TranslationsChanged.unsubscribe(subscription_);
  subscription_ = 0;
}

}  // namespace fq
