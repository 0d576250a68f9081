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
  // How far either side of the hero's x Up and Down look for the ladder to take hold of. At 0 they
  // look only straight up and down from the hero's x, so a hero standing on the rails beside the
  // middle cannot grab; the shipped heroes reach across their own box.
  float grabReach = 0;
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
  // The same rays, also cast `grabReach` to either side: what Up and Down grab by.
  bool ladderAboveToGrab() const;
  bool ladderBelowToGrab() const;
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
  // A ray of length 0.1 up from the top of the hero's box, or down from 0.5 under its bottom,
  // at the hero's x shifted by `dx`.
  bool ladderRay(bool above, float dx) const;
};

}  // namespace fq
