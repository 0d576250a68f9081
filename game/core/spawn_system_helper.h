#pragma once
// SpawnSystemHelper: the scene's object pool. At level start it makes a fixed number of inactive
// copies of each listed template, parked far above the level, and hands them out in turn (0, 1,
// ..., n-1, 0, ...) without asking whether a copy is still in use: a caller that gets a busy copy
// moves and re-initialises it.
//
// One life cycle: a copy made here carries a PoolMember and belongs to its pool for the whole
// scene. Whoever is done with an object calls SpawnSystemHelper::Release: a pool member is
// deactivated (and can be handed out again), anything else is destroyed. Never both.
//
// Besides the preloaded pools there are free lists filled on demand, for short-lived things that
// come and go all the time (end effects, shots): Spawn reuses a released copy of the template or
// makes a new one that joins the free list when it is released. Without a SpawnSystemHelper in the
// scene, Spawn simply instantiates and Release destroys.
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"

namespace fq {

// Marks an object as a copy of a pool; the key is its template's name.
class PoolMember : public Component {
  FQ_COMPONENT(PoolMember, Component)
 public:
  std::string poolKey;
  bool onDemand = false;  // joins its template's free list when released
  bool isFree = false;    // on the free list now: a second Release does not list it twice
};

class SpawnSystemHelper : public Component {
  FQ_COMPONENT(SpawnSystemHelper, Component)
 public:
  static inline Handle<SpawnSystemHelper> instance;

  std::vector<TemplateRef> objectsToPreload;
  std::vector<int> objectsToPreloadTimes;
  bool hideObjectsInHierarchy = false;  // no hierarchy view here: kept for level data
  bool allObjectsLoaded = false;
  std::map<std::string, std::vector<Handle<GameObject>>, std::less<>> instantiatedObjects;
  std::map<std::string, size_t, std::less<>> poolCursors;
  std::map<std::string, std::vector<Handle<GameObject>>, std::less<>> freeCopies;

  // Where copies wait while inactive.
  static constexpr Vec3 kParkingPosition{0, 100, 0};

  // The next copy of the template's pool (activated first when asked), or null with an error
  // logged when the template was not preloaded or there is no pool in the scene.
  static GameObject* GetNextObject(const TemplateRef& sourceObj, bool activateObject);
  static void PreloadObject(const TemplateRef& sourceObj, int poolSize);
  static void UnloadObjects(const TemplateRef& sourceObj);
  static bool AllObjectsLoaded();

  // The end of an object's use: pool members are deactivated, other objects destroyed.
  static void Release(GameObject& obj);
  // A released copy of the template placed at `position` and activated, or a new copy that comes
  // back here when released; null when the template cannot be built.
  static GameObject* Spawn(World& world, const TemplateRef& what, Vec3 position, float rotation = 0);
  // The two halves of Spawn, for callers that choose which new copies join the free lists.
  static GameObject* TakeFree(World& world, const TemplateRef& what, Vec3 position, float rotation = 0);
  static void Adopt(GameObject& copy, const TemplateRef& what);
  static bool IsPooled(const GameObject& obj) { return obj.getComponent<PoolMember>() != nullptr; }

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void preload(const TemplateRef& sourceObj, int poolSize);
  GameObject* makeCopy(const TemplateRef& sourceObj);
  GameObject* next(const TemplateRef& sourceObj, bool activate);
  void unload(const TemplateRef& sourceObj);
};

}  // namespace fq
