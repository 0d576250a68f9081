/*
 * Debug actions that call straight into the game: the counters are raised by reading a global
 * value and writing it back, and the kill button ends the level through the game manager.
 */
#include "game/menu/die_button.h"

#include "game/flow/game_manager.h"
#include "game/persistence/global_value.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(DieButton) {
  b.method("OnKillButtonPressed", &DieButton::OnKillButtonPressed);
  b.method("Bullets", &DieButton::Bullets);
  b.method("Grenades", &DieButton::Grenades);
  b.method("Lives", &DieButton::Lives);
}

void DieButton::OnKillButtonPressed() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm) return;
  // Without a player the kill is skipped, but the game over still follows.
  if (Player* p = gm->Player.get()) p->Kill();
  gm->GameOver();
}

void DieButton::Bullets() { GlobalValue::normalBullet(GlobalValue::normalBullet() + 30); }
void DieButton::Grenades() { GlobalValue::grenade(GlobalValue::grenade() + 5); }
void DieButton::Lives() { GlobalValue::SavedLives(GlobalValue::SavedLives() + 5); }

}  // namespace fq
