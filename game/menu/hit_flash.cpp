/*
 * Compares the hero's health with the value kept from the previous lateUpdate and triggers the
 * flash when it is lower.
 */
#include "game/menu/hit_flash.h"

#include "engine/core/game_object.h"
#include "engine/render/overlays.h"
#include "game/flow/game_manager.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(HitFlash) {
  b.order(HitFlash::kExecutionOrder);
  b.field("flash", &HitFlash::flash);
  b.field("duration", &HitFlash::duration);
}

void HitFlash::start() {
  if (!flash) flash = gameObject().getComponentInChildren<ScreenFlash>(true);
}

void HitFlash::onEnable() {
  // While hidden it saw nothing: take the health afresh rather than flash for an old hit.
  watched_ = nullptr;
}

void HitFlash::lateUpdate() {
  const GameManager* gm = GameManager::Instance.get();
  Player* hero = gm ? gm->Player.get() : nullptr;
  // Any change of hero, also to or from none, only stores a new baseline.
  if (hero != watched_.get()) {
    watched_ = hero;
    lastHealth_ = hero ? hero->Health() : 0;
    return;
  }
  if (!hero) return;
  int health = hero->Health();
  if (health < lastHealth_) {
    ++flashes_;
    if (ScreenFlash* f = flash.get()) f->flash(duration);
  }
  // Stored after heals too: going 50, 80, 70 flashes at 70, although that is above the first 50.
  lastHealth_ = health;
}

}  // namespace fq
