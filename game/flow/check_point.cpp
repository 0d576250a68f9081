#include "game/flow/check_point.h"

#include "engine/physics/colliders.h"
#include "engine/render/sprite_renderer.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"

namespace fq {

FQ_REGISTER(CheckPoint) { b.field("litImage", &CheckPoint::litImage); }

void CheckPoint::OnTrigger() {
  BoxCollider2D* box = getComponent<BoxCollider2D>();
  // Taken already: the trigger pass may still report a contact begun in the same step.
  if (box && !box->enabled()) return;
  if (GameManager* gm = GameManager::Instance.get()) gm->currentCheckpoint = &gameObject();
  if (SoundManager* sm = SoundManager::Instance.get()) SoundManager::PlaySfx(sm->soundCheckpoint);
  if (box) box->setEnabled(false);
  if (!litImage.path.empty())
    if (SpriteRenderer* s = gameObject().getComponentInChildren<SpriteRenderer>()) s->setSprite(litImage);
}

}  // namespace fq
