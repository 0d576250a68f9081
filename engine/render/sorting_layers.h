#pragma once
// Sorting layers by name, in draw order (first drawn first, i.e. furthest back).
//
// The order comes from the project table (content/project.json, key "sortingLayers": names, or
// objects with a "name") or from a list given at run time. An unknown name is reported once and
// drawn on "Default" if that exists, else on the first layer, so a typo shows up in the log
// instead of as a silently missing sprite.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace fq {

class SortingLayers {
 public:
  SortingLayers() { setOrder({"Default"}); }
  explicit SortingLayers(std::vector<std::string> names) { setOrder(std::move(names)); }

  void setOrder(std::vector<std::string> names);
  // Reads the order from a project file; false (with an error logged) if it cannot be read.
  bool loadProject(const std::string& path);

  int index(std::string_view name) const;
  bool has(std::string_view name) const { return byName_.count(std::string(name)) != 0; }
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::vector<std::string> names_;
  std::unordered_map<std::string, int> byName_;
  mutable std::unordered_set<std::string> reported_;
};

}  // namespace fq
