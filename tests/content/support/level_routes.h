#pragma once
// The routes a player takes through the shipped levels that are not a plain run to the right, and
// where each level's finish is: shared by the level tests and the whole-game journey.
#include <vector>

#include "content/support/level_bot.h"

namespace fq::contenttest {

constexpr float kLevel01FinishX = 181.0f;
constexpr float kLevel02FinishX = 152.0f;
constexpr float kLevel02SummitTop = 42.0f;

std::vector<Waypoint> level02Route();

}  // namespace fq::contenttest
