/*
 * Builds small levels into a World and checks the objects, renderers, colliders, overrides and
 * error texts that result. Maps come from a fixture file or from inline JSON, go through the Tiled
 * loader, and are then validated against the templates registered in SetUp or built by a scene
 * that loadSceneNow runs. The spring component records what it saw in awake, so tests can read the
 * order of the build from it. A build that fails must leave the world without objects and hand its
 * error to the caller.
 */
#include "engine/scene/level_build.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/render/image_layer_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/tile_layer_renderer.h"
#include "engine/scene/level_validate.h"
#include "engine/scene/tiled_loader.h"
#include "scene/support/level_test_components.h"

namespace fq {
namespace {

using leveltest::LvBigSpring;
using leveltest::LvManager;
using leveltest::LvSpring;
using nlohmann::json;

const std::filesystem::path kFixtures = std::filesystem::path(FQ_TEST_DIR) / "scene" / "fixtures";

void expectVec(Vec2 v, Vec2 want) {
  EXPECT_NEAR(v.x, want.x, 1e-5f);
  EXPECT_NEAR(v.y, want.y, 1e-5f);
}

TemplateDef templateWith(const std::string& name, const std::string& component) {
  TemplateDef d;
  d.name = name;
  d.components.push_back({component, Json::object()});
  return d;
}

class LevelWorld : public testing::Test {
 protected:
  void SetUp() override {
    log::setEcho(false);
    // Ground is layer 8, Platform 9, Default 0, and another name gives -1. The misspelled "Grund"
    // in BuildFailuresDiscardTheWholeScene gets -1 here, which the build reports as unknown.
    world.layerByName = [](std::string_view n) {
      return n == "Ground" ? 8 : n == "Platform" ? 9 : n == "Default" ? 0 : -1;
    };
    world.templates().add(templateWith("Spring", "LvSpring"));
    world.templates().add(templateWith("BigSpring", "LvBigSpring"));
    world.templates().add(templateWith("Manager", "LvManager"));
    world.templates().add(templateWith("Hero", "LvMarker"));
    world.templates().add(templateWith("Bullet", "LvMarker"));
    TemplateDef holder;
    // Holder has no component of its own; its child Inner pulls in Spring. It shows that an
    // override naming LvSpring is accepted when just a child has that component.
    holder.name = "Holder";
    holder.children.push_back(TemplateDef{.name = "Inner", .use = "Spring"});
    world.templates().add(holder);
    TemplateDef caller = templateWith("Caller", "LvMarker");
    caller.components[0].fields = Json::parse(R"({"onTouch": [{"target": "", "method": "Bonce"}]})");
    world.templates().add(caller);
  }
  void TearDown() override { log::setEcho(true); }

  // A missing name is recorded as a failure that does not stop the test, and the Map object takes
  // its place. Call this after a level has loaded, when Map exists.
  GameObject& object(const char* name) {
    GameObject* o = world.find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? *o : *world.find("Map");
  }

  World world;
};

// ---- the fixture level, through the scene registry ------------------------------------------

TEST_F(LevelWorld, FixtureLevelBuildsEveryObjectBeforeAnyAwake) {
  // The hooks count their calls and keep sizes in these locals by reference, so the scene must be
  // loaded inside this body. Each returns true, which tells the builder to go on.
  int tileCalls = 0, shapeCalls = 0;
  std::vector<Vec2> placedSizes;
  LevelBuildHooks hooks;
  hooks.tileColliders = [&](GameObject& holder, const TileColliders& tc, std::string&) {
    ++tileCalls;
    EXPECT_EQ(holder.layer(), 8);
    EXPECT_EQ(holder.tag(), "Solid");
    EXPECT_EQ(tc.rects.size(), 1u);
    return true;
  };
  hooks.staticShape = [&](GameObject& holder, const StaticShape& s, std::string&) {
    ++shapeCalls;
    EXPECT_EQ(holder.layer(), 8);
    EXPECT_EQ(s.objectId, 4);
    return true;
  };
  hooks.placed = [&](GameObject&, const PlacedObject& p, std::string&) {
    placedSizes.push_back(p.size);
    return true;
  };
  world.scenes().add(levelScene("Test Level", kFixtures / "level_build.tmj", 3, hooks));
  std::string error;
  ASSERT_TRUE(world.loadSceneNow("Test Level", &error)) << error;
  EXPECT_EQ(world.activeScene().path, (kFixtures / "level_build.tmj").string());

  GameObject& spring = object("spring");
  GameObject& hero = object("hero");
  auto* s = spring.getComponent<LvSpring>();
  ASSERT_NE(s, nullptr);
  expectVec(spring.transform().position2(), {2.5f, 1.5f});
  EXPECT_FLOAT_EQ(s->pushHeight, 4.5f);
  EXPECT_EQ(s->count, 3);
  EXPECT_NEAR(s->tint.a, 128 / 255.0f, 1e-6f);
  EXPECT_EQ(s->tint.r, 1.0f);
  expectVec(s->offset, {1, 2});
  EXPECT_EQ(s->target.get(), &hero);  // a reference to an object later in the file
  // LvSpring.awake stores what it saw when it ran. Target and position were both in place by then,
  // though hero comes later in the file, so objects are created and overrides applied before the
  // spring wakes.
  EXPECT_EQ(s->awakeCalls, 1);
  EXPECT_TRUE(s->targetSetAtAwake);
  expectVec(s->positionAtAwake, {2.5f, 1.5f});

  auto* m = object("manager").getComponent<LvManager>();
  ASSERT_NE(m, nullptr);
  EXPECT_FLOAT_EQ(m->timeLimit, 90);
  EXPECT_EQ(m->hero.get(), &hero);

  GameObject& map = object("Map");
  auto* lm = map.getComponent<LevelMap>();
  ASSERT_TRUE(lm && lm->data);
  EXPECT_EQ(lm->data->tileLayers.size(), 3u);
  // Ground, Back, the ramp and the decoration tile; Hidden is not drawn.
  EXPECT_EQ(map.transform().childCount(), 4u);
  auto* tile = object("tile 3").getComponent<SpriteRenderer>();
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->sprite.sourceRect, (Rect{16, 0, 16, 16}));
  EXPECT_FLOAT_EQ(tile->sprite.pixelsPerUnit, 16);
  // -1000 is the base and the layer's place in the map is added: -1000 + 3 = -997.
  EXPECT_EQ(tile->orderInLayer(), -997);  // the object layer comes after three tile layers
  expectVec(object("tile 3").transform().position2(), {4.5f, 1.5f});

  GameObject& ground = object("Ground");
  std::vector<TileLayerRenderer*> renderers;
  ground.getComponents(renderers);
  ASSERT_EQ(renderers.size(), 1u);
  const TileLayerData& g = renderers[0]->layer();
  EXPECT_EQ(g.tilesetImage, (kFixtures / "tiles.png").lexically_normal().string());
  EXPECT_EQ(g.width, 8);
  EXPECT_EQ(g.firstId, 1u);
  expectVec(g.origin, {0, 4});
  expectVec(g.cellSize, {1, 1});
  // Cells are stored row by row from the top. With 8 per row, 24 is the first cell of row 3 and 31
  // its last; the flip flag stays in the stored id.
  EXPECT_EQ(g.ids[24], 1u);
  EXPECT_EQ(g.ids[31], kTileFlipH | 1u);
  EXPECT_EQ(renderers[0]->sortingLayer(), "Default");
  EXPECT_EQ(renderers[0]->orderInLayer(), -1000);

  renderers.clear();
  object("Back").getComponents(renderers);
  ASSERT_EQ(renderers.size(), 2u);  // one per tileset the layer uses
  // Each renderer has the layer's grid with cells of the other tileset set to 0. Cell 1 holds id
  // 4, from the tileset starting at 3, so it reads 0 in the first renderer and 4 in the second.
  EXPECT_EQ(renderers[0]->layer().ids[0], 1u);
  EXPECT_EQ(renderers[0]->layer().ids[1], 0u);
  EXPECT_EQ(renderers[1]->layer().firstId, 3u);
  EXPECT_EQ(renderers[1]->layer().ids[1], 4u);
  EXPECT_FLOAT_EQ(renderers[1]->layer().tint.a, 0.5f);
  EXPECT_EQ(renderers[1]->sortingLayer(), "Background");
  EXPECT_EQ(renderers[1]->orderInLayer(), 5);
  EXPECT_EQ(world.find("Hidden"), nullptr);
  EXPECT_EQ(tileCalls, 1);
  EXPECT_EQ(shapeCalls, 1);
  ASSERT_EQ(placedSizes.size(), 3u);  // manager, spring, hero; the decoration tile spawns nothing
  expectVec(placedSizes[1], {1, 1});
  // The map object, its 4 drawn children and the 3 placed objects: 1 + 4 + 3 = 8.
  EXPECT_EQ(world.objectCount(), 8u);
}

// ---- validation against templates and reflected fields ---------------------------------------

json validationMap() {
  // Objects with ids 1 and 2 sit at indexes 0 and 1 of the only layer, which is how tests patch
  // them. At 16 px per tile the map is 4 by 2 units.
  return json::parse(R"({
    "type": "map", "orientation": "orthogonal", "width": 4, "height": 2, "tilewidth": 16, "tileheight": 16,
    "tilesets": [ { "firstgid": 1, "name": "t", "tilewidth": 16, "tileheight": 16, "tilecount": 2 } ],
    "layers": [ { "id": 1, "name": "Objects", "type": "objectgroup", "objects": [
      { "id": 1, "type": "Spring", "x": 0, "y": 0, "width": 16, "height": 16 },
      { "id": 2, "type": "Hero", "point": true, "x": 0, "y": 0 } ] } ] })");
}

// Builds a property as Tiled writes it. The declared type is separate from the value, so a test
// can pair a field with a type that does not fit it.
json prop(const char* name, const char* type, json value) {
  return json{{"name", name}, {"type", type}, {"value", std::move(value)}};
}

// Goes through text and the real parser, so later checks see what a file would give. EXPECT is
// used because ASSERT needs a function that returns void.
LevelData loadInline(const json& map) {
  LevelLoadResult r = parseTiledLevel(map.dump(), "test.tmj", kFixtures);
  EXPECT_TRUE(r.ok()) << testing::PrintToString(r.errors);
  return r.level;
}

// Each case breaks one thing in a map the loader still accepts, and the validator must answer with
// exactly one error, so a mistake neither hides nor sets off others.
TEST_F(LevelWorld, ValidationNamesObjectFieldAndProblem) {
  struct Case {
    int object;  // index of the object that gets `patch`; -1 patches the map
    json patch;
    const char* error;
  };
  // merge_patch adds or replaces keys and swaps arrays whole. LvSpring does not register enabled
  // itself, so that case checks a field taken from the base component. For offset, "1, 2" is not
  // JSON at all while "[1]" is JSON with too few numbers, hence two messages. The untyped case
  // sets gid so that the loader keeps the object as a decoration tile.
  const Case cases[] = {
      {0, {{"type", "Sprnig"}}, "test.tmj: object 1: unknown template \"Sprnig\""},
      {0,
       {{"properties", {prop("LvSpring.pushHieght", "float", 1)}}},
       "test.tmj: object 1: unknown field LvSpring.pushHieght"},
      {0,
       {{"properties", {prop("LvSpring.pushHeight", "string", "high")}}},
       "test.tmj: object 1: LvSpring.pushHeight: expected float"},
      {0,
       {{"properties", {prop("LvSpring.pushHeight", "file", "up.png")}}},
       "test.tmj: object 1: LvSpring.pushHeight: expected float"},
      {0, {{"properties", {prop("LvSpring.count", "float", 1.5)}}}, "test.tmj: object 1: LvSpring.count: expected int"},
      {0,
       {{"properties", {prop("LvSpring.enabledAtStart", "int", 1)}}},
       "test.tmj: object 1: LvSpring.enabledAtStart: expected bool"},
      {0,
       {{"properties", {prop("LvSpring.enabled", "string", "yes")}}},
       "test.tmj: object 1: LvSpring.enabled: expected bool"},
      {0,
       {{"properties", {prop("LvSpring.target", "int", 2)}}},
       "test.tmj: object 1: LvSpring.target: expected object"},
      {0,
       {{"properties", {prop("LvSpring.label", "object", 2)}}},
       "test.tmj: object 1: LvSpring.label: expected string"},
      {0,
       {{"properties", {prop("LvSpring.tint", "string", "red")}}},
       "test.tmj: object 1: LvSpring.tint: expected colour"},
      {0,
       {{"properties", {prop("LvSpring.offset", "string", "1, 2")}}},
       "test.tmj: object 1: LvSpring.offset: expected Vec2 as JSON text"},
      {0,
       {{"properties", {prop("LvSpring.offset", "string", "[1]")}}},
       "test.tmj: object 1: LvSpring.offset: expected Vec2"},
      {0,
       {{"properties", {prop("LvSpring.prefab", "string", "Bulet")}}},
       "test.tmj: object 1: LvSpring.prefab: unknown template \"Bulet\""},
      {0, {{"properties", {prop("Nope.x", "int", 1)}}}, "test.tmj: object 1: unknown component \"Nope\" in Nope.x"},
      {1,
       {{"properties", {prop("LvSpring.count", "int", 1)}}},
       "test.tmj: object 2: template \"Hero\" has no LvSpring component (LvSpring.count)"},
      {1,
       {{"type", ""}, {"gid", 1}, {"properties", {prop("LvSpring.count", "int", 1)}}},
       "test.tmj: object 2: has Component.field properties but no type (template name)"},
      {-1,
       {{"properties", {prop("LvManager.timeLimt", "float", 1)}}},
       "test.tmj: map: unknown field LvManager.timeLimt"},
      {-1,
       {{"properties", {prop("LvManager.timeLimit", "bool", true)}}},
       "test.tmj: map: LvManager.timeLimit: expected float"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    json map = validationMap();
    if (c.object < 0)
      map.merge_patch(c.patch);
    else
      map["layers"][0]["objects"][c.object].merge_patch(c.patch);
    LevelData level = loadInline(map);
    std::vector<std::string> errors = validateLevel(level, world.templates());
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    EXPECT_EQ(errors[0], c.error);
  }
}

TEST_F(LevelWorld, ValidationAcceptsWhatTheFieldsCanLoad) {
  json map = validationMap();
  map["layers"][0]["objects"][0]["properties"] = {
      prop("LvSpring.pushHeight", "int", 3),  // int into float
      prop("LvSpring.count", "float", 4),     // a whole float into int
      prop("LvSpring.tint", "color", "#ff102030"),
      prop("LvSpring.offset", "string", "[1.5, -2]"),  // structured values as JSON text
      prop("LvSpring.sound", "file", "boing.wav"),
      prop("LvSpring.prefab", "string", "Bullet"),
      prop("LvSpring.enabled", "bool", false),
      prop("LvSpring.target", "object", 2)};
  map["layers"][0]["objects"].push_back(
      {{"id", 3}, {"type", "BigSpring"}, {"x", 0}, {"y", 0}, {"properties", {prop("LvSpring.count", "int", 2)}}});
  map["layers"][0]["objects"].push_back(
      {{"id", 4}, {"type", "Holder"}, {"x", 0}, {"y", 0}, {"properties", {prop("LvSpring.count", "int", 2)}}});
  // A name without a dot, such as music, is a plain property and is not matched against a
  // component.
  map["properties"] = {prop("LvManager.timeLimit", "int", 30), prop("music", "string", "any")};
  LevelData level = loadInline(map);
  EXPECT_EQ(validateLevel(level, world.templates()), std::vector<std::string>{});
}

// Image layers become renderers under the map in the tile layers' order scheme, so their place in
// the map decides whether they draw behind or in front; hidden and empty ones draw nothing.
TEST_F(LevelWorld, VisibleImageLayersDrawInMapOrder) {
  json map = validationMap();
  // 16 px is 1 unit across; the missing y counts as 0, the top edge, which is 2 units up. Hence
  // the parallaxOrigin of {1, 2} below.
  map["parallaxoriginx"] = 16;
  const json layers = json::parse(R"([
      { "id": 2, "name": "Sky", "type": "imagelayer", "image": "sky.png", "repeatx": true, "offsety": 8,
        "parallaxx": 0, "parallaxy": 0.5, "tintcolor": "#ff8000", "opacity": 0.5 },
      { "id": 3, "name": "Mist", "type": "imagelayer", "image": "mist.png", "visible": false },
      { "id": 4, "name": "Nothing", "type": "imagelayer", "image": "" },
      { "id": 5, "name": "Front", "type": "imagelayer", "image": "front.png", "repeaty": true } ])");
  // Sky goes in front of the Objects layer and the rest after it: Sky 0, Objects 1, Mist 2,
  // Nothing 3, Front 4.
  map["layers"].insert(map["layers"].begin(), layers[0]);
  for (size_t i = 1; i < layers.size(); ++i) map["layers"].push_back(layers[i]);
  auto level = std::make_shared<LevelData>(loadInline(map));
  SceneDef def;
  def.name = "Inline";
  def.build = [&](World& w, const std::shared_ptr<void>&, std::string& err) {
    std::vector<std::string> errors;
    bool ok = buildLevel(w, level, errors);
    if (!ok && !errors.empty()) err = errors[0];
    return ok;
  };
  world.scenes().add(def);
  std::string error;
  ASSERT_TRUE(world.loadSceneNow("Inline", &error)) << error;

  auto* sky = object("Sky").getComponent<ImageLayerRenderer>();
  auto* front = object("Front").getComponent<ImageLayerRenderer>();
  ASSERT_TRUE(sky && front);
  EXPECT_EQ(object("Sky").transform().parent(), &object("Map").transform());
  EXPECT_EQ(sky->sortingLayer(), "Default");
  EXPECT_EQ(sky->orderInLayer(), -1000);
  EXPECT_EQ(front->orderInLayer(), -1000 + 4);  // fifth in the map: hidden and empty layers keep their place
  EXPECT_EQ(world.find("Mist"), nullptr);
  EXPECT_EQ(world.find("Nothing"), nullptr);

  const ImageLayerData& d = sky->layer();
  EXPECT_EQ(d.image, (kFixtures / "sky.png").lexically_normal().string());
  EXPECT_FLOAT_EQ(d.pixelsPerUnit, 16);
  // The layer's offsety of 8 px moves the picture down from the top edge: (32 - 8) / 16 = 1.5.
  expectVec(d.topLeft, {0, 1.5f});
  expectVec(d.parallax, {0, 0.5f});
  expectVec(d.parallaxOrigin, {1, 2});
  EXPECT_TRUE(d.repeatX);
  EXPECT_FALSE(d.repeatY);
  EXPECT_NEAR(d.color.r, 1, 1e-6);
  EXPECT_NEAR(d.color.g, 128 / 255.0f, 1e-6);
  EXPECT_NEAR(d.color.b, 0, 1e-6);
  // #ff8000 has no alpha of its own, so 0.5 is the layer's opacity folded into the colour.
  EXPECT_NEAR(d.color.a, 0.5f, 1e-6);
  EXPECT_TRUE(front->layer().repeatY);
  EXPECT_EQ(front->layer().color, Color::white());
}

// ---- a level that validates but cannot stand does not start ----------------------------------

TEST_F(LevelWorld, BuildFailuresDiscardTheWholeScene) {
  struct Case {
    const char* name;
    json mapPatch;
    const char* physicsLayer;
    bool failShapeHook;
    const char* error;
  };
  const json polygon = {{"id", 3},
                        {"type", ""},
                        {"x", 0},
                        {"y", 0},
                        {"polygon", {{{"x", 0}, {"y", 0}}, {{"x", 16}, {"y", 0}}, {{"x", 0}, {"y", 16}}}},
                        {"properties", json::array()}};
  // The manager case sets LvManager.timeLimit while no placed object has an LvManager. The event
  // case swaps in a layer list holding a Caller, whose onTouch names a method LvMarker lacks.
  const Case cases[] = {
      {"unknown physics layer", json::object(), "Grund", false, "test.tmj: object 3: unknown physics layer \"Grund\""},
      {"setting without its manager",
       {{"properties", {prop("LvManager.timeLimit", "float", 5)}}},
       "Ground",
       false,
       "test.tmj: map: LvManager.timeLimit: no LvManager in the level"},
      {"collider hook refuses", json::object(), "Ground", true, "test.tmj: object 3: degenerate"},
      {"event naming a method its target lacks",
       {{"layers",
         {{{"id", 1},
           {"name", "Objects"},
           {"type", "objectgroup"},
           {"objects",
            {{{"id", 1}, {"type", "Spring"}, {"x", 0}, {"y", 0}, {"width", 16}, {"height", 16}},
             {{"id", 2}, {"type", "Caller"}, {"point", true}, {"x", 0}, {"y", 0}}}}}}}},
       "Ground",
       false,
       "test.tmj: event: \"Caller\": LvMarker.onTouch calls \"Caller\".Bonce, which has no such method"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json map = validationMap();
    // Patch first, then add the polygon: the event case replaces the whole layers array and would
    // drop a polygon added before.
    map.merge_patch(c.mapPatch);
    json poly = polygon;
    poly["properties"].push_back(prop("physicsLayer", "string", c.physicsLayer));
    map["layers"][0]["objects"].push_back(poly);
    auto level = std::make_shared<LevelData>(loadInline(map));
    LevelBuildHooks hooks;
    // The hook fills err whether or not it refuses; the return value decides. On refusal the
    // builder puts the file and object id in front of the text.
    hooks.staticShape = [&](GameObject&, const StaticShape&, std::string& err) {
      err = "degenerate";
      return !c.failShapeHook;
    };
    std::vector<std::string> errors;
    SceneDef def;
    def.name = "Inline";
    def.build = [&](World& w, const std::shared_ptr<void>&, std::string& err) {
      bool ok = buildLevel(w, level, errors, hooks);
      if (!ok && !errors.empty()) err = errors[0];
      return ok;
    };
    // Each pass registers the name Inline again, and the load must run this pass's builder, which
    // refers to this pass's locals.
    world.scenes().add(def);
    std::string error;
    EXPECT_FALSE(world.loadSceneNow("Inline", &error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(world.objectCount(), 0u);
    EXPECT_TRUE(log::contains(log::Level::Error, c.error));
  }
}

// ---- with the physics subsystem: colliders that queries find --------------------------------

TEST_F(LevelWorld, PhysicsHooksMakeGroundSlopesAndFittedZones) {
  // Physics goes into the world before the scene loads. The scene passes no hooks of its own, yet
  // colliders are expected from the level's tiles and shapes.
  PhysicsWorld::install(world);
  TemplateDef spring = templateWith("Spring", "LvSpring");
  spring.components.push_back({"BoxCollider2D", Json{{"isTrigger", true}, {"size", {3, 3}}}});
  // Takes the place of the Spring from SetUp under the same name; the collider check at the end
  // fails if the old one is used.
  world.templates().add(spring);
  world.scenes().add(levelScene("Physics Level", kFixtures / "level_build.tmj"));
  std::string error;
  ASSERT_TRUE(world.loadSceneNow("Physics Level", &error)) << error;
  auto& physics = *PhysicsWorld::of(world);
  physics.syncTransforms();
  // The mask takes in all layers, so the tag and layer of the hit object show that it is the
  // ground. The ray at x 1.5 passes beside the spring, whose box covers x 2 to 3.
  const LayerMask ground = LayerMask::all();

  RayHit flat = physics.raycast({1.5f, 3}, Vec2::down(), 10, ground);
  ASSERT_TRUE(flat.hit);
  EXPECT_NEAR(flat.point.y, 1, 1e-3f);  // the top of the bottom tile row
  ASSERT_NE(flat.object, nullptr);
  EXPECT_EQ(flat.object->tag(), "Solid");
  EXPECT_EQ(flat.object->layer(), 8);

  // The ramp rises 1 unit over 2, so at x 6.5 its height is 1 + 1.5 / 2 = 1.75.
  RayHit slope = physics.raycast({6.5f, 3}, Vec2::down(), 10, ground);
  ASSERT_TRUE(slope.hit);
  EXPECT_NEAR(slope.point.y, 1.75f, 1e-3f);  // halfway up the ramp from (5, 1) to (7, 2)

  auto* box = object("spring").getComponent<BoxCollider2D>();
  ASSERT_NE(box, nullptr);
  // The template's size {3, 3} gives way to the drawn one, 16 px / 16 = 1 unit a side.
  expectVec(box->size, {1, 1});  // fitted to the 16 x 16 px rectangle
}

TEST_F(LevelWorld, BrokenFileDoesNotStartTheScene) {
  world.scenes().add(levelScene("Missing", kFixtures / "no_such_level.tmj"));
  std::string error;
  EXPECT_FALSE(world.loadSceneNow("Missing", &error));
  EXPECT_THAT(error, testing::HasSubstr("no_such_level.tmj: cannot read"));
  EXPECT_EQ(world.objectCount(), 0u);
}

}  // namespace
}  // namespace fq
