#pragma once
// What the hero's moves and triggers meet in a level, as the hero asks it. The level objects that
// react (game/level_objects, above the hero) derive from these component types and override what
// they react to, so the hero needs none of their headers. They are component types: finding one
// on a touched object is a type test, cheap enough for every frame.
#include "engine/core/component.h"

namespace fq {

class Player;

// Something the hero lands on, slides along or bumps with its head (springs, bridges, blocks).
class HeroContact : public Component {
  FQ_COMPONENT(HeroContact, Component)
 public:
  // A grounded move while playing ended on it; called before the stomp check.
  virtual void HeroLanded(Player&) {}
  // A grounded move while playing ended on it (after the stomp check), or a wall slide rubs it.
  virtual void HeroTouched(Player&) {}
  // One of the hero's head rays hit it; several rays may hit it in one frame.
  virtual void HeadBumped() {}
};

// A surface that changes how the hero runs on it (ice, mud, belts: SurfaceModifier). `friction`
// strictly between 0 and 1 lengthens the ground smoothing to 1 / friction (ice); above 1 divides
// the hero's horizontal speed by it every grounded frame (mud); 0 changes nothing.
class HeroSurface : public Component {
  FQ_COMPONENT(HeroSurface, Component)
 public:
  virtual float friction() const = 0;
};

// A trigger that sets the hero's gravity while it is inside (WindPhysic2D).
class HeroWind : public Component {
  FQ_COMPONENT(HeroWind, Component)
 public:
  virtual float windGravity() const = 0;
};

}  // namespace fq
