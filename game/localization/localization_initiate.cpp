#include "game/localization/localization_initiate.h"

#include "game/localization/localization.h"

namespace fq {

// Before the scene's own components: their first texts come from the fresh table.
FQ_REGISTER(LocalizationInitiate) { b.order(-900); }

void LocalizationInitiate::awake() { Localization::InitTranslations(); }

}  // namespace fq
