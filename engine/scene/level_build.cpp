#include "engine/scene/level_build.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/level_validate.h"
#include "engine/scene/tiled_loader.h"

namespace fq {

FQ_REGISTER(LevelMap) {}

namespace {

class Builder {
 public:
  Builder(World& w, std::shared_ptr<const LevelData> l, std::vector<std::string>& errors, const LevelBuildHooks& h)
      : world_(w), level_(std::move(l)), errors_(errors), hooks_(h) {}

  bool run() {
    const LevelData& level = *level_;
    size_t before = errors_.size();
    for (std::string& e : validateLevel(level, world_.templates())) errors_.push_back(std::move(e));
    if (errors_.size() != before) return false;

    GameObject& map = world_.createObject("Map");
    map.addComponent<LevelMap>().data = level_;
    for (const TileColliders& tc : level.colliders) {
      GameObject* holder = geometryObject(map, tc.layerName, tc.physicsLayer, tc.tag, "layer \"" + tc.layerName + "\"");
      std::string err;
      if (holder && hooks_.tileColliders && !hooks_.tileColliders(*holder, tc, err))
        fail("layer \"" + tc.layerName + "\"", err);
    }
    for (const StaticShape& s : level.shapes) {
      const std::string where = "object " + std::to_string(s.objectId);
      GameObject* holder = geometryObject(map, "shape " + std::to_string(s.objectId), s.physicsLayer, s.tag, where);
      std::string err;
      if (holder && hooks_.staticShape && !hooks_.staticShape(*holder, s, err)) fail(where, err);
    }
    spawnObjects();
    if (errors_.size() == before) applyReferences();
    if (errors_.size() == before) applySettings();
    return errors_.size() == before;
  }

 private:
  World& world_;
  std::shared_ptr<const LevelData> level_;
  std::vector<std::string>& errors_;
  const LevelBuildHooks& hooks_;
  std::map<int, GameObject*> byId_;

  void fail(const std::string& where, const std::string& problem) {
    errors_.push_back(level_->fileName + ": " + where + ": " + problem);
  }

  GameObject* geometryObject(GameObject& map, std::string name, const std::string& physicsLayer,
                             const std::string& tag, const std::string& where) {
    int layer = world_.layerByName ? world_.layerByName(physicsLayer) : -1;
    if (layer < 0) {
      fail(where, "unknown physics layer \"" + physicsLayer + "\"");
      return nullptr;
    }
    GameObject& o = world_.createObject(std::move(name), &map);
    o.setLayer(layer);
    if (!tag.empty()) o.setTag(tag);
    return &o;
  }

  // Overrides that are plain values; object references wait for every object to exist.
  static bool isReference(const PropertyOverride& ov) { return ov.value.type == PropertyType::Object; }

  bool toOverride(const PropertyOverride& ov, FieldOverride& out, const std::string& where) {
    const ComponentType* type = ComponentRegistry::get().find(ov.component);
    const FieldInfo* fi = type ? type->findField(ov.field) : nullptr;
    std::string typeName = ov.field == "enabled" ? "bool" : fi ? fi->typeName : "";
    std::string err;
    out.component = ov.component;
    out.field = ov.field;
    if (!propertyToFieldJson(ov.value, typeName, out.value, err)) {
      fail(where, ov.component + "." + ov.field + ": " + err);
      return false;
    }
    return true;
  }

  void spawnObjects() {
    for (const PlacedObject& p : level_->objects) {
      if (p.templateName.empty()) continue;  // decoration tiles: drawn from LevelMap, never spawned
      const std::string where = "object " + std::to_string(p.id);
      const TemplateDef* def = world_.templates().find(p.templateName);
      std::vector<FieldOverride> overrides;
      bool ok = def != nullptr;
      for (const PropertyOverride& ov : p.overrides) {
        if (isReference(ov)) continue;
        FieldOverride fo;
        if (!toOverride(ov, fo, where)) ok = false;
        overrides.push_back(std::move(fo));
      }
      if (!ok) continue;
      SpawnParams params;
      params.position = Vec3{p.position, def->position.z};
      if (p.rotation != 0) params.rotation = def->rotation + p.rotation;
      params.overrides = &overrides;
      std::string err;
      GameObject* o = world_.instantiate(*def, params, &err);
      if (!o) {
        fail(where, err);
        continue;
      }
      if (!p.name.empty()) o->setName(p.name);
      byId_[p.id] = o;
      if (hooks_.placed && !hooks_.placed(*o, p, err)) fail(where, err);
    }
  }

  FieldContext referenceContext() const {
    FieldContext ctx;
    ctx.resolveObject = [this](const Json& j) -> GameObject* {
      if (!j.is_number_integer()) return nullptr;
      auto it = byId_.find(j.get<int>());
      return it == byId_.end() ? nullptr : it->second;
    };
    return ctx;
  }

  // A reference to an object that spawns nothing (a decoration tile, a polygon) reads as missing.
  void applyReferences() {
    FieldContext ctx = referenceContext();
    for (const PlacedObject& p : level_->objects) {
      auto self = byId_.find(p.id);
      if (self == byId_.end()) continue;
      const std::string where = "object " + std::to_string(p.id);
      for (const PropertyOverride& ov : p.overrides) {
        if (!isReference(ov)) continue;
        FieldOverride fo;
        if (!toOverride(ov, fo, where)) continue;
        std::string err;
        if (!world_.applyOverride(*self->second, fo, ctx, err)) fail(where, err);
      }
    }
  }

  // Settings go to the first object of the level's scene, in creation order, that has the component.
  void applySettings() {
    FieldContext ctx = referenceContext();
    for (const PropertyOverride& s : level_->settings) {
      FieldOverride fo;
      if (!toOverride(s, fo, "map")) continue;
      const ComponentType* type = ComponentRegistry::get().find(s.component);
      GameObject* target = nullptr;
      // Only this scene's objects: a persistent object from an earlier scene is not this level's manager.
      const int scene = world_.activeScene().handle;
      world_.forEachObject([&](GameObject& o) {
        if (!target && o.sceneHandle() == scene && o.getComponent(*type)) target = &o;
      });
      if (!target) {
        fail("map", s.component + "." + s.field + ": no " + s.component + " in the level");
        continue;
      }
      std::string err;
      if (!world_.applyOverride(*target, fo, ctx, err)) fail("map", err);
    }
  }
};

std::string summarise(const std::vector<std::string>& errors) {
  if (errors.empty()) return "level failed to build";
  std::string s = errors.front();
  if (errors.size() > 1) s += " (and " + std::to_string(errors.size() - 1) + " more errors)";
  return s;
}

}  // namespace

bool buildLevel(World& world, std::shared_ptr<const LevelData> level, std::vector<std::string>& errors,
                const LevelBuildHooks& hooks) {
  if (!level) {
    errors.push_back("no level data");
    return false;
  }
  size_t before = errors.size();
  bool ok = Builder(world, std::move(level), errors, hooks).run();
  for (size_t i = before; i < errors.size(); ++i) log::error("{}", errors[i]);
  return ok;
}

SceneDef levelScene(std::string name, std::filesystem::path file, int buildIndex, LevelBuildHooks hooks) {
  SceneDef def;
  def.buildIndex = buildIndex;
  def.name = std::move(name);
  def.path = file.string();
  def.prepare = [file](std::string& error) -> std::shared_ptr<void> {
    LevelLoadResult r = loadTiledLevel(file);
    if (!r.ok()) {
      error = summarise(r.errors);
      return nullptr;
    }
    return std::make_shared<LevelData>(std::move(r.level));
  };
  def.build = [hooks = std::move(hooks)](World& w, const std::shared_ptr<void>& prepared, std::string& error) {
    std::vector<std::string> errors;
    if (buildLevel(w, std::static_pointer_cast<const LevelData>(prepared), errors, hooks)) return true;
    error = summarise(errors);
    return false;
  };
  return def;
}

}  // namespace fq
