/*
 * Swaps the picture and asks the game manager to finish the level. It keeps no flag of its own:
 * the Playing check does that job, so a touch in another state changes nothing.
 */
#include "game/level_objects/game_finish_flag.h"

#include "engine/render/sprite_renderer.h"
#include "game/flow/game_manager.h"

namespace fq {

FQ_REGISTER(GameFinishFlag) {
  b.field("spriteRenderer", &GameFinishFlag::spriteRenderer);
  b.field("checkedImage", &GameFinishFlag::checkedImage);
}

void GameFinishFlag::OnTrigger() {
  GameManager* gm = GameManager::Instance.get();
  if (!gm || gm->State != GameState::Playing) return;
  if (!spriteRenderer) spriteRenderer = getComponent<SpriteRenderer>();
  if (SpriteRenderer* s = spriteRenderer.get(); s && !checkedImage.path.empty()) s->setSprite(checkedImage);
  gm->GameFinish();
}

}  // namespace fq
