#pragma once
// PlayerCheckLadderZone: the hero's ladder detector (a component beside Player and its
// Controller2D). Every frame it looks for a ladder under the hero's box; it answers the mover's
// and the hero's questions about ladders (above, below, at a point) and carries the drop-off
// state. Whether the hero climbs is the hero's MoveMode (Ladder); `isClimbing` reads it.
//
// Ladder8DirsZone marks a ladder object as an eight-direction zone: the hero also moves sideways
// on it.
//
// Execution order: before the hero, so the hero's frame sees this frame's ladder.
#include "engine/core/component.h"
#include "engine/physics/layers.h"
#include "game/player/controller2d.h"

namespace fq {

class Player;

class Ladder8DirsZone final : public Component {
  FQ_COMPONENT(Ladder8DirsZone, Component)
};

class PlayerCheckLadderZone final : public Component, public IControllerLadder {
  FQ_COMPONENT(PlayerCheckLadderZone, Component)
 public:
  static constexpr int kExecutionOrder = 90;

  LayerMask layerAsLadder;
  float climbSpeed = 3;
  bool isInLadderZone = false;
  bool isClimbingLadder8Dir = false;
  Handle<GameObject> currentLadder;
  bool fallingOffFromLadder = false;
  Handle<Player> player;

  bool isClimbing() const;
  // A circle of radius 0.01 at `point` overlaps a ladder.
  bool checkLadderWithPoint(Vec2 point) const;
  // The current ladder is an eight-direction zone.
  bool currentIsLadder8Dir() const;

  // IControllerLadder
  bool isClimbingLadder() const override { return isClimbing(); }
  bool isClimbingPlainLadder() const override { return isClimbing() && !currentIsLadder8Dir(); }
  bool isLadderAbove() const override;
  bool isLadderBelow() const override;
  void stopClimbing() override;

  // Leave the ladder with geometry off until the hero's box is clear (also after a hit).
  void JumpOffFromLadder();
  // Detach from the ladder without the drop-off (the side jump).
  void leaveLadder();

  void awake() override;
  void start() override;
  void update() override;

 private:
  Player* hero() const;
};

}  // namespace fq
