/*
 * Lists files under the content root, parses them without throwing, and walks a parsed document
 * recursively for strings shaped like content paths; only the shape is judged, so callers check
 * existence themselves.
 */
#include "content/support/content_walk.h"

#include <algorithm>
#include <fstream>

namespace fq::contenttest {

namespace fs = std::filesystem;

fs::path contentDir() { return fs::path(FQ_CONTENT_DIR); }

std::vector<fs::path> filesEndingIn(const std::string& folder, const std::string& suffix) {
  std::vector<fs::path> out;
  const fs::path root = contentDir() / folder;
  // The iterator would throw on a missing folder; callers get an empty list instead.
  if (!fs::exists(root)) return out;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const std::string name = e.path().filename().string();
    // The size check keeps the subtraction below from wrapping on names shorter than the suffix.
    if (e.is_regular_file() && name.size() >= suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      out.push_back(e.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

nlohmann::json readJson(const fs::path& p) {
  std::ifstream in(p);
  // A missing or malformed file gives a discarded value, so test is_discarded() before use.
  return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
}

namespace {

bool looksLikeContentPath(const std::string& s) {
  static const char* kExtensions[] = {".svg", ".png", ".json", ".wav", ".ogg", ".tmj", ".tsj"};
  // "head.svg" fails for want of a slash, "see a/b.png" for its space.
  if (s.find('/') == std::string::npos || s.find(' ') != std::string::npos) return false;
  for (const char* ext : kExtensions) {
    const std::string e(ext);
    if (s.size() > e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0) return true;
  }
  return false;
}

void collect(const nlohmann::json& j, std::vector<std::string>& out) {
  if (j.is_string()) {
    if (looksLikeContentPath(j.get<std::string>())) out.push_back(j.get<std::string>());
  } else if (j.is_array() || j.is_object()) {
    // Iterating an object yields its values, so keys are not examined; repeated paths stay
    // repeated.
    for (const auto& v : j) collect(v, out);
  }
}

}  // namespace

std::vector<std::string> contentPathsIn(const nlohmann::json& j) {
  std::vector<std::string> out;
  collect(j, out);
  return out;
}

}  // namespace fq::contenttest
