#pragma once
// The hero's walls and ladders concern: the state of the wall slide, the wall stick and the wall
// jumps, and of hanging under "ClimbOnTop" ceilings. Held by value in Player (Player::walls);
// its functions are in player_walls.cpp. The ladder detector is its own component,
// PlayerCheckLadderZone; whether the hero climbs is its MoveMode.
#include "engine/audio/audio_source.h"
#include "engine/core/math.h"

namespace fq {

struct WallLadderState {
  bool allowSlideWall = false;
  bool allowJumpClimbSlideWall = false;  // a wall jump while pressing toward the wall
  Vec2 wallJumpClimb{3, 10};             // pressing toward the wall
  Vec2 wallJumpOff{3, 6};                // no direction held
  Vec2 wallLeap{15, 9};                  // pressing away from the wall
  float wallSlideSpeedMax = 1.5f;
  float wallStickTime = 0.25f;  // pressing away keeps the hero on the wall this long
  float timeToWallUnstick = 0;
  AudioClipRef wallClimbSound;
  AudioClipRef wallSlideSound;
  bool allowClimpOnTopAgain = true;  // re-armed by landing
  bool allowGrabNextWall = true;     // the next contact grants twice the stick time
  bool allowCheckWall = true;        // off for 0.1 s after a wall jump
  bool isInJumpWallZone = false;     // inside a "ContinueJumpWall" trigger
};

}  // namespace fq
