/*
 * Keeps copies of templates so that play can reuse objects instead of creating and destroying
 * them. Two schemes share the instance: preloaded pools, which start fills and GetNextObject hands
 * out in a ring, and free lists, which grow as Adopt marks a copy, Release puts it away and
 * TakeFree brings it back. The PoolMember on a copy tells Release how to treat it. A template must
 * be preloaded before GetNextObject is asked for it, while Spawn needs no preparation and works
 * without a pool too.
 */
#include "game/core/spawn_system_helper.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace fq {

FQ_REGISTER(PoolMember) {
  b.field("poolKey", &PoolMember::poolKey);
  b.field("onDemand", &PoolMember::onDemand);
}

FQ_REGISTER(SpawnSystemHelper) {
  b.field("objectsToPreload", &SpawnSystemHelper::objectsToPreload);
  b.field("objectsToPreloadTimes", &SpawnSystemHelper::objectsToPreloadTimes);
  b.field("hideObjectsInHierarchy", &SpawnSystemHelper::hideObjectsInHierarchy);
}

void SpawnSystemHelper::awake() {
  SpawnSystemHelper* old = instance.get();
  if (old && old != this) log::warning("A scene should hold only one SpawnSystemHelper; \"{}\" takes over", name());
  instance = this;
}

void SpawnSystemHelper::onDestroy() {
  // A newer helper may have taken over already; its registration must outlive this one.
  if (instance.get() == this) instance = nullptr;
}

void SpawnSystemHelper::start() {
  allObjectsLoaded = false;
  // A size list shorter than the template list is a level-data slip: the templates without a
  // size get a pool of 0 copies (asking it for a copy reports the empty pool) instead of a read
  // past the end.
  if (objectsToPreloadTimes.size() < objectsToPreload.size())
    log::warning("SpawnSystemHelper: {} templates to preload but {} pool sizes; the ones without a size get 0 copies",
                 objectsToPreload.size(), objectsToPreloadTimes.size());
  for (size_t i = 0; i < objectsToPreload.size(); ++i)
    preload(objectsToPreload[i], i < objectsToPreloadTimes.size() ? objectsToPreloadTimes[i] : 0);
  allObjectsLoaded = true;
}

void SpawnSystemHelper::preload(const TemplateRef& sourceObj, int poolSize) {
  if (sourceObj.empty()) return;
  auto& list = instantiatedObjects[sourceObj.name];
  // Preloading a template again appends to its pool, and try_emplace leaves the cursor where it
  // stood.
  poolCursors.try_emplace(sourceObj.name, 0);
  for (int i = 0; i < poolSize; ++i) {
    GameObject* copy = makeCopy(sourceObj);
    if (!copy) return;  // the template is broken; instantiate said why
    list.emplace_back(copy);
  }
}

GameObject* SpawnSystemHelper::makeCopy(const TemplateRef& sourceObj) {
  SpawnParams params;
  params.position = kParkingPosition;
  // Created switched off, so the copy waits at the parking position until next activates it.
  params.inactive = true;
  GameObject* copy = world().instantiate(sourceObj.name, params);
  if (copy) copy->addComponent<PoolMember>().poolKey = sourceObj.name;
  return copy;
}

GameObject* SpawnSystemHelper::next(const TemplateRef& sourceObj, bool activate) {
  auto cursor = poolCursors.find(sourceObj.name);
  auto list = instantiatedObjects.find(sourceObj.name);
  if (cursor == poolCursors.end() || list == instantiatedObjects.end()) {
    log::error("SpawnSystemHelper: \"{}\" has not been preloaded", sourceObj.name);
    return nullptr;
  }
  if (list->second.empty()) {
    log::error("SpawnSystemHelper: the pool of \"{}\" holds no copies", sourceObj.name);
    return nullptr;
  }
  const size_t index = cursor->second;
  // The cursor wraps around: three copies are handed out as 0, 1, 2, 0. Nothing checks whether a
  // copy is still in use, so the pool size must cover the most copies needed at once.
  cursor->second = index + 1 >= list->second.size() ? 0 : index + 1;
  GameObject* copy = list->second[index].get();
  if (!copy || copy->destroying()) {
    // Someone destroyed a copy instead of deactivating it: say so, and put a new one in its slot
    // so the pool keeps its size and never hands out a dead object.
    log::error("SpawnSystemHelper: copy {} of \"{}\" was destroyed; pooled objects must only be deactivated", index,
               sourceObj.name);
    copy = makeCopy(sourceObj);
    if (!copy) return nullptr;
    list->second[index] = Handle<GameObject>(copy);
  }
  // Without activation the caller gets the copy as it is and can set it up before switching it on.
  if (activate) copy->setActive(true);
  return copy;
}

// Destroys the preloaded copies only; copies waiting in freeCopies under the same name stay.
void SpawnSystemHelper::unload(const TemplateRef& sourceObj) {
  auto list = instantiatedObjects.find(sourceObj.name);
  if (list == instantiatedObjects.end()) {
    log::warning("SpawnSystemHelper: no preloaded objects for \"{}\"", sourceObj.name);
    return;
  }
  for (auto it = list->second.rbegin(); it != list->second.rend(); ++it)
    if (GameObject* o = it->get()) world().destroy(o);
  instantiatedObjects.erase(list);
  // Both maps lose the name together, and next then reports the template as not preloaded.
  poolCursors.erase(sourceObj.name);
}

GameObject* SpawnSystemHelper::GetNextObject(const TemplateRef& sourceObj, bool activateObject) {
  SpawnSystemHelper* pool = instance.get();
  if (!pool) {
    log::error("SpawnSystemHelper: \"{}\" has not been preloaded (no spawn system in the scene)", sourceObj.name);
    return nullptr;
  }
  return pool->next(sourceObj, activateObject);
}

void SpawnSystemHelper::PreloadObject(const TemplateRef& sourceObj, int poolSize) {
  if (SpawnSystemHelper* pool = instance.get())
    pool->preload(sourceObj, poolSize);
  else
    log::error("SpawnSystemHelper: cannot preload \"{}\" without a spawn system in the scene", sourceObj.name);
}

void SpawnSystemHelper::UnloadObjects(const TemplateRef& sourceObj) {
  if (SpawnSystemHelper* pool = instance.get())
    pool->unload(sourceObj);
  else
    log::warning("SpawnSystemHelper: no preloaded objects for \"{}\"", sourceObj.name);
}

bool SpawnSystemHelper::AllObjectsLoaded() {
  SpawnSystemHelper* pool = instance.get();
  return pool && pool->allObjectsLoaded;
}

void SpawnSystemHelper::Release(GameObject& obj) {
  PoolMember* member = obj.getComponent<PoolMember>();
  if (!member) {
    // An object without a PoolMember came from no pool, so callers can release any object without
    // knowing its origin.
    obj.world().destroy(&obj);
    return;
  }
  obj.setActive(false);
  SpawnSystemHelper* pool = instance.get();
  // Only on-demand copies go to a free list; a preloaded one is found again through its slot. The
  // isFree test keeps a copy released twice from being listed twice and handed to two users.
  if (!member->onDemand || member->isFree || !pool || &pool->world() != &obj.world()) return;
  member->isFree = true;
  pool->freeCopies[member->poolKey].emplace_back(&obj);
}

GameObject* SpawnSystemHelper::TakeFree(World& world, const TemplateRef& what, Vec3 position, float rotation) {
  SpawnSystemHelper* pool = instance.get();
  if (what.empty() || !pool || &pool->world() != &world) return nullptr;
  auto list = pool->freeCopies.find(what.name);
  if (list == pool->freeCopies.end()) return nullptr;
  while (!list->second.empty()) {
    // The copy released last is reused first.
    GameObject* copy = list->second.back().get();
    list->second.pop_back();
    PoolMember* member = copy ? copy->getComponent<PoolMember>() : nullptr;
    if (!member || copy->destroying()) continue;  // gone since it was released
    // Cleared before the active test, so a copy skipped there can still be listed again by a later
    // Release.
    member->isFree = false;
    if (copy->activeSelf()) continue;  // someone switched it on again by hand: it is theirs
    // The pose is set before activation, so whatever runs on activation already sees the new
    // place.
    copy->transform().setPosition(position);
    copy->transform().setRotation(rotation);
    copy->setActive(true);
    return copy;
  }
  return nullptr;
}

void SpawnSystemHelper::Adopt(GameObject& copy, const TemplateRef& what) {
  SpawnSystemHelper* pool = instance.get();
  // Without a pool in the same world the copy stays unmarked, and Release will destroy it. A copy
  // that already has a PoolMember keeps its key.
  if (what.empty() || !pool || &pool->world() != &copy.world() || copy.getComponent<PoolMember>()) return;
  PoolMember& member = copy.addComponent<PoolMember>();
  member.poolKey = what.name;
  member.onDemand = true;
}

// The first call for a template creates a copy and adopts it; once that copy is released, the next
// call for the same name moves it and switches it on instead of creating a second.
GameObject* SpawnSystemHelper::Spawn(World& world, const TemplateRef& what, Vec3 position, float rotation) {
  if (what.empty()) return nullptr;
  if (GameObject* reused = TakeFree(world, what, position, rotation)) return reused;
  SpawnParams sp;
  sp.position = position;
  sp.rotation = rotation;
  GameObject* copy = world.instantiate(what.name, sp);
  if (copy) Adopt(*copy, what);
  return copy;
}

}  // namespace fq
