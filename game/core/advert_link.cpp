#include "game/core/advert_link.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/pause_reasons.h"

namespace fq {

FQ_REGISTER(AdvertCard) {}

uint64_t IAdvertService::RewVideoShow(int id) {
  IAdvertService* s = current.get();
  if (!s) {
    log::warning("Rewarded video not available (reward {})", id);
    return 0;
  }
  return s->ShowRewardedAd(id);
}

bool IAdvertService::AdOnScreen() {
  const IAdvertService* s = current.get();
  return s && s->advertShowing();
}

bool AdvertOnScreen(World& world) {
  // A closed card is destroyed at the end of the frame, so it is still found in its last frame.
  if (world.findObjectOfType<AdvertCard>()) return true;
  return pause::Held(world, pause::kAdCountdown);
}

}  // namespace fq
