/*
 * Turns loaded level data into the live objects of a scene. Builder does the work in one run(): it
 * validates, creates the map object with its layers and colliders, spawns the placed objects, then
 * wires references, settings and events. The stages share an error list, whose growth holds back
 * the late stages, and a table from map ids to spawned objects. buildLevel() and levelScene() both
 * lead into it and differ in who logs the errors. LevelMap stays on the map object afterwards and
 * answers which object came from which placement.
 */
#include "engine/scene/level_build.h"

#include <algorithm>
#include <climits>
#include <map>

#include "engine/core/events.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/image_layer_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/tile_layer_renderer.h"
#include "engine/scene/level_validate.h"
#include "engine/scene/tiled_loader.h"

namespace fq {

FQ_REGISTER(LevelMap) {}

namespace {

// A map property as the field override it stands for, typed by the component's field.
bool toFieldOverride(const PropertyOverride& ov, FieldOverride& out, std::string& error) {
  // The wanted type comes from the component's registered field. `enabled` is taken as a bool
  // whatever the component, and an unknown component or field hands an empty type name to the
  // conversion.
  const ComponentType* type = ComponentRegistry::get().find(ov.component);
  const FieldInfo* fi = type ? type->findField(ov.field) : nullptr;
  std::string typeName = ov.field == "enabled" ? "bool" : fi ? fi->typeName : "";
  out.component = ov.component;
  out.field = ov.field;
  if (!propertyToFieldJson(ov.value, typeName, out.value, error)) {
    error = ov.component + "." + ov.field + ": " + error;
    return false;
  }
  return true;
}

// A layer at map position 3 draws at -997; only position 1000 would reach order 0.
constexpr int kTileLayerBaseOrder = -1000;

// Made for a single run(): `errors_` and `hooks_` are references, so the caller's list and hooks
// must outlive it.
class Builder {
 public:
  Builder(World& w, std::shared_ptr<const LevelData> l, std::vector<std::string>& errors, const LevelBuildHooks& h)
      : world_(w), level_(std::move(l)), errors_(errors), hooks_(h) {}

  // Success means `errors_` has not grown since entry, so messages the caller already had do not
  // count. Validation errors stop the build before the first object exists. After that, layers,
  // shapes and objects each get their turn even when an earlier one failed, so one run can report
  // several problems. The last three stages rely on everything having spawned, so each waits for a
  // run without errors so far.
  bool run() {
    const LevelData& level = *level_;
    size_t before = errors_.size();
    for (std::string& e : validateLevel(level, world_.templates())) errors_.push_back(std::move(e));
    if (errors_.size() != before) return false;

    GameObject& map = world_.createObject("Map");
    map_ = &map.addComponent<LevelMap>();
    map_->data = level_;
    for (const ImageLayer& layer : level.imageLayers) addImageRenderer(map, layer);
    // One object per tile layer, holding its renderers and, when it collides, its colliders.
    size_t collidable = 0;
    for (const TileLayer& layer : level.tileLayers) {
      GameObject* holder = addTileRenderers(map, layer);
      // `collidable` counts only the layers that collide, because `colliders` has entries for no
      // others. If A does not collide but B and C do, B takes entry 0 and C entry 1, so both lists
      // must keep the same order.
      if (!layer.collides || collidable >= level.colliders.size()) continue;
      const TileColliders& tc = level.colliders[collidable++];
      const std::string where = "layer \"" + tc.layerName + "\"";
      // Colliders share the object that holds the layer's renderers. A hidden layer has no such
      // object but may still collide, so one is then made for the geometry alone.
      holder = geometryObject(map, holder, tc.layerName, tc.physicsLayer, tc.tag, where);
      std::string err;
      if (holder && hooks_.tileColliders && !hooks_.tileColliders(*holder, tc, err)) fail(where, err);
    }
    for (const StaticShape& s : level.shapes) {
      const std::string where = "object " + std::to_string(s.objectId);
      GameObject* holder =
          geometryObject(map, nullptr, "shape " + std::to_string(s.objectId), s.physicsLayer, s.tag, where);
      std::string err;
      if (holder && hooks_.staticShape && !hooks_.staticShape(*holder, s, err)) fail(where, err);
    }
    spawnObjects(map);
    if (errors_.size() == before) applyReferences();
    if (errors_.size() == before) applySettings();
    if (errors_.size() == before) checkEvents();
    return errors_.size() == before;
  }

 private:
  World& world_;
  std::shared_ptr<const LevelData> level_;
  std::vector<std::string>& errors_;
  const LevelBuildHooks& hooks_;
  std::map<int, GameObject*> byId_;
  LevelMap* map_ = nullptr;

  void fail(const std::string& where, const std::string& problem) {
    errors_.push_back(level_->fileName + ": " + where + ": " + problem);
  }

  // The physics layer is looked up before anything is created, so an unknown name leaves no new
  // object behind. A world with no `layerByName` function counts as knowing no layers, which makes
  // any static geometry an error.
  GameObject* geometryObject(GameObject& map, GameObject* existing, std::string name, const std::string& physicsLayer,
                             const std::string& tag, const std::string& where) {
    int layer = world_.layerByName ? world_.layerByName(physicsLayer) : -1;
    if (layer < 0) {
      fail(where, "unknown physics layer \"" + physicsLayer + "\"");
      return nullptr;
    }
    GameObject& o = existing ? *existing : world_.createObject(std::move(name), &map);
    o.setLayer(layer);
    if (!tag.empty()) o.setTag(tag);
    return &o;
  }

  // One renderer per tileset the layer uses (a renderer draws from one tileset picture). Layers
  // draw behind default-ordered sprites, in map order, unless `sortingLayer` / `orderInLayer`
  // properties say otherwise. Hidden layers are editor helpers and are not drawn.
  GameObject* addTileRenderers(GameObject& map, const TileLayer& layer) {
    if (!layer.visible) return nullptr;
    const std::string where = "layer \"" + layer.name + "\"";
    std::string sortingLayer = "Default";
    int order = kTileLayerBaseOrder + layer.drawOrder;
    if (auto it = layer.properties.find("sortingLayer"); it != layer.properties.end()) {
      if (it->second.type != PropertyType::String) {
        fail(where, "sortingLayer: expected string");
        return nullptr;
      }
      sortingLayer = it->second.asString();
    }
    if (auto it = layer.properties.find("orderInLayer"); it != layer.properties.end()) {
      // asInt() is 64 bits wide, so the range is checked before the cast: 3000000000 is refused
      // rather than changed into another number.
      if (it->second.type != PropertyType::Int || it->second.asInt() < INT32_MIN || it->second.asInt() > INT32_MAX) {
        fail(where, "orderInLayer: expected int");
        return nullptr;
      }
      order = static_cast<int>(it->second.asInt());
    }
    const Rect topLeft = level_->cellRect(layer, 0, 0);
    GameObject* holder = nullptr;
    // Each tileset gets a grid of the layer's full size in which other tilesets' cells stay 0, so
    // indices still match the layer. With tilesets covering 1-100 and 101-200, the cells 5, 0, 103
    // become 5, 0, 0 for the first and 0, 0, 103 for the second.
    for (const Tileset& ts : level_->tilesets) {
      TileLayerData d;
      d.ids.assign(layer.tiles.size(), 0);
      bool used = false;
      for (size_t i = 0; i < layer.tiles.size(); ++i) {
        // `flags` holds the top four id bits moved down by 28, and shifting them back restores
        // them: a horizontal flip is 8, which turns tile 5 into 0x80000005.
        const Tile& t = layer.tiles[i];
        if (t.gid == 0 || !ts.containsGid(t.gid)) continue;
        // Keep the three flip bits the renderer reads; the hexagonal bit means nothing here.
        d.ids[i] = t.gid | (static_cast<uint32_t>(t.flags) << 28 & (kTileFlipH | kTileFlipV | kTileFlipD));
        used = true;
      }
      if (!used) continue;
      if (ts.image.empty()) {
        warn(where, "tileset \"" + ts.name + "\" has no single image; its tiles are not drawn");
        continue;
      }
      d.tilesetImage = ts.image;
      d.tileWidth = ts.tileWidth;
      d.tileHeight = ts.tileHeight;
      d.columns = std::max(1, ts.columns);
      d.margin = ts.margin;
      d.spacing = ts.spacing;
      d.firstId = ts.firstGid;
      d.width = layer.width;
      d.height = layer.height;
      // World y points up, so the cell's top edge is y + h.
      d.origin = {topLeft.x, topLeft.y + topLeft.h};
      d.cellSize = topLeft.size();
      d.tint = {1, 1, 1, layer.opacity};
      // Created only when a tileset has something to draw. A layer without drawable tiles returns
      // null, and run() then treats it like a hidden one.
      if (!holder) holder = &world_.createObject(layer.name, &map);
      auto& r = holder->addComponent<TileLayerRenderer>();
      r.setSortingLayer(sortingLayer);
      r.setOrderInLayer(order);
      r.setLayer(std::move(d));
    }
    return holder;
  }

  // Image layers share the tile layers' order scheme, so a sky before the tiles in the map draws
  // behind them and one after draws in front. Hidden or empty layers are not drawn.
  void addImageRenderer(GameObject& map, const ImageLayer& layer) {
    if (!layer.visible || layer.image.empty()) return;
    ImageLayerData d;
    d.image = layer.image;
    d.pixelsPerUnit = level_->pixelsPerUnit;
    d.topLeft = layer.offset;
    d.parallax = layer.parallax;
    d.parallaxOrigin = level_->parallaxOrigin;
    d.repeatX = layer.repeatX;
    d.repeatY = layer.repeatY;
    d.color = {layer.tint.r, layer.tint.g, layer.tint.b, layer.tint.a * layer.opacity};
    auto& r = world_.createObject(layer.name, &map).addComponent<ImageLayerRenderer>();
    r.setSortingLayer("Default");
    r.setOrderInLayer(kTileLayerBaseOrder + layer.drawOrder);
    r.setLayer(std::move(d));
  }

  // Goes to the log and leaves `errors_` alone, so unlike fail() it does not make the build fail.
  void warn(const std::string& where, const std::string& problem) {
    log::warning("{}: {}: {}", level_->fileName, where, problem);
  }

  // Overrides that are plain values; object references wait for every object to exist.
  static bool isReference(const PropertyOverride& ov) { return ov.value.type == PropertyType::Object; }

  bool toOverride(const PropertyOverride& ov, FieldOverride& out, const std::string& where) {
    std::string err;
    if (!toFieldOverride(ov, out, err)) {
      fail(where, err);
      return false;
    }
    return true;
  }

  // An untyped tile object is a picture placed freely: a sprite cut from its tileset, scaled to
  // the object's size, in its object layer's place among the tile layers.
  void addDecoration(GameObject& map, const PlacedObject& p) {
    // Every object without a template arrives here; one whose `gid` belongs to no tileset is
    // passed over without a message.
    const Tileset* ts = level_->tilesetFor(p.gid);
    if (!ts || !p.visible || p.size.x <= 0 || p.size.y <= 0) return;
    const uint32_t local = p.gid - ts->firstGid;
    SpriteDesc desc;
    desc.pixelsPerUnit = level_->pixelsPerUnit;
    Vec2 tilePx{static_cast<float>(ts->tileWidth), static_cast<float>(ts->tileHeight)};
    if (auto it = ts->tileImages.find(local); it != ts->tileImages.end()) {
      desc.path = it->second;
      tilePx = {0, 0};  // the whole picture; its size is known once it is loaded
    } else if (!ts->image.empty()) {
      const uint32_t columns = static_cast<uint32_t>(std::max(1, ts->columns));
      desc.path = ts->image;
      // With margin 1, spacing 2, 16-pixel tiles and 4 columns, local tile 6 is column 2, row 1,
      // so its corner is x = 1 + 2 * 18 = 37, y = 1 + 18 = 19.
      desc.sourceRect = {static_cast<float>(ts->margin + (local % columns) * (ts->tileWidth + ts->spacing)),
                         static_cast<float>(ts->margin + (local / columns) * (ts->tileHeight + ts->spacing)), tilePx.x,
                         tilePx.y};
    } else {
      return warn("object " + std::to_string(p.id), "tileset \"" + ts->name + "\" has no image for this tile");
    }
    GameObject& o = world_.createObject(p.name.empty() ? "tile " + std::to_string(p.id) : p.name, &map);
    o.transform().setPosition(p.position);
    o.transform().setRotation(p.rotation);
    // The scale is the object's size in pixels over the tile's: 3 units at 16 pixels per unit are
    // 48 pixels, which is 1.5 for a 32-pixel tile.
    if (tilePx.x > 0 && tilePx.y > 0)
      o.transform().setLocalScale(
          Vec2{p.size.x * level_->pixelsPerUnit / tilePx.x, p.size.y * level_->pixelsPerUnit / tilePx.y});
    auto& r = o.addComponent<SpriteRenderer>();
    r.setSprite(desc);
    r.flipX = p.flipH;
    r.flipY = p.flipV;
    r.setOrderInLayer(kTileLayerBaseOrder + p.drawOrder);
  }

  void spawnObjects(GameObject& map) {
    for (const PlacedObject& p : level_->objects) {
      if (p.templateName.empty()) {
        addDecoration(map, p);
        continue;
      }
      const std::string where = "object " + std::to_string(p.id);
      const TemplateDef* def = world_.templates().find(p.templateName);
      std::vector<FieldOverride> overrides;
      bool ok = def != nullptr;
      for (const PropertyOverride& ov : p.overrides) {
        if (isReference(ov)) continue;
        FieldOverride fo;
        // The loop goes on after a bad override, so each one adds its own message before the
        // object is given up.
        if (!toOverride(ov, fo, where)) ok = false;
        overrides.push_back(std::move(fo));
      }
      if (!ok) continue;
      SpawnParams params;
      // Map positions have no depth, so z comes from the template. A map rotation adds to the
      // template's: 90 and 45 give 135.
      params.position = Vec3{p.position, def->position.z};
      if (p.rotation != 0) params.rotation = def->rotation + p.rotation;
      // Only a pointer to the local list is passed, so the list must live until instantiate()
      // returns.
      params.overrides = &overrides;
      std::string err;
      GameObject* o = world_.instantiate(*def, params, &err);
      if (!o) {
        fail(where, err);
        continue;
      }
      if (!p.name.empty()) o->setName(p.name);
      // `byId_` serves lookups during this build and goes away with the Builder; `spawned` stays
      // with LevelMap. The `placed` hook runs after both are filled, but before references are
      // applied and before later objects in the file exist.
      byId_[p.id] = o;
      map_->spawned.emplace_back(p.id, o);
      if (hooks_.placed && !hooks_.placed(*o, p, err)) fail(where, err);
    }
  }

  // The lambda captures `this`, so the context must not be kept longer than the Builder. A value
  // that is not an integer, or an id missing from `byId_`, resolves to null.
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

  // A button or trigger wired to a method its target lacks would do nothing when the player
  // needs it; the level refuses to load instead, naming the call.
  void checkEvents() {
    // Checked after references and settings, so events are seen with the values those stages gave
    // them. The walk covers the whole world, hence the test for the active scene.
    std::vector<std::string> problems;
    const int scene = world_.activeScene().handle;
    world_.forEachObject([&](GameObject& o) {
      if (o.sceneHandle() == scene) findEventsWithoutMethod(o, problems);
    });
    for (const std::string& p : problems) fail("event", p);
  }

  // Settings go to the first object of the level's scene, in creation order, that has the component.
  void applySettings() {
    // Settings can be object references too, so they need the same context as placed objects. They
    // come after the objects' own overrides, so where both name the same field of one object, the
    // setting is written last.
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

// Every error, one per line: the scene loader logs this once, so nothing else logs them.
std::string summarise(const std::vector<std::string>& errors) {
  if (errors.empty()) return "level failed to build";
  std::string s;
  for (const std::string& e : errors) s += (s.empty() ? "" : "\n") + e;
  return s;
}

}  // namespace

// Finds `o` by address in `spawned`, then looks its map id up in the level data. The build does
// not list decorations or geometry objects there, so they give null.
const PlacedObject* LevelMap::placedAs(const GameObject& o) const {
  if (!data) return nullptr;
  for (const auto& [id, spawnedObject] : spawned)
    if (spawnedObject.get() == &o) return data->findObject(id);
  return nullptr;
}

// `out` is appended to, not cleared; on failure it still holds the settings converted before the
// bad one.
bool LevelMap::settingsOf(const GameObject& o, std::vector<FieldOverride>& out, std::string& error) const {
  const PlacedObject* p = placedAs(o);
  if (!p) return true;
  for (const PropertyOverride& ov : p->overrides) {
    FieldOverride fo;
    if (!toFieldOverride(ov, fo, error)) return false;
    out.push_back(std::move(fo));
  }
  return true;
}

FieldContext LevelMap::context() const {
  FieldContext ctx;
  // Captures `this`, so the context is usable only while this component lives. `spawned` is
  // searched at each call, not copied when the context is made.
  ctx.resolveObject = [this](const Json& j) -> GameObject* {
    if (!j.is_number_integer()) return nullptr;
    for (const auto& [id, spawnedObject] : spawned)
      if (id == j.get<int>()) return spawnedObject.get();
    return nullptr;
  };
  return ctx;
}

bool buildLevel(World& world, std::shared_ptr<const LevelData> level, std::vector<std::string>& errors,
                const LevelBuildHooks& hooks) {
  if (!level) {
    errors.push_back("no level data");
    return false;
  }
  size_t before = errors.size();
  bool ok = Builder(world, std::move(level), errors, hooks).run();
  // Starts at `before`, so messages the caller brought along are not logged here.
  for (size_t i = before; i < errors.size(); ++i) log::error("{}", errors[i]);
  return ok;
}

SceneDef levelScene(std::string name, std::filesystem::path file, int buildIndex, LevelBuildHooks hooks) {
  SceneDef def;
  def.buildIndex = buildIndex;
  def.name = std::move(name);
  def.path = file.string();
  // Reads the file without touching the World, as this runs in the asynchronous prepare phase. The
  // result travels as a shared_ptr<void>, so its type must stay the LevelData that the build step
  // casts back to.
  def.prepare = [file](std::string& error) -> std::shared_ptr<void> {
    LevelLoadResult r = loadTiledLevel(file, /*logErrors=*/false);
    if (!r.ok()) {
      error = summarise(r.errors);
      return nullptr;
    }
    return std::make_shared<LevelData>(std::move(r.level));
  };
  def.build = [hooks = std::move(hooks)](World& w, const std::shared_ptr<void>& prepared, std::string& error) {
    std::vector<std::string> errors;
    auto level = std::static_pointer_cast<const LevelData>(prepared);
    // A null level skips the Builder with `errors` empty, and summarise() then supplies its
    // general message.
    if (level && Builder(w, std::move(level), errors, hooks).run()) return true;
    error = summarise(errors);
    return false;
  };
  return def;
}

}  // namespace fq
