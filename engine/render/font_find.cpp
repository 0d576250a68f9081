#include "engine/render/font_find.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <system_error>

namespace fq {

std::string findFontFile(const std::string& family, bool bold, const std::string& fallback) {
  std::string found;
  // A configuration of our own, destroyed after the match: the library's global one (FcInit)
  // would stay allocated for the life of the process.
  if (FcConfig* config = FcInitLoadConfigAndFonts()) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Only scalable faces: the text cache renders at many sizes.
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
      FcChar8* file = nullptr;
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) found = reinterpret_cast<char*>(file);
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
  }
  std::error_code ec;
  if (found.empty() || !std::filesystem::is_regular_file(found, ec)) return fallback;
  return found;
}

const std::string& regularFontFile() {
  static const std::string file = findFontFile("DejaVu Sans", false, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  return file;
}

const std::string& boldFontFile() {
  static const std::string file =
      findFontFile("DejaVu Sans", true, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  return file;
}

}  // namespace fq
