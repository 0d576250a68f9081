#pragma once
// Finds the game's fonts on this machine through fontconfig, so the game does not depend on where
// one distribution keeps its font files.
#include <string>

namespace fq {

// The file of the best match for a family ("DejaVu Sans") in the regular or bold weight; the
// fallback when fontconfig is missing or matches nothing that exists.
std::string findFontFile(const std::string& family, bool bold, const std::string& fallback);

// The game's text faces (DejaVu Sans, which the package depends on).
const std::string& regularFontFile();
const std::string& boldFontFile();

}  // namespace fq
