/*
 * Removes a scroll in one of two ways: OnTrigger() collects it with sound, effect and coins, while
 * CheckCollected() clears one whose ID is already recorded. Both start the HUD animation and queue
 * the destruction.
 */
#include "game/level_objects/scroll_item.h"

#include "engine/core/world.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/level_objects/pickup_common.h"
#include "game/menu/game_mode.h"
#include "game/menu/menu_gui.h"
#include "game/persistence/global_value.h"

namespace fq {

FQ_REGISTER(ScrollItem) {
  b.field("ID", &ScrollItem::ID);
  b.field("sound", &ScrollItem::sound);
  b.field("effect", &ScrollItem::effect);
  b.field("giveCoin", &ScrollItem::giveCoin);
  b.method("CheckCollected", &ScrollItem::CheckCollected);
}

void ScrollItem::CheckCollected() {
  // The listener list keeps destroyed objects; this one may be gone already.
  if (gameObject().destroying()) return;
  if (!GameMode::Instance || !GlobalValue::IsScrollLevelAte(ID)) return;
  if (Menu_GUI* hud = Menu_GUI::Instance.get()) hud->ScrollCollectAnim(ID);
  world().destroy(&gameObject());
}

void ScrollItem::OnTrigger() {
  // A repeated trigger would otherwise pay the coins again.
  if (isCollected) return;
  isCollected = true;
  // Without a GameMode the scroll is still collected and paid for, but its star is not recorded.
  if (GameMode::Instance) GlobalValue::SetBigStar(ID);
  SoundManager::PlaySfx(sound);
  pickup::spawnEffect(*this, effect, false);
  if (Menu_GUI* hud = Menu_GUI::Instance.get()) hud->ScrollCollectAnim(ID);
  if (GameManager* gm = GameManager::Instance.get()) gm->AddCoin(giveCoin, transform());
  world().destroy(&gameObject());
}

}  // namespace fq
