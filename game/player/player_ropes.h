#pragma once
// The hero's ropes and push/pull concern: state held by value in Player (Player::ropes); its
// functions are in player_ropes.cpp. Hanging from a zip line, holding a rope point and dragging
// a box are the hero's MoveModes.
#include "engine/core/object.h"

namespace fq {

class GameObject;

struct RopeDragState {
  Handle<GameObject> ropePoint;      // the rope point held
  Handle<GameObject> GrabRopePoint;  // the hero's hand
  float catchRopePointRate = 0.3f;   // seconds after letting go before another point is caught
  float lastTimeGrabRopePoint = -99;
  Handle<GameObject> currentDragObj;  // the box being dragged
};

}  // namespace fq
