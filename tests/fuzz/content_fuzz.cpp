// libFuzzer target for the content files that are JSON lists and trees: templates, scene files and
// the build list. The first byte picks the reader, the rest is the file. Whatever they hold,
// reading ends in data or one error, and a build list that reads names only files inside the
// content folder.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/scene/content_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    fq::log::setEcho(false);
    return true;
  }();
  (void)quiet;
  if (size == 0) return 0;
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string error;
  switch (data[0] % 3) {
    case 0: {
      fq::Json j = fq::Json::parse(text.begin(), text.end(), nullptr, false);
      if (j.is_discarded()) break;
      if (auto def = fq::parseTemplate(j, "fuzz.json", error)) {
        fq::TemplateLibrary library;
        library.add(std::move(*def));
      }
      break;
    }
    case 1: {
      std::vector<fq::TemplateDef> objects;
      fq::parseSceneFile(text, "fuzz.json", objects, error);
      break;
    }
    case 2: {
      std::vector<fq::BuildEntry> entries;
      if (!fq::parseBuildList(text, "build.json", entries, error)) break;
      for (const fq::BuildEntry& e : entries) {
        const std::filesystem::path p = std::filesystem::path(e.file).lexically_normal();
        if (p.is_absolute() || (!p.empty() && *p.begin() == "..")) std::abort();
      }
      break;
    }
  }
  fq::log::clearRecent();
  return 0;
}
