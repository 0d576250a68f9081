#pragma once
// The level camera as the hero, the level flow and the blasts see it: the playfield its limit
// rectangle keeps the hero inside, and a shake. CameraFollow is the one that ships; keeping this
// base here lets those below game/camera reach it without knowing its follow rules.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace fq {

class LevelCamera : public Component {
  FQ_COMPONENT(LevelCamera, Component)
 public:
  // The camera that woke last; filled wherever CameraFollow fills its own Instance.
  static inline Handle<LevelCamera> current;

  // The playfield, in world units.
  virtual Vec2 limitMin() const = 0;
  virtual Vec2 limitMax() const = 0;
  // One jolt of the camera's CameraShake; nothing when it has none.
  virtual void Shake() = 0;
};

}  // namespace fq
