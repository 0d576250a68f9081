/*
 * Compares the hero's x with its own each frame and mirrors the sprite to match; a frame without a
 * hero or sprite changes nothing.
 */
#include "game/enemies/look_at_player.h"

#include "engine/render/sprite_renderer.h"
#include "game/flow/game_manager.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(LookAtPlayer) {
  b.field("Image", &LookAtPlayer::Image);
  b.field("isFacingRight", &LookAtPlayer::isFacingRight);
}

void LookAtPlayer::awake() {
  if (!Image) Image = getComponent<SpriteRenderer>();
}

void LookAtPlayer::update() {
  SpriteRenderer* sr = Image.get();
  const GameManager* gm = GameManager::Instance.get();
  const Player* hero = gm ? gm->Player.get() : nullptr;
  if (!sr || !hero) return;
  const float hx = hero->transform().position().x, x = transform().position().x;
  // Equal x matches neither branch, so the sprite keeps its last flip while the hero is straight
  // above or below.
  if (hx > x)
    sr->flipX = !isFacingRight;
  else if (hx < x)
    sr->flipX = isFacingRight;
}

}  // namespace fq
