#pragma once
// Building a scene from a loaded level: one "Map" object holding the level data (LevelMap); below
// it an object per tile layer (its TileLayerRenderers, one per tileset used, and, if it collides,
// its tag and physics layer) and one per polygon/polyline/box shape; every placed object spawned
// from its template with its field overrides; and the map's `Component.field` settings applied to
// the scene's managers. Tile layers draw on sorting layer "Default" at order -1000 + their map
// order (behind sprites), unless the layer's `sortingLayer` / `orderInLayer` properties say else;
// untyped tile objects become sprites under "Map" at their object layer's order.
//
// Order, and why:
// 1. validation first (level_validate.h): a level with any error spawns nothing;
// 2. placed objects spawn in file order with their plain overrides;
// 3. object references are applied after every object exists, so an object may point at one
//    that comes later in the file;
// 4. map settings last, so managers placed in the map itself can receive them.
// Everything is built inside the caller's activation batch (scene builds open one), so awake runs
// only when the whole level stands.
//
// A failed build returns false with errors; inside World's scene build that discards the scene
// without running any hook (use levelScene()).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_registry.h"
#include "engine/core/templates.h"
#include "engine/scene/level_data.h"

namespace fq {

class GameObject;
class World;

// On the "Map" object of a level scene: the data it was built from, for drawing the tile layers,
// the camera's limits (bounds) and the map's other properties.
class LevelMap : public Component {
  FQ_COMPONENT(LevelMap, Component)
 public:
  std::shared_ptr<const LevelData> data;

  // The placed object `o` was spawned from; null for an object the map did not place.
  const PlacedObject* placedAs(const GameObject& o) const;
  // The `Component.field` settings the map gave the placed object `o` was spawned from (none for
  // an object the map did not place), references included, for spawning another object in its
  // stead with `context()`: the chosen hero put in place of the placed one must keep what the
  // level asks of its hero, or the level plays differently when reached through the menus.
  bool settingsOf(const GameObject& o, std::vector<FieldOverride>& out, std::string& error) const;
  // Resolves the map's object references to the objects it spawned.
  FieldContext context() const;

  // Filled by the build: each placed object's id and what it spawned.
  std::vector<std::pair<int, Handle<GameObject>>> spawned;
};

// Where the physics and the game plug into the build. Unset hooks are skipped.
struct LevelBuildHooks {
  // Static colliders of one tile layer, on `holder` (already tagged and layered).
  std::function<bool(GameObject& holder, const TileColliders&, std::string& error)> tileColliders;
  // A static loop or chain from a polygon, polyline or untyped rectangle object.
  std::function<bool(GameObject& holder, const StaticShape&, std::string& error)> staticShape;
  // After a placed object is spawned with its overrides: e.g. fit a zone's collider to `placed.size`.
  std::function<bool(GameObject& spawned, const PlacedObject& placed, std::string& error)> placed;
};

// Colliders through the world's PhysicsWorld: a static boxes collider per collidable tile layer, a
// closed or open static chain per shape, and trigger boxes fitted to the rectangles of placed
// zones. A world without physics is an error for any level that has geometry.
LevelBuildHooks physicsLevelHooks();

// Builds `level` into the world's scene being built. Errors are `<file>: <where>: <problem>`.
bool buildLevel(World& world, std::shared_ptr<const LevelData> level, std::vector<std::string>& errors,
                const LevelBuildHooks& hooks = {});

// A scene that loads `file` (parsing in the asynchronous prepare phase) and builds it.
SceneDef levelScene(std::string name, std::filesystem::path file, int buildIndex = -1,
                    LevelBuildHooks hooks = physicsLevelHooks());

}  // namespace fq
