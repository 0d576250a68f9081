#pragma once
// The input router and the two screen flashes as the level flow and the hero reach them, without
// depending on game/input (which sits above both). ControllerInput, BloodScreenUI and BlackScreenUI
// implement these and fill `current` wherever they fill their own static, so the two always name
// the same object; a handle reads as absent once that object is gone.
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace fq {

// The input router (ControllerInput): the hero's held direction, and the stop a respawn needs.
struct IMoveInput {
  static inline Handle<IMoveInput> current;
  virtual ~IMoveInput() = default;
  virtual void StopMove(int _dir) = 0;  // 0 stops both directions
  virtual bool holdsRight() const = 0;
  virtual bool holdsLeft() const = 0;
};

// The red overlay that flashes when the hero is hurt (BloodScreenUI).
struct IHurtFlash {
  static inline Handle<IHurtFlash> current;
  virtual ~IHurtFlash() = default;
  virtual void Work() = 0;
};

// The level's full-screen fade overlay (BlackScreenUI), as the shield's white flash uses it.
struct IScreenFlash {
  static inline Handle<IScreenFlash> current;
  virtual ~IScreenFlash() = default;
  virtual void Flash(Color color) = 0;
};

}  // namespace fq
