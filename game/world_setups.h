#pragma once
// The one list of steps that prepares every new world of the game, in order (see
// engine/core/world_setup.h). The app and the test harness hand it to the runner.
#include <span>

#include "engine/core/world_setup.h"

namespace fq {

std::span<const WorldSetup> worldSetups();

}  // namespace fq
