/*
 * Turns JSON text into plain records: build entries, or template definitions by way of
 * parseTemplate(). Both parsers parse without exceptions, check the shape and collect into a local
 * list that replaces `out` only once every entry has passed. On failure they return false and
 * leave `out` untouched.
 */
#include "engine/scene/content_files.h"

#include <filesystem>

namespace fq {

bool parseBuildList(std::string_view text, const std::string& where, std::vector<BuildEntry>& out, std::string& error) {
  Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
    error = where + ": expected {\"scenes\": [...]}";
    return false;
  }
  std::vector<BuildEntry> entries;
  int n = 0;
  for (const Json& s : j["scenes"]) {
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("file") ||
        !s["file"].is_string()) {
      error = where + ": scene " + std::to_string(n) + " needs \"name\" and \"file\"";
      return false;
    }
    BuildEntry e;
    e.name = s["name"].get<std::string>();
    e.file = s["file"].get<std::string>();
    // Normalising folds inner steps first, so "a/../../b" becomes "../b" and is refused, while
    // "a/../b" becomes "b" and passes. Only the check uses this form; the entry keeps the path as
    // written.
    const std::filesystem::path file = std::filesystem::path(e.file).lexically_normal();
    if (e.file.empty() || file.is_absolute() || (!file.empty() && *file.begin() == "..")) {
      error = where + ": scene \"" + e.name + "\": file \"" + e.file + "\" lies outside the content folder";
      return false;
    }
    // A missing flag counts as true, but a present one must be a JSON true: 1 or "true" gives
    // false.
    e.inBuild = !s.contains("inBuild") || s["inBuild"] == true;
    entries.push_back(std::move(e));
    ++n;
  }
  out = std::move(entries);
  return true;
}

bool parseSceneFile(std::string_view text, const std::string& path, std::vector<TemplateDef>& out, std::string& error) {
  Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = path + ": not a JSON object";
    return false;
  }
  auto objs = j.find("objects");
  if (objs == j.end() || !objs->is_array()) {
    error = path + ": \"objects\" must be a list";
    return false;
  }
  const std::string file = std::filesystem::path(path).filename().string();
  std::vector<TemplateDef> defs;
  for (size_t i = 0; i < objs->size(); ++i) {
    auto def = parseTemplate((*objs)[i], file + ": object " + std::to_string(i), error);
    if (!def) return false;
    defs.push_back(std::move(*def));
  }
  out = std::move(defs);
  return true;
}

}  // namespace fq
