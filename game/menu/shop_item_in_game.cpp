#include "game/menu/shop_item_in_game.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "game/flow/game_manager.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(ShopItemInGame) { b.field("tutorial", &ShopItemInGame::tutorial); }

namespace {
// The hero's own object, not a child collider of it (its weapon, its hurt box).
bool isHero(const Collider2D& c) {
  GameManager* gm = GameManager::Instance.get();
  Player* p = gm ? gm->Player.get() : nullptr;
  return p && &p->gameObject() == &c.gameObject();
}
}  // namespace

void ShopItemInGame::start() {
  if (GameObject* t = tutorial.get()) t->setActive(false);
}

void ShopItemInGame::onTriggerEnter(Collider2D& other) {
  if (GameObject* t = tutorial.get(); t && isHero(other)) t->setActive(true);
}

void ShopItemInGame::onTriggerExit(Collider2D& other) {
  if (GameObject* t = tutorial.get(); t && isHero(other)) t->setActive(false);
}

}  // namespace fq
