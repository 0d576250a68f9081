#pragma once
// SurfaceModifier: a surface (conveyor belt, ice, mud) that changes how the hero runs on it and,
// through its trigger, pushes the hero sideways. The hero reads `Friction` from the collider it
// last stood on: strictly between 0 and 1 lengthens its ground smoothing to 1 / Friction (ice);
// above 1 divides its horizontal speed by Friction every grounded frame (mud).
#include "engine/core/component.h"
#include "game/player/hero_contacts.h"

namespace fq {

class SurfaceModifier : public HeroSurface {
  FQ_COMPONENT(SurfaceModifier, HeroSurface)

 public:
  enum class ForceDirection { Right = 0, Left = 1 };

  float Friction = 0;
  float addForce = 0;  // sideways push per physics contact of the hero with the trigger
  ForceDirection forceDirection = ForceDirection::Right;

  float friction() const override { return Friction; }
  void start() override;
  void onTriggerStay(Collider2D& other) override;
};

}  // namespace fq
