/*
 * Plays the click, then passes the authored link to the shared helper that opens external links.
 */
#include "game/menu/rate.h"

#include "game/flow/sound_manager.h"
#include "game/menu/main_menu_home_scene.h"

namespace fq {

FQ_REGISTER(Rate) {
  b.field("rateLink", &Rate::rateLink);
  b.method("RateUs", &Rate::RateUs);
}

void Rate::RateUs() {
  SoundManager::Click();
  OpenExternalLink(rateLink, "rateLink");
}

}  // namespace fq
