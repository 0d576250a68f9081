/*
 * Runs the game world: it owns the objects, builds them from templates or by cloning, calls
 * component hooks, resumes sequences and swaps scenes. step drives the frame; hooks may spawn,
 * destroy or disable while lists are being walked, because such changes land in side lists
 * (pending, incoming, the destroy queues) that are merged at fixed points. Destruction has two
 * stages: finishDestroy marks things dead and releases their handles, and processDestroys later
 * frees the memory. Templates, clones and scenes are built inside an ActivationBatch, which holds
 * back awake and onEnable until the whole tree is filled in.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world_setup.h"

namespace fq {

// ---- Arbiter -------------------------------------------------------------------------------------

void Arbiter::request(std::string_view who, float value, bool acrossScenes) {
  for (auto& r : requests_)
    if (r.who == who) {
      r.value = value;
      r.acrossScenes = acrossScenes;
      return;
    }
  requests_.push_back({std::string(who), value, acrossScenes});
}

void Arbiter::release(std::string_view who) {
  std::erase_if(requests_, [&](const Request& r) { return r.who == who; });
}

void Arbiter::clearScene() {
  std::erase_if(requests_, [](const Request& r) { return !r.acrossScenes; });
}

// The lowest request wins, and no request means 1. With 0.5 and 0 active the value is 0; once the
// 0 is released it goes back to 0.5. A negative request counts as 0.
float Arbiter::value() const {
  if (requests_.empty()) return 1.0f;
  float v = requests_.front().value;
  for (auto& r : requests_) v = std::min(v, r.value);
  return std::max(v, 0.0f);
}

bool Arbiter::has(std::string_view who) const {
  for (auto& r : requests_)
    if (r.who == who) return true;
  return false;
}

// ---- World ---------------------------------------------------------------------------------------

size_t& World::nextTypeSlot() {
  static size_t n = 0;
  return n;
}

World::World(uint64_t seed) : random_(seed) {
  layerByName = [](std::string_view n) -> int { return n == "Default" ? 0 : -1; };
}

World::~World() {
  // Tear down without callbacks into half-destroyed state: stop sequences first, then objects.
  for (size_t i = 0; i < records_.size(); ++i)
    if (records_[i] && records_[i]->id) freeRecord(static_cast<uint32_t>(i));
  // Roots only, since finishDestroy takes the whole subtree. Subsystems are cleared after this, so
  // onDestroy hooks still run while they exist.
  for (size_t i = 0; i < objects_.size(); ++i)
    if (!objects_[i]->gone_ && !objects_[i]->parent()) finishDestroy(*objects_[i], true);
  subsystems_.clear();
  runWorldTeardown();
}

// Outside a batch an active object is activated here while it still has no components; that sets
// everActivated_, and components attached later are awoken one by one in onComponentAttached.
// Inside a batch building_ holds all of that back until the batch closes.
GameObject& World::createObject(std::string name, GameObject* parent, bool active) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* o = owned.get();
  o->sequence_ = ++nextSequence_;
  o->activeSelf_ = active;
  o->scene_ = buildingScene_ ? buildingScene_ : activeScene_.handle;
  objects_.push_back(o);
  owned_.push_back(std::move(owned));
  if (parent) {
    o->transform_.parent_ = &parent->transform_;
    o->transform_.touch();
    parent->transform_.children_.push_back(&o->transform_);
    o->scene_ = parent->scene_;
  }
  if (batchDepth_ > 0) {
    o->building_ = true;
    batched_.push_back(Handle<GameObject>(o));
  } else if (o->activeInHierarchy()) {
    activateTree(*o);
  }
  return *o;
}

World::ActivationBatch::ActivationBatch(World& w) : w_(w) { ++w_.batchDepth_; }

// Only the outermost batch acts, so an instantiate inside a scene build waits for the scene. The
// steps are ordered across the whole batch: building_ is cleared on all objects, then the awakes
// run, then the onEnables, so an awake can already look up the active objects built with it.
World::ActivationBatch::~ActivationBatch() {
  if (--w_.batchDepth_ > 0) return;
  std::vector<Handle<GameObject>> list;
  list.swap(w_.batched_);
  std::vector<GameObject*> active;
  for (auto& h : list)
    if (GameObject* o = h.get()) o->building_ = false;
  for (auto& h : list)
    if (GameObject* o = h.get(); o && !o->gone_ && o->activeInHierarchy()) active.push_back(o);
  w_.awakeObjects(active);
  w_.enableObjects(active);
}

// Lists the tree parents first. With wantActive false the root is taken even when its own
// activeSelf_ is off, as it may be for a tree being switched off; children with activeSelf_ off
// are skipped either way, since such a subtree was not active to begin with.
void World::collectActive(GameObject& o, std::vector<GameObject*>& out, bool wantActive) {
  if (o.gone_ || o.building_) return;
  if (wantActive && !o.activeSelf_) return;
  out.push_back(&o);
  for (Transform* c : o.transform_.children_)
    if (c->owner_.activeSelf_) collectActive(c->owner_, out, wantActive);
}

// Lists are reused in stack order: a hook run from activateTree may activate another tree, which
// then borrows the next list. The caller keeps the reference across such nested calls, so
// treeLists_ has to keep its elements in place when it grows.
std::vector<GameObject*>& World::borrowTreeList() {
  if (treeListsInUse_ == treeLists_.size()) treeLists_.emplace_back();
  std::vector<GameObject*>& list = treeLists_[treeListsInUse_++];
  list.clear();
  return list;
}

void World::returnTreeList() { --treeListsInUse_; }

void World::activateTree(GameObject& root) {
  std::vector<GameObject*>& objs = borrowTreeList();
  collectActive(root, objs, true);
  awakeObjects(objs);
  enableObjects(objs);
  returnTreeList();
}

void World::deactivateTree(GameObject& root) {
  std::vector<GameObject*>& objs = borrowTreeList();
  collectActive(root, objs, false);
  ++dispatchDepth_;
  for (GameObject* o : objs) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.live_) disableComponent(c);
    }
    // disableComponent leaves sequences running, so this call is what ends them when the object
    // goes inactive.
    stopSequencesOf(*o);
  }
  --dispatchDepth_;
  returnTreeList();
}

// Runs awake once per component. awoken_ is set before the call, so a nested activation does not
// run it again, and the loop goes by index because awake may add components to the same object.
// awakening_ lets destroy see that the object is inside its own awake; diedInAwake_ then ends the
// loop.
void World::awakeObjects(const std::vector<GameObject*>& objs) {
  ++dispatchDepth_;
  for (GameObject* o : objs) {
    if (o->gone_ || o->diedInAwake_) continue;
    o->everActivated_ = true;
    awakening_.push_back(o);
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.awoken_ || c.destroyed_) continue;
      c.awoken_ = true;
      c.awake();
      if (o->diedInAwake_) break;
    }
    awakening_.pop_back();
  }
  --dispatchDepth_;
}

void World::enableObjects(const std::vector<GameObject*>& objs) {
  for (GameObject* o : objs) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      if (o->gone_ || o->diedInAwake_ || !o->activeInHierarchy()) break;
      Component& c = *o->components_[i];
      if (c.enabled_ && c.awoken_ && !c.live_ && !c.destroyed_) enableComponent(c);
    }
  }
}

// Makes the component live and lists it for its hooks before onEnable runs, so onEnable may
// disable it again. start is queued rather than called, and started_ stays set, so it runs once
// however often the component is re-enabled.
void World::enableComponent(Component& c) {
  if (c.live_ || c.destroyed_) return;
  c.live_ = true;
  listComponent(c);
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    startQueue_.push_back(Handle<Component>(&c));
  }
  ++dispatchDepth_;
  c.onEnable();
  --dispatchDepth_;
}

// The component stays in its hook lists for now; live_ makes runList pass over it, and the dirty
// flag has prepareList take it out later. Being enabled again before then simply keeps its old
// place.
void World::disableComponent(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  if (c.listed_ & kHookUpdate) updateList_.dirty = true;
  if (c.listed_ & kHookLateUpdate) lateList_.dirty = true;
  if (c.listed_ & kHookFixedUpdate) fixedList_.dirty = true;
  ++dispatchDepth_;
  c.onDisable();
  --dispatchDepth_;
}

// For a component added to an object that is already active. If the object is still building or
// has never been activated, awakeObjects wakes the component when the object's turn comes.
void World::onComponentAttached(Component& c) {
  GameObject& o = *c.owner_;
  if (o.building_ || !o.activeInHierarchy() || !o.everActivated_) return;
  ++dispatchDepth_;
  c.awoken_ = true;
  c.awake();
  --dispatchDepth_;
  if (c.enabled_ && !o.gone_ && !o.diedInAwake_ && o.activeInHierarchy()) enableComponent(c);
}

void World::listComponent(Component& c) {
  uint32_t hooks = c.type().hooks;
  auto add = [&](HookList& l, uint8_t bit) {
    if ((hooks & bit) && !(c.listed_ & bit)) {
      c.listed_ |= bit;
      l.pending.push_back(&c);
    }
  };
  add(updateList_, kHookUpdate);
  add(lateList_, kHookLateUpdate);
  add(fixedList_, kHookFixedUpdate);
}

// Brings a list up to date before it is walked: drops dead entries, sorts the newcomers and merges
// them into items, which must already be sorted. Order is executionOrder, then sequence_, so order
// 0 with sequence 9 comes before order 5 with sequence 2.
void World::prepareList(HookList& l, uint8_t bit) {
  if (!l.dirty && l.pending.empty()) return;
  auto dead = [bit](Component* c) {
    if (c->destroyed_ || !c->live_) {
      // Clearing the bit lets listComponent add the component again when it is next enabled; a
      // destroyed one never returns.
      if (!c->destroyed_) c->listed_ &= static_cast<uint8_t>(~bit);
      return true;
    }
    return false;
  };
  if (l.dirty) std::erase_if(l.items, dead);
  std::erase_if(l.pending, dead);
  if (!l.pending.empty()) {
    auto before = [](const Component* a, const Component* b) {
      int oa = a->type().executionOrder, ob = b->type().executionOrder;
      if (oa != ob) return oa < ob;
      return a->sequence_ < b->sequence_;
    };
    std::sort(l.pending.begin(), l.pending.end(), before);
    l.scratch.clear();
    l.scratch.reserve(l.items.size() + l.pending.size());
    std::merge(l.items.begin(), l.items.end(), l.pending.begin(), l.pending.end(), std::back_inserter(l.scratch),
               before);
    l.items.swap(l.scratch);
    l.pending.clear();
  }
  l.dirty = false;
}

void World::runList(HookList& l, uint8_t bit, void (Component::*hook)()) {
  prepareList(l, bit);
  ++dispatchDepth_;
  // Hooks add components to pending, never to items, so newcomers wait for the next prepareList.
  // Each entry is still checked, as an earlier hook may have disabled or destroyed it.
  const size_t n = l.items.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = l.items[i];
    if (!c->live_ || c->destroyed_ || !c->started_) continue;
    (c->*hook)();
  }
  --dispatchDepth_;
}

// A start may enable components that need their own start, so the queue is drained in rounds.
// After 64 rounds the rest stays queued for the next flush, which keeps components that spawn one
// another without end from hanging the frame.
void World::flushStarts() {
  for (int round = 0; round < 64 && !startQueue_.empty(); ++round) {
    std::vector<Handle<Component>> queue;
    queue.swap(startQueue_);
    ++dispatchDepth_;
    for (auto& h : queue) {
      Component* c = h.get();
      if (!c) continue;
      c->startQueued_ = false;
      if (c->started_ || !c->live_) continue;  // a component disabled before its start waits for onEnable
      c->started_ = true;
      c->start();
    }
    --dispatchDepth_;
  }
}

// ---- objects: spawn, clone, destroy --------------------------------------------------------------

GameObject* World::buildTree(const TemplateDef& def, GameObject* parent, std::string& error, int depth, BuildLog& blog,
                             GameObject* tplRoot) {
  if (depth > 32) {
    error = "template nesting too deep (a template that contains itself?)";
    return nullptr;
  }
  // A child that names another template: the base is built first, with itself as root for its
  // object references (null tplRoot), then the placing entry's name and transform are written over
  // it. Position, scale and active come from that entry even where its JSON left them out, as the
  // def then holds defaults.
  if (!def.use.empty()) {
    const TemplateDef* base = templates_.find(def.use);
    if (!base) {
      error = "unknown template \"" + def.use + "\"";
      return nullptr;
    }
    GameObject* o = buildTree(*base, parent, error, depth + 1, blog, nullptr);
    if (!o) return nullptr;
    if (!def.name.empty()) o->name_ = def.name;
    o->transform_.localPosition_ = def.position;
    o->transform_.localRotation_ = def.rotation;
    o->transform_.localScale_ = def.scale;
    o->transform_.touch();
    o->activeSelf_ = def.active;
    // Recorded after the base was built, so overrides from inner templates come earlier in the
    // log: if an inner one sets a field to 4 and the outer one sets it to 8, the field ends at 8.
    if (!def.overrides.empty()) blog.overrides.emplace_back(o, &def.overrides);
    return o;
  }
  GameObject& o = createObject(def.name, parent, def.active);
  o.tag_ = def.tag;
  if (def.layer.is_number_integer()) {
    int l = def.layer.get<int>();
    if (l < 0 || l > 31) {
      error = "layer out of range";
      return nullptr;
    }
    o.layer_ = l;
  } else if (def.layer.is_string()) {
    int l = layerByName ? layerByName(def.layer.get<std::string>()) : -1;
    if (l < 0) {
      error = "unknown layer \"" + def.layer.get<std::string>() + "\"";
      return nullptr;
    }
    o.layer_ = l;
  }
  o.transform_.localPosition_ = def.position;
  o.transform_.localRotation_ = def.rotation;
  o.transform_.localScale_ = def.scale;
  o.transform_.touch();
  for (const ComponentDef& cd : def.components) {
    const ComponentType* t = ComponentRegistry::get().find(cd.type);
    if (!t) {
      error = "unknown component \"" + cd.type + "\"";
      return nullptr;
    }
    if (!o.addComponent(*t)) {
      error = "component \"" + cd.type + "\" cannot be created";
      return nullptr;
    }
  }
  GameObject* root = tplRoot ? tplRoot : &o;
  // Only noted here; the values are applied once the whole tree stands, so a field can refer to an
  // object that is built later. The log keeps pointers into def, which must outlive it.
  blog.fields.push_back({&o, root, &def});
  for (const TemplateDef& ch : def.children)
    if (!buildTree(ch, &o, error, depth + 1, blog, root)) return nullptr;
  return &o;
}

bool World::applyBuildLog(const BuildLog& blog, std::string& error) {
  for (size_t i = 0; i < blog.fields.size(); ++i) {
    const auto& f = blog.fields[i];
    GameObject* root = f.root;
    FieldContext ctx;
    ctx.resolveObject = [root](const Json& j) -> GameObject* {
      if (!j.is_string()) return nullptr;
      std::string path = j.get<std::string>();
      if (path.empty() || path == ".") return root;
      Transform* t = root->transform().find(path);
      return t ? &t->gameObject() : nullptr;
    };
    // Template components map one to one, in order, onto the object's first components.
    for (size_t k = 0; k < f.def->components.size(); ++k) {
      const ComponentDef& cd = f.def->components[k];
      Component& c = *f.object->components_[k];
      for (auto it = cd.fields.begin(); it != cd.fields.end(); ++it) {
        if (it.key() == "type" || it.key() == "enabled") continue;
        const FieldInfo* fi = c.type().findField(it.key());
        if (!fi) {
          error = "unknown field " + cd.type + "." + it.key();
          return false;
        }
        std::string e;
        if (!fi->fromJson(c, it.value(), ctx, e)) {
          error = cd.type + "." + it.key() + ": " + e;
          return false;
        }
      }
      if (auto en = cd.fields.find("enabled"); en != cd.fields.end()) {
        if (!en->is_boolean()) {
          error = cd.type + ".enabled: expected bool";
          return false;
        }
        c.enabled_ = en->get<bool>();
      }
    }
  }
  for (auto& [o, list] : blog.overrides) {
    FieldContext ctx;
    GameObject* root = o;
    ctx.resolveObject = [root](const Json& j) -> GameObject* {
      if (!j.is_string()) return nullptr;
      Transform* t = root->transform().find(j.get<std::string>());
      return t ? &t->gameObject() : nullptr;
    };
    for (const FieldOverride& ov : *list)
      if (!applyOverride(*o, ov, ctx, error)) return false;
  }
  return true;
}

// Finds the nearest component of the type, searching level by level from root: the root's own
// comes first, then the children in order, then grandchildren. The first match takes the override,
// so a second component of that type further on is left alone.
bool World::applyOverride(GameObject& root, const FieldOverride& ov, const FieldContext& ctx, std::string& error) {
  const ComponentType* t = ComponentRegistry::get().find(ov.component);
  if (!t) {
    error = "unknown component \"" + ov.component + "\"";
    return false;
  }
  std::vector<Component*> found;
  std::vector<GameObject*> stack{&root};
  Component* target = nullptr;
  while (!stack.empty() && !target) {
    GameObject* o = stack.front();
    stack.erase(stack.begin());
    if (Component* c = o->getComponent(*t)) target = c;
    for (Transform* ch : o->transform_.children_) stack.push_back(&ch->owner_);
  }
  if (!target) {
    error = "no " + ov.component + " component for " + ov.component + "." + ov.field;
    return false;
  }
  if (ov.field == "enabled") {
    if (!ov.value.is_boolean()) {
      error = ov.component + ".enabled: expected bool";
      return false;
    }
    target->setEnabled(ov.value.get<bool>());
    return true;
  }
  const FieldInfo* fi = target->type().findField(ov.field);
  if (!fi) {
    error = "unknown field " + ov.component + "." + ov.field;
    return false;
  }
  std::string e;
  if (!fi->fromJson(*target, ov.value, ctx, e)) {
    error = ov.component + "." + ov.field + ": " + e;
    return false;
  }
  return true;
}

// Builds, fills and places the object inside one batch, so its awake already sees final field
// values and position. Values apply in the order template fields, child overrides,
// params.overrides; the last one stands. If an outer batch is open, the returned object has not
// been awoken yet.
GameObject* World::instantiate(const TemplateDef& def, const SpawnParams& params, std::string* error) {
  std::string err;
  GameObject* root = nullptr;
  {
    ActivationBatch batch(*this);
    BuildLog blog;
    root = buildTree(def, params.parent, err, 0, blog, nullptr);
    bool ok = root && applyBuildLog(blog, err);
    if (ok && params.overrides) {
      FieldContext ctx = params.context ? *params.context : FieldContext{};
      for (const FieldOverride& ov : *params.overrides)
        if (!applyOverride(*root, ov, ctx, err)) {
          ok = false;
          break;
        }
    }
    if (!ok) {
      // Throw away whatever was built, without running any of its hooks.
      for (auto& f : blog.fields) f.object->diedInAwake_ = true;
      if (root)
        finishDestroy(*root, false);
      else
        for (auto& f : blog.fields)
          if (!f.object->gone_) finishDestroy(*f.object, false);
      root = nullptr;
    } else {
      if (params.position) {
        if (params.parent && params.worldPositionStays)
          root->transform_.setLocalPosition(*params.position);
        else
          root->transform_.setPosition(*params.position);
      }
      if (params.rotation) root->transform_.setRotation(*params.rotation);
      // Still inside the batch, so an inactive spawn gets no awake until it is first activated.
      if (params.inactive) root->activeSelf_ = false;
    }
  }
  if (!root) {
    std::string msg = "template \"" + def.name + (def.use.empty() ? "" : def.use) + "\": " + err;
    if (error)
      *error = msg;
    else
      log::error("{}", msg);
  }
  return root;
}

GameObject* World::instantiate(std::string_view name, const SpawnParams& params, std::string* error) {
  const TemplateDef* def = templates_.find(name);
  if (!def) {
    std::string msg = "unknown template \"" + std::string(name) + "\"";
    if (error)
      *error = msg;
    else
      log::error("{}", msg);
    return nullptr;
  }
  return instantiate(*def, params, error);
}

// Copies the tree's shape and records each pair in map, parents first; field values follow in
// clone, once every copy exists. Components with runtimeAdded_ set are left out.
GameObject* World::cloneTree(const GameObject& src, GameObject* parent,
                             std::vector<std::pair<const GameObject*, GameObject*>>& map) {
  GameObject& o = createObject(src.name_, parent, src.activeSelf_);
  o.tag_ = src.tag_;
  o.layer_ = src.layer_;
  o.transform_.localPosition_ = src.transform_.localPosition_;
  o.transform_.localRotation_ = src.transform_.localRotation_;
  o.transform_.localScale_ = src.transform_.localScale_;
  o.transform_.touch();
  map.emplace_back(&src, &o);
  for (auto& c : src.components_) {
    if (c->destroyed_ || c->runtimeAdded_) continue;
    Component* copy = o.addComponent(c->type());
    if (copy) copy->enabled_ = c->enabled_;
  }
  for (Transform* ch : src.transform_.children_)
    if (!ch->owner_.gone_) cloneTree(ch->owner_, &o, map);
  return &o;
}

GameObject* World::clone(const GameObject& src, const SpawnParams& params) {
  if (src.gone_) return nullptr;
  GameObject* root;
  {
    ActivationBatch batch(*this);
    std::vector<std::pair<const GameObject*, GameObject*>> map;
    root = cloneTree(src, params.parent, map);
    FieldContext ctx;
    ctx.remapObject = [&map](GameObject* s) -> GameObject* {
      for (auto& [a, b] : map)
        if (a == s) return b;
      return nullptr;
    };
    std::vector<const FieldInfo*> fields;
    for (auto& [s, d] : map) {
      size_t k = 0;
      for (auto& c : s->components_) {
        // The same filter as in cloneTree; k counts only copied components, so both sides stay
        // paired even when the source has a destroyed or runtime-added one in between.
        if (c->destroyed_ || c->runtimeAdded_) continue;
        if (k >= d->components_.size()) break;
        Component& dc = *d->components_[k++];
        fields.clear();
        c->type().allFields(fields);
        for (const FieldInfo* f : fields) f->copy(*c, dc, ctx);
      }
    }
    // cloneTree copied local values. Without a parent these would be read as world values, so the
    // source's world position is set: a source at local (2, 0) under an unrotated, unscaled parent
    // at (10, 0) is cloned to (12, 0). With a parent and no position the local one is kept.
    if (params.position)
      root->transform_.setPosition(*params.position);
    else if (!params.parent)
      root->transform_.setPosition(src.transform_.position());
    if (params.rotation) root->transform_.setRotation(*params.rotation);
    if (params.inactive) root->activeSelf_ = false;
  }
  return root;
}

// Queues the object for processDestroys. A delay is measured in scaled time, so it stands still at
// time scale 0, and it does not set destroyRequested_: a plain destroy can still come first, and
// the timed entry is then dropped with its dead handle.
void World::destroy(GameObject* o, double delay) {
  if (!o || o->gone_) return;
  if (delay > 0) {
    timedDestroys_.push_back({Handle<GameObject>(o), time_.time + delay});
    return;
  }
  if (o->destroyRequested_) return;
  o->destroyRequested_ = true;
  // An object destroying itself (or its root) during its own awake runs nothing else.
  for (GameObject* a : awakening_)
    if (a->transform_.isChildOf(o->transform_)) {
      std::vector<GameObject*> sub;
      collectActive(*o, sub, false);
      for (GameObject* s : sub) s->diedInAwake_ = true;
      o->diedInAwake_ = true;
      break;
    }
  destroyQueue_.push_back(Handle<GameObject>(o));
}

void World::destroy(Component* c) {
  if (!c || c->destroyed_) return;
  componentDestroyQueue_.push_back(Handle<Component>(c));
}

// Runs the hooks and releases handles now, but the memory stays until processDestroys, so loops
// holding raw pointers can still read gone_ and destroyed_.
void World::destroyImmediate(GameObject* o) {
  if (!o || o->gone_) return;
  o->destroyRequested_ = true;
  finishDestroy(*o, true);
}

void World::dontDestroyOnLoad(GameObject* o) {
  if (!o) return;
  GameObject* r = o->root();
  std::vector<GameObject*> stack{r};
  while (!stack.empty()) {
    GameObject* x = stack.back();
    stack.pop_back();
    x->scene_ = kPersistentScene;
    for (Transform* c : x->transform_.children_) stack.push_back(&c->owner_);
  }
}

// Ends a whole subtree. With notify, the onDisable pass is complete before the first onDestroy,
// and this call marks nothing gone until both passes are over, so a hook can still reach its
// parents and children. Without notify neither hook runs.
void World::finishDestroy(GameObject& root, bool notify) {
  if (root.gone_) return;
  std::vector<GameObject*> sub;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* x = stack.back();
    stack.pop_back();
    if (x->gone_) continue;
    sub.push_back(x);
    for (Transform* c : x->transform_.children_) stack.push_back(&c->owner_);
  }
  ++dispatchDepth_;
  if (notify) {
    for (GameObject* x : sub) {
      if (x->diedInAwake_) continue;
      for (size_t i = 0; i < x->components_.size(); ++i)
        if (x->components_[i]->live_) disableComponent(*x->components_[i]);
    }
    for (GameObject* x : sub) {
      if (x->diedInAwake_) continue;
      for (size_t i = 0; i < x->components_.size(); ++i) {
        Component& c = *x->components_[i];
        if (c.awoken_ && !c.destroyed_) c.onDestroy();
      }
    }
  }
  --dispatchDepth_;
  for (GameObject* x : sub) {
    // Must come before releaseSlot: the search compares handles with this object, and a released
    // handle gives null.
    stopSequencesOf(*x);
    x->gone_ = true;
    for (auto& c : x->components_) {
      c->destroyed_ = true;
      c->live_ = false;
      c->releaseSlot();
    }
    x->releaseSlot();
  }
  if (Transform* p = root.transform_.parent_) {
    std::erase(p->children_, &root.transform_);
    root.transform_.parent_ = nullptr;
    root.transform_.touch();
  }
  objectsDirty_ = true;
}

void World::processDestroys() {
  for (auto& td : timedDestroys_)
    if (td.target && time_.time >= td.due) {
      destroy(td.target.get());
      td.target = nullptr;
    }
  std::erase_if(timedDestroys_, [](const TimedDestroy& t) { return !t.target; });

  // onDestroy may ask for more destroys, so the queues are taken in rounds; after 16 the remainder
  // waits for the next call.
  for (int round = 0; round < 16 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++round) {
    std::vector<Handle<GameObject>> queue;
    queue.swap(destroyQueue_);
    for (auto& h : queue)
      if (GameObject* o = h.get()) finishDestroy(*o, true);
    std::vector<Handle<Component>> cqueue;
    cqueue.swap(componentDestroyQueue_);
    for (auto& h : cqueue) {
      Component* c = h.get();
      if (!c) continue;
      ++dispatchDepth_;
      if (c->live_) disableComponent(*c);
      if (c->awoken_) c->onDestroy();
      --dispatchDepth_;
      stopSequencesOf(*c);
      c->destroyed_ = true;
      c->releaseSlot();
      auto& list = c->owner_->components_;
      for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
          // Moved aside instead of freed, since the hook lists still hold raw pointers to it until
          // they are cleaned below. The version bump makes triggerHearing work out its cached
          // answer again.
          componentGraveyard_.push_back(std::move(*it));
          list.erase(it);
          ++c->owner_->componentsVersion_;
          break;
        }
    }
  }
  if (!objectsDirty_ && componentGraveyard_.empty()) return;
  // Lists hold raw pointers: drop the dead before their memory goes.
  for (HookList* l : {&updateList_, &lateList_, &fixedList_}) {
    std::erase_if(l->items, [](Component* c) { return c->destroyed_; });
    std::erase_if(l->pending, [](Component* c) { return c->destroyed_; });
  }
  if (objectsDirty_) {
    std::erase_if(objects_, [](GameObject* o) { return o->gone_; });
    for (auto& p : owned_)
      if (p->gone_) graveyard_.push_back(std::move(p));
    std::erase_if(owned_, [](const std::unique_ptr<GameObject>& p) { return !p; });
    objectsDirty_ = false;
  }
  graveyard_.clear();
  componentGraveyard_.clear();
}

// ---- queries -------------------------------------------------------------------------------------

GameObject* World::find(std::string_view name) const {
  for (GameObject* o : objects_)
    if (!o->gone_ && !o->building_ && o->name_ == name && o->activeInHierarchy()) return o;
  return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
  for (GameObject* o : objects_)
    if (!o->gone_ && !o->building_ && o->tag_ == tag && o->activeInHierarchy()) return o;
  return nullptr;
}

void World::findObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  for (GameObject* o : objects_)
    if (!o->gone_ && !o->building_ && o->tag_ == tag && o->activeInHierarchy()) out.push_back(o);
}

size_t World::objectCount() const {
  size_t n = 0;
  for (GameObject* o : objects_)
    if (!o->gone_) ++n;
  return n;
}

void World::sendApplicationFocus(bool focused) {
  std::vector<Handle<Component>> targets;
  for (GameObject* o : objects_)
    for (auto& c : o->components_)
      if (c->live_ && (c->type().hooks & kHookFocus)) targets.emplace_back(c.get());
  ++dispatchDepth_;
  for (auto& h : targets)
    if (Component* c = h.get(); c && c->live_) c->onApplicationFocus(focused);
  --dispatchDepth_;
}

Json World::traceFrame() const {
  Json j;
  j["frame"] = time_.frameCount;
  j["time"] = time_.time;
  j["timeScale"] = time_.timeScale;
  j["scene"] = activeScene_.name;
  for (auto& [k, f] : traceFields_) j[k] = f();
  return j;
}

// ---- the frame -----------------------------------------------------------------------------------

// One frame, always in this order:
//  1. input sampled (keys, mouse, touch, gamepad) into this frame's pressed/held/released state;
//  2. physics steps of the fixed step (0.02 s of scaled time), as many as are due: fixedUpdate,
//     the physics subsystem's step (Box2D step, trigger pass, trigger callbacks), fixed-step waits;
//  3. update in execution order;
//  4. timed sequences waiting for the next frame or for a time that has come, then delayed calls;
//     then subsystems catch up with what moved (colliders moved in update are where the late step's
//     rays look for them);
//  5. lateUpdate in execution order;
//  6. draw; sequences waiting for the end of the frame;
//  7. deferred destroys; the scene change, if one was asked for.
// Starts of newly live components run at the head of steps 2, 3 and 5, so a component's start
// always precedes its first per-frame hook. Objects spawned during a step join the lists at the
// next step; they never run in the step that spawned them.
void World::step(float realDt) {
  if (!(realDt >= 0)) realDt = 0;  // NaN or negative frame times from a broken clock
  ++time_.frameCount;
  time_.timeScale = timeScale_.value();
  time_.unscaledDeltaTime = realDt;
  time_.unscaledTime += realDt;
  // The cap comes before scaling. A 0.5 s hitch at scale 0.5 gives dt = 1/3 * 0.5, about 0.167,
  // while unscaledTime still moves on by the full 0.5.
  float dt = std::min(realDt, time_.maximumDeltaTime) * time_.timeScale;
  time_.deltaTime = dt;
  time_.time += dt;
  time_.timeSinceSceneLoad += dt;

  for (auto& s : subsystems_) s->frameBegin(*this);  // 1

  fixedAccumulator_ += dt;  // 2
  const double fdt = time_.fixedDeltaTime;
  // The remainder carries over: at 60 frames per second (dt about 0.0167) the first frame runs no
  // step, the second reaches 0.0333, runs one and keeps 0.0133. The small tolerance keeps rounding
  // from delaying a step that is due, and fdt > 0 avoids an endless loop.
  while (fdt > 0 && fixedAccumulator_ >= fdt - 1e-9) {
    fixedAccumulator_ -= fdt;
    time_.fixedTime += fdt;
    time_.inFixedStep = true;
    time_.deltaTime = static_cast<float>(fdt);
    flushStarts();
    runList(fixedList_, kHookFixedUpdate, &Component::fixedUpdate);
    for (auto& s : subsystems_) s->physicsStep(*this, static_cast<float>(fdt));
    runFixedWaits();
    time_.inFixedStep = false;
    time_.deltaTime = dt;
  }

  flushStarts();  // 3
  runList(updateList_, kHookUpdate, &Component::update);

  runSequences();  // 4
  runDelayedCalls();
  for (auto& s : subsystems_) s->afterUpdate(*this);

  flushStarts();  // 5
  runList(lateList_, kHookLateUpdate, &Component::lateUpdate);
  for (auto& s : subsystems_) s->afterLateUpdate(*this);

  for (auto& s : subsystems_) s->draw(*this);  // 6
  runEndOfFrame();

  processDestroys();  // 7
  processSceneChange();
  for (auto& s : subsystems_) s->frameEnd(*this);
}

// ---- sequences -----------------------------------------------------------------------------------

SequenceId World::startSequence(Component& owner, Sequence s) {
  if (!s.valid()) return 0;
  if (owner.destroyed_ || owner.owner_->gone_ || !owner.owner_->activeInHierarchy() || owner.owner_->building_) {
    log::error("startSequence: \"{}\" is inactive; the sequence was not started", owner.name());
    return 0;
  }
  uint32_t index;
  if (!freeRecords_.empty()) {
    index = freeRecords_.back();
    freeRecords_.pop_back();
  } else {
    index = static_cast<uint32_t>(records_.size());
    records_.push_back(std::make_unique<SequenceRecord>());
  }
  SequenceRecord& r = *records_[index];
  r = SequenceRecord{};
  r.world = this;
  r.index = index;
  if (++nextSequenceId_ == 0) ++nextSequenceId_;
  r.id = nextSequenceId_;
  r.owner = Handle<Component>(&owner);
  r.object = Handle<GameObject>(owner.owner_);
  r.root = s.release();
  r.root.promise().record = &r;
  r.leaf = r.root;
  SequenceId id = r.id;
  // Runs the body up to its first wait. It may already finish here, and the returned id then
  // matches no record.
  resumeRecord(index, id);
  return id;
}

// Continues the innermost waiting coroutine. index and id must both match, so a wait left over
// from a finished sequence does not wake the one that reused its record. The reference r survives
// sequences started from the body, because records_ holds pointers and growing it does not move
// the records.
void World::resumeRecord(uint32_t index, SequenceId id) {
  if (index >= records_.size()) return;
  SequenceRecord& r = *records_[index];
  if (r.id != id || r.running) return;
  if (r.stopped) {
    freeRecord(index);
    return;
  }
  r.running = true;
  r.waiting = false;
  ++dispatchDepth_;
  r.leaf.resume();
  --dispatchDepth_;
  r.running = false;
  // If the body came back neither done nor in one of the world's waits, the world has nothing that
  // would resume it, so it is freed as well. Destroying root also takes down the nested sequences
  // held in its frame.
  if (r.stopped || r.root.done() || !r.waiting) freeRecord(index);
}

void World::freeRecord(uint32_t index) {
  SequenceRecord& r = *records_[index];
  if (!r.id) return;
  // Cleared before the frame is destroyed, so a destructor in it that stops this sequence finds
  // nothing. The index is handed back last, so such a destructor cannot start a new sequence in
  // this record either.
  r.id = 0;
  if (r.root) r.root.destroy();
  r.root = {};
  r.leaf = {};
  r.owner = nullptr;
  r.object = nullptr;
  freeRecords_.push_back(index);
}

void World::stopRecord(SequenceRecord& r) {
  if (!r.id) return;
  if (r.running)
    r.stopped = true;  // destroyed when it next waits, by whoever resumed it
  else
    freeRecord(r.index);
}

void World::stopSequence(SequenceId id) {
  if (!id) return;
  for (auto& r : records_)
    if (r->id == id) {
      stopRecord(*r);
      return;
    }
}

void World::stopSequencesOf(const Component& c) {
  for (auto& r : records_)
    if (r->id && r->owner.get() == &c) stopRecord(*r);
}

void World::stopSequencesOf(const GameObject& o) {
  for (auto& r : records_)
    if (r->id && r->object.get() == &o) stopRecord(*r);
}

size_t World::runningSequenceCount() const {
  size_t n = 0;
  for (auto& r : records_)
    if (r->id) ++n;
  return n;
}

// Makes h the coroutine to resume; in a nested sequence that is the inner one, not root. waiting
// tells resumeRecord that the body is parked here. A stopped sequence is not queued, because
// resumeRecord frees it as soon as control returns.
void WaitAwaiter::await_suspend(std::coroutine_handle<Sequence::promise_type> h) noexcept {
  SequenceRecord* r = h.promise().record;
  if (!r) return;
  r->leaf = h;
  r->waiting = true;
  if (r->stopped) return;
  r->world->queueWait(r, *this);
}

void World::queueWait(SequenceRecord* rec, const WaitAwaiter& w) {
  Wait e{rec->index, rec->id, w.kind, 0, w.test, w.testState};
  switch (w.kind) {
    case WaitKind::Seconds:
      // Negative amounts count as 0. seconds(0) awaited in update is therefore due in the same
      // frame's sequence step.
      e.at = time_.time + std::max(0.0, w.amount);
      break;
    case WaitKind::RealSeconds:
      e.at = time_.unscaledTime + std::max(0.0, w.amount);
      break;
    case WaitKind::NextFrame:
      // Due only when frameCount is greater: a wait made in frame 10 stores 10, is passed over in
      // frame 10 and resumes in frame 11.
      e.at = static_cast<double>(time_.frameCount);
      break;
    case WaitKind::Until:
      break;
    // This kind and FixedStep have lists of their own, run after draw and after each physics step.
    // While such a list is being run, new waits go to its incoming one, so a loop around
    // endOfFrame() resumes once per frame.
    case WaitKind::EndOfFrame:
      (inEndOfFrame_ ? incomingEnd_ : endWaits_).push_back(e);
      return;
    case WaitKind::FixedStep:
      (inFixedWaits_ ? incomingFixed_ : fixedWaits_).push_back(e);
      return;
  }
  (inSequences_ ? incoming_ : waits_).push_back(e);
}

// Works on a swapped-out list: waits not yet due go back to waits_, and those made by resumed
// sequences gather in incoming_ until the pass ends. A loop around seconds(0) therefore runs once
// per pass instead of forever.
void World::runSequences() {
  inSequences_ = true;
  processing_.clear();
  processing_.swap(waits_);
  for (size_t i = 0; i < processing_.size(); ++i) {
    Wait w = processing_[i];
    // Checked before the test is called, since for until() testState points into the coroutine
    // frame and is only valid while the sequence lives.
    if (w.record >= records_.size() || records_[w.record]->id != w.id) continue;
    bool due = false;
    switch (w.kind) {
      case WaitKind::Seconds:
        due = time_.time >= w.at;
        break;
      case WaitKind::RealSeconds:
        due = time_.unscaledTime >= w.at;
        break;
      case WaitKind::NextFrame:
        due = static_cast<double>(time_.frameCount) > w.at;
        break;
      case WaitKind::Until:
        due = w.test ? w.test(w.testState) : true;
        break;
      default:
        due = true;
        break;
    }
    if (due)
      resumeRecord(w.record, w.id);
    else
      waits_.push_back(w);
  }
  processing_.clear();
  waits_.insert(waits_.end(), incoming_.begin(), incoming_.end());
  incoming_.clear();
  inSequences_ = false;
}

void World::runEndOfFrame() {
  inEndOfFrame_ = true;
  std::vector<Wait> now;
  now.swap(endWaits_);
  for (const Wait& w : now)
    if (w.record < records_.size() && records_[w.record]->id == w.id) resumeRecord(w.record, w.id);
  endWaits_.swap(incomingEnd_);
  incomingEnd_.clear();
  inEndOfFrame_ = false;
}

void World::runFixedWaits() {
  inFixedWaits_ = true;
  std::vector<Wait> now;
  now.swap(fixedWaits_);
  for (const Wait& w : now)
    if (w.record < records_.size() && records_[w.record]->id == w.id) resumeRecord(w.record, w.id);
  fixedWaits_.swap(incomingFixed_);
  incomingFixed_.clear();
  inFixedWaits_ = false;
}

// A rate of 0 or more repeats and a negative one fires once. The next due time counts from the
// last due time, not from now: due 1.0 with rate 0.1 at time 1.25 fires once and moves to 1.1, so
// a backlog is worked off one call per frame.
void World::runDelayedCalls() {
  inCalls_ = true;
  ++dispatchDepth_;
  for (size_t i = 0; i < calls_.size(); ++i) {
    DelayedCall& c = calls_[i];
    if (c.cancelled) continue;
    Component* owner = c.owner.get();
    if (!owner) {
      c.cancelled = true;
      continue;
    }
    if (time_.time < c.due) continue;
    if (c.rate >= 0)
      c.due += c.rate;
    else
      c.cancelled = true;
    auto fn = c.call;
    auto key = c.key;
    fn(owner, key);  // may append to callsIncoming_, never to calls_
  }
  --dispatchDepth_;
  std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled; });
  calls_.insert(calls_.end(), callsIncoming_.begin(), callsIncoming_.end());
  callsIncoming_.clear();
  inCalls_ = false;
}

// ---- scenes --------------------------------------------------------------------------------------

bool World::loadScene(std::string_view name) {
  const SceneDef* d = scenes_.byName(name);
  if (!d) {
    log::error("Scene \"{}\" couldn't be loaded because it is not in the scene list", name);
    return false;
  }
  pendingScene_ = d;
  return true;
}

bool World::loadScene(int buildIndex) {
  const SceneDef* d = scenes_.byIndex(buildIndex);
  if (!d) {
    log::error("Scene with build index {} couldn't be loaded because it is not in the scene list", buildIndex);
    return false;
  }
  pendingScene_ = d;
  return true;
}

// Switches at once instead of at the end of the frame. prepare runs before buildScene unloads
// anything, so when it fails the current scene keeps running.
bool World::loadSceneNow(std::string_view name, std::string* error) {
  const SceneDef* d = scenes_.byName(name);
  if (!d) {
    std::string msg = "Scene \"" + std::string(name) + "\" is not in the scene list";
    if (error) *error = msg;
    log::error("{}", msg);
    return false;
  }
  std::shared_ptr<void> prepared;
  if (d->prepare) {
    std::string e;
    prepared = d->prepare(e);
    if (!prepared) {
      if (error) *error = e;
      log::error("Scene \"{}\" failed to load: {}", d->name, e);
      return false;
    }
  }
  return buildScene(*d, prepared, error);
}

std::shared_ptr<AsyncSceneLoad> World::loadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncSceneLoad>();
  op->def = scenes_.byName(name);
  if (!op->def) {
    log::error("Scene \"{}\" couldn't be loaded because it is not in the scene list", name);
    op->failed_ = op->done_ = true;
    return op;
  }
  pendingAsync_ = op;
  return op;
}

std::shared_ptr<AsyncSceneLoad> World::loadSceneAsync(int buildIndex) {
  const SceneDef* d = scenes_.byIndex(buildIndex);
  if (!d) {
    log::error("Scene with build index {} couldn't be loaded because it is not in the scene list", buildIndex);
    auto op = std::make_shared<AsyncSceneLoad>();
    op->failed_ = op->done_ = true;
    return op;
  }
  return loadSceneAsync(d->name);
}

// Acts on at most one request per call. While an async load is pending a plain request waits, and
// it is dropped when the async scene is activated.
void World::processSceneChange() {
  if (pendingAsync_) {
    AsyncSceneLoad& op = *pendingAsync_;
    // Frame 1 prepares (parses files); progress then holds at 0.9 until activation is allowed.
    if (op.framesWaited == 0 && op.def->prepare) {
      std::string e;
      op.prepared = op.def->prepare(e);
      if (!op.prepared) {
        log::error("Scene \"{}\" failed to load: {}", op.def->name, e);
        op.failed_ = op.done_ = true;
        pendingAsync_ = nullptr;
        return;
      }
    }
    ++op.framesWaited;
    // 0.45 after the first frame, 0.9 from the second on, so the scene is activated in the second
    // frame at the earliest.
    op.progress_ = std::min(0.9f, 0.45f * static_cast<float>(op.framesWaited));
    if (op.framesWaited >= 2 && op.allowSceneActivation) {
      // Keeps op alive: buildScene runs hooks, and pendingAsync_ no longer holds it.
      auto keep = pendingAsync_;
      pendingAsync_ = nullptr;
      pendingScene_ = nullptr;
      bool ok = buildScene(*op.def, op.prepared, nullptr);
      op.progress_ = 1;
      op.done_ = true;
      op.failed_ = !ok;
    }
    return;
  }
  if (!pendingScene_) return;
  const SceneDef* d = pendingScene_;
  pendingScene_ = nullptr;
  std::shared_ptr<void> prepared;
  if (d->prepare) {
    std::string e;
    prepared = d->prepare(e);
    if (!prepared) {
      log::error("Scene \"{}\" failed to load: {}", d->name, e);
      return;
    }
  }
  buildScene(*d, prepared, nullptr);
}

void World::unloadScene() {
  if (activeScene_.valid()) sceneUnloading.invoke(activeScene_);
  for (auto& s : subsystems_) s->sceneUnloading(*this);
  // Collected first, since onDestroy hooks may add objects while the roots are being destroyed.
  // Listeners and subsystems were told before this, while the objects still existed.
  std::vector<GameObject*> roots;
  for (GameObject* o : objects_)
    if (!o->gone_ && !o->parent() && o->scene_ != kPersistentScene) roots.push_back(o);
  for (GameObject* o : roots) finishDestroy(*o, true);
  destroyQueue_.clear();
  processDestroys();
}

// Replaces the active scene: unloads the old one, drops its time, volume and sound requests, then
// runs def.build inside a batch, so that awakes wait until the whole scene is built. A
// std::exception from build is treated like a false return.
bool World::buildScene(const SceneDef& def, const std::shared_ptr<void>& prepared, std::string* error) {
  unloadScene();
  timeScale_.clearScene();
  volume_.clearScene();
  soundPause_.clearScene();
  time_.timeScale = timeScale_.value();
  time_.timeSinceSceneLoad = 0;
  activeScene_ = SceneInfo{nextSceneHandle_++, def.buildIndex, def.name, def.path};
  buildingScene_ = activeScene_.handle;
  std::string err;
  bool ok = false;
  {
    ActivationBatch batch(*this);
    try {
      ok = def.build && def.build(*this, prepared, err);
    } catch (const std::exception& e) {
      err = e.what();
      ok = false;
    }
    if (!ok) {
      // A scene that fails to build does not start: nothing of it runs.
      for (auto& h : batched_)
        if (GameObject* o = h.get()) o->diedInAwake_ = true;
    }
  }
  buildingScene_ = 0;
  if (!ok) {
    log::error("Scene \"{}\" failed to load: {}", def.name, err);
    if (error) *error = err;
    std::vector<GameObject*> roots;
    for (GameObject* o : objects_)
      if (!o->gone_ && !o->parent() && o->scene_ == activeScene_.handle) roots.push_back(o);
    for (GameObject* o : roots) finishDestroy(*o, false);
    processDestroys();
  }
  sceneLoaded.invoke(activeScene_);
  for (auto& s : subsystems_) s->sceneLoaded(*this);
  return ok;
}

}  // namespace fq
