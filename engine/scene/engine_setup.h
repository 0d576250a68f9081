#pragma once
// The engine's own world set-up steps (see engine/core/world_setup.h); the game's list names them.
#include <string>

#include "engine/core/world_setup.h"

namespace fq {

bool setUpPhysics(World& world, const RunOptions& options, std::string& error);
// Headless runs get the null sound backend, windowed runs a device (or the null one without).
bool setUpSound(World& world, const RunOptions& options, std::string& error);
// The renderer and the UI, wired to the run's input.
bool setUpDrawing(World& world, const RunOptions& options, std::string& error);
bool setUpAnimation(World& world, const RunOptions& options, std::string& error);

}  // namespace fq
