#pragma once
// CheckTargetHelper: asks whether a target stands in a zone ahead of its owner (bosses, the
// spider): a fan of lines, a circle or a box against targetLayer.
//
// Promises: a numberLineCheck of 0 or less casts one line to the centre of the span instead of
// dividing by zero; the check point falls back to the owner's own object when unset.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/physics/layers.h"

namespace fq {

enum class CheckTargetType { LookAHead = 0, Circle = 1, Box = 2 };

class CheckTargetHelper : public Component {
  FQ_COMPONENT(CheckTargetHelper, Component)
 public:
  CheckTargetType checkTargetType = CheckTargetType::LookAHead;
  LayerMask targetLayer;
  Handle<GameObject> checkPoint;
  float detectDistance = 5;
  float width = 5;
  int numberLineCheck = 5;
  float radius = 3;
  Vec2 circleOffset;
  Vec2 size{5, 2};
  Vec2 boxOffset;
  int dir = 1;
  Vec3 limitUp;  // runtime

  // direction 1 looks right, anything else left. Returns the object found, or null.
  GameObject* CheckTarget(int direction);
};

}  // namespace fq
