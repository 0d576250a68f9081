/*
 * The hero's first touch plays the sound and hands over to Collect, which marks the star as taken,
 * sets the flag for its ID, leaves the effect and deactivates the object.
 */
#include "game/level_objects/big_star.h"

#include "game/flow/sound_manager.h"
#include "game/level_objects/pickup_common.h"
#include "game/persistence/global_value.h"

namespace fq {

FQ_REGISTER(BigStar) {
  b.field("ID", &BigStar::ID);
  b.field("uiIcon", &BigStar::uiIcon);
  b.field("sound", &BigStar::sound);
  b.field("collectFX", &BigStar::collectFX);
  b.method("Collect", &BigStar::Collect);
}

void BigStar::OnTrigger() {
  if (isWork) return;
  SoundManager::PlaySfx(sound);
  Collect();
}

// The isWork check sits in OnTrigger, so a direct call by name runs unguarded and silent.
void BigStar::Collect() {
  isWork = true;
  GlobalValue::SetBigStar(ID);
  pickup::spawnEffect(*this, collectFX, false);
  gameObject().setActive(false);
}

}  // namespace fq
