#pragma once
// The folder that holds everything the game writes (preferences, the save record).
//
// Chosen once per run: the app's `--data-dir` override if given, else $XDG_DATA_HOME/flintquake
// (only when that is an absolute path, as the XDG rules require), else
// ~/.local/share/flintquake. dataFolder() creates it on first use and reports a failure as a
// value; callers decide whether to go on without persistence.
#include <filesystem>
#include <string_view>

#include "engine/platform/files.h"

namespace fq {

// The pure choice, for tests: `home` is the user's home folder (empty if unknown). An empty
// result means no folder could be chosen.
std::filesystem::path chooseDataFolder(std::string_view overrideDir, std::string_view xdgDataHome,
                                       std::string_view home);

// Set by the app from the command line before anything asks for the folder; empty clears it.
void setDataFolderOverride(const std::filesystem::path& dir);

// Resolves from the real environment and creates the folder.
files::PathResult dataFolder();

}  // namespace fq
