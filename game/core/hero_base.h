#pragma once
// The hero as the level flow drives it (game manager, level manager, slow motion), without
// depending on game/player, which sits above the flow. Player is the one hero class and derives
// from HeroBase; the flow finds the hero, starts and stops it, carries its medium and jetpack over
// a respawn, and traces it through these calls alone.
#include <cstddef>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/core/game_types.h"

namespace fq {

class Player;

class HeroBase : public Component {
  FQ_COMPONENT(HeroBase, Component)
 public:
  // The same object, typed as the hero class for the callers that know it.
  virtual Handle<Player> playerHandle() = 0;

  // Ground or water; entering one sets up that medium's speeds and jump.
  virtual PlayerState heroMedium() const = 0;
  virtual void enterMedium(PlayerState medium) = 0;
  // Whether the hero takes input and can die: set once play starts, cleared by death or the finish.
  virtual bool isHeroPlaying() const = 0;
  virtual void setHeroPlaying(bool on) = 0;
  // The jetpack survives a respawn, refilled.
  virtual bool hasJetpack() const = 0;
  virtual void carryJetpack(bool had) = 0;

  virtual Vec3 heroVelocity() const = 0;
  virtual bool isGrounded() const = 0;
  virtual bool isFacingRight() const = 0;
  virtual int Health() const = 0;
  virtual void Forzen(bool is_enable) = 0;
  virtual void Kill() = 0;
};

// The hero in play as the game manager holds it: for the callers that know the hero class it reads
// like a Handle<Player>; hero() gives the flow its HeroBase. Made from a Player* where Player is
// known, or from a HeroBase* anywhere.
class HeroRef {
 public:
  HeroRef() = default;
  HeroRef(std::nullptr_t) {}
  template <class P>
  requires std::is_base_of_v<HeroBase, P> HeroRef(P* p) : base_(p) {
    if constexpr (std::is_same_v<P, HeroBase>) {
      if (p) player_ = p->playerHandle();
    } else {
      player_ = p;
    }
  }

  Player* get() const { return player_.get(); }
  Player* operator->() const { return get(); }
  Player& operator*() const { return *get(); }
  explicit operator bool() const { return bool(player_); }
  operator Handle<Player>() const { return player_; }
  HeroBase* hero() const { return base_.get(); }

 private:
  Handle<Player> player_;
  Handle<HeroBase> base_;
};

}  // namespace fq
