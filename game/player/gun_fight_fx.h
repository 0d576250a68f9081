#pragma once
// GunFightFX: the muzzle flash on the hero's FirePoint; Fire() plays it.
#include "engine/core/component.h"

namespace fq {

class Animator;

class GunFightFX : public Component {
  FQ_COMPONENT(GunFightFX, Component)

 public:
  Handle<Animator> animFX;
  void Fire();
};

}  // namespace fq
