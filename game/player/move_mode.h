#pragma once
// MoveMode: what the hero's body is doing right now. These are the hero's mutually exclusive
// movement modes; the medium (ground or water, PlayerState) and running are separate, because
// the hero swims while it dashes and runs while it walks.
//
// Trap: every way into a mode goes through Player::enterMode, which ends the mode it replaces
// (a slide gives its collider back, the jetpack hides its flame, a rope lets the hero go), so
// no mode is left half done when another takes over.
namespace fq {

enum class MoveMode {
  Ground = 0,      // standing, walking, jumping, falling: the ordinary rules
  Wall = 1,        // sliding down (or held on) a wall
  Ladder = 2,      // climbing a ladder or an eight-direction ladder zone
  ClimbOnTop = 3,  // hanging under a "ClimbOnTop" ceiling
  Rope = 4,        // hanging from a zip line
  RopePoint = 5,   // holding a rope point
  Jetpack = 6,     // flying
  Dash = 7,        // dashing
  Slide = 8,       // sliding with the halved collider
  Drag = 9,        // pushing or pulling a box
  Cannon = 10,     // sitting in a cannon
};

const char* moveModeName(MoveMode m);

}  // namespace fq
