#pragma once
// The scene registry: build index -> scene name -> how to build it.
//
// A scene is built by a function that fills the world (from a level map, from code, ...). The
// registry is greppable in one place (the game's scene table); a level file can also be registered
// at run time (--level path.tmj), under its file name.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fq {

class World;

struct SceneDef {
  int buildIndex = -1;  // -1 for scenes outside the build list (a level opened by path)
  std::string name;
  std::string path;  // level file, when there is one
  // Optional first phase, run a frame before activation by asynchronous loads (parsing files).
  std::function<std::shared_ptr<void>(std::string& error)> prepare;
  // Builds the scene's objects. `prepared` is what prepare returned (or null).
  std::function<bool(World&, const std::shared_ptr<void>& prepared, std::string& error)> build;
};

class SceneRegistry {
 public:
  void add(SceneDef def);
  const SceneDef* byName(std::string_view name) const;
  const SceneDef* byIndex(int buildIndex) const;
  const std::deque<SceneDef>& all() const { return scenes_; }
  int count() const;  // scenes in the build list

 private:
  std::deque<SceneDef> scenes_;  // stable addresses: loads hold pointers
};

}  // namespace fq
