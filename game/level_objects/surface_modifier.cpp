/*
 * Pushes the hero sideways for as long as he stays in the trigger, like a conveyor belt.
 */
#include "game/level_objects/surface_modifier.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/physics/colliders.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(SurfaceModifier) {
  b.field("Friction", &SurfaceModifier::Friction);
  b.field("addForce", &SurfaceModifier::addForce);
  b.field("forceDirection", &SurfaceModifier::forceDirection);
}

void SurfaceModifier::start() {
  if (addForce >= 0) return;
  Animator* a = getComponent<Animator>();
  // The parameter is looked up first because not every animator controller need have it.
  if (a && a->controller() && a->controller()->parameterIndex("isMoveBackward") >= 0)
    a->setBool("isMoveBackward", true);
}

void SurfaceModifier::onTriggerStay(Collider2D& other) {
  Player* p = other.gameObject().getComponent<Player>();
  if (!p) return;
  // The sign of addForce affects the animation alone: -4 with Right still pushes right with 4.
  float push = std::fabs(addForce);
  p->AddHorizontalForce(forceDirection == ForceDirection::Right ? push : -push);
}

}  // namespace fq
