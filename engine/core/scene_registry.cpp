/*
 * Keeps the scene list and looks scenes up by name or build index with a linear search.
 */
#include "engine/core/scene_registry.h"

#include "engine/core/log.h"

namespace fq {

void SceneRegistry::add(SceneDef def) {
  for (auto& s : scenes_)
    if (s.name == def.name || (def.buildIndex >= 0 && s.buildIndex == def.buildIndex)) {
      // Overwrites in place, so pointers already handed out stay valid but now see the new
      // definition.
      s = std::move(def);
      return;
    }
  scenes_.push_back(std::move(def));
}

const SceneDef* SceneRegistry::byName(std::string_view name) const {
  for (auto& s : scenes_)
    if (s.name == name) return &s;
  return nullptr;
}

const SceneDef* SceneRegistry::byIndex(int buildIndex) const {
  // Negative indices mark scenes outside the build list, so they never match.
  if (buildIndex < 0) return nullptr;
  for (auto& s : scenes_)
    if (s.buildIndex == buildIndex) return &s;
  return nullptr;
}

int SceneRegistry::count() const {
  int n = 0;
  for (auto& s : scenes_)
    if (s.buildIndex >= 0) ++n;
  return n;
}

}  // namespace fq
