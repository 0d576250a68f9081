#pragma once
// The folder the game's content is read from: templates, maps, sprites, animations, sounds, the
// layer table, the texts. A run sets it once before its world is built (from --content or from
// where the binary is installed); every loader that takes a path relative to the content asks
// here, so a moved or installed game never reads from the folder it was built in.
#include <filesystem>
#include <string>

namespace fq {

// The compiled-in default until a run sets another.
const std::filesystem::path& contentRoot();
void setContentRoot(std::filesystem::path root);

// Where an installed game keeps its content, seen from the folder its binary is in: the binary in
// PREFIX/games (or PREFIX/bin) and the content in PREFIX/share/games/flintquake. Then the folder
// the build was configured with. Empty if neither holds a build list.
std::filesystem::path findInstalledContent(const std::filesystem::path& binaryFolder);

}  // namespace fq
