#include "engine/render/sorting_layers.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace fq {

void SortingLayers::setOrder(std::vector<std::string> names) {
  if (names.empty()) names.push_back("Default");
  names_.clear();
  byName_.clear();
  for (auto& n : names) {
    if (byName_.count(n)) continue;  // a repeated name keeps its first place
    byName_[n] = int(names_.size());
    names_.push_back(std::move(n));
  }
}

bool SortingLayers::loadProject(const std::string& path) {
  files::ReadResult r = files::readFile(path);
  if (!r) {
    if (r.notFound)
      log::error("Sorting layers: cannot open {}", path);
    else
      log::error("Sorting layers: {}", r.error);
    return false;
  }
  nlohmann::json j = nlohmann::json::parse(r.data, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("sortingLayers") || !j["sortingLayers"].is_array()) {
    log::error("Sorting layers: {} has no \"sortingLayers\" list", path);
    return false;
  }
  std::vector<std::string> names;
  for (const auto& e : j["sortingLayers"]) {
    if (e.is_string())
      names.push_back(e.get<std::string>());
    else if (e.is_object() && e.contains("name") && e["name"].is_string())
      names.push_back(e["name"].get<std::string>());
    else {
      log::error("Sorting layers: {} has an entry that is not a name", path);
      return false;
    }
  }
  setOrder(std::move(names));
  return true;
}

int SortingLayers::index(std::string_view name) const {
  // Lookup by std::string: the map is small and names are short (no allocation past SSO for the
  // names the game uses); the renderers cache the index and only ask when the name changes.
  std::string key(name);
  if (auto it = byName_.find(key); it != byName_.end()) return it->second;
  if (reported_.insert(key).second) log::warning("Unknown sorting layer \"{}\"", key);
  auto def = byName_.find("Default");
  return def != byName_.end() ? def->second : 0;
}

}  // namespace fq
