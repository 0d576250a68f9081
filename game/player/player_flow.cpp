// Player: the calls the level flow makes on the hero it holds (HeroBase).
#include "game/player/player.h"

namespace fq {

void Player::enterMedium(::fq::PlayerState medium) {
  PlayerState = medium;
  SetupParameter();
}

void Player::carryJetpack(bool had) {
  motion.isJetPackAvailable = had;
  if (had) motion.jetpackEnegry = 100;
}

}  // namespace fq
