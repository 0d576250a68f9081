/*
 * Feeds Tiled maps to loadTiledLevel and parseTiledLevel and checks the level data, warnings and
 * errors that come back. FixtureMap loads one map file anew for each test and reads different
 * parts of the result. The Placement tests merge JSON patches into baseMap, a small valid map, and
 * parse its text; the BrokenMaps tests mainly damage that same map and expect an error and no
 * level content. Tiled counts pixels with y down while the level uses units with y up, so expected
 * positions come from a flip about the map's height and a division by the pixels per unit.
 */
#include "engine/scene/tiled_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "engine/scene/tiled_decode.h"

namespace fq {
namespace {

using nlohmann::json;
using testing::HasSubstr;

const std::filesystem::path kFixtures = std::filesystem::path(FQ_TEST_DIR) / "scene" / "fixtures";

// FLOAT_EQ allows only a few units in the last place, which suits the halves and whole numbers
// compared here. expectNear is the looser check, needed for values that went through a rotation.
void expectRect(const Rect& r, Rect want) {
  EXPECT_FLOAT_EQ(r.x, want.x);
  EXPECT_FLOAT_EQ(r.y, want.y);
  EXPECT_FLOAT_EQ(r.w, want.w);
  EXPECT_FLOAT_EQ(r.h, want.h);
}

void expectNear(Vec2 v, Vec2 want, float eps = 1e-4f) {
  EXPECT_NEAR(v.x, want.x, eps);
  EXPECT_NEAR(v.y, want.y, eps);
}

// Rectangles sorted for order-free comparison.
std::vector<Rect> sorted(std::vector<Rect> v) {
  std::sort(v.begin(), v.end(), [](const Rect& a, const Rect& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  return v;
}

class QuietLog : public testing::Test {
 protected:
  void SetUp() override { log::setEcho(false); }
  void TearDown() override { log::setEcho(true); }
};

// ---- the fixture map ------------------------------------------------------------------------

class FixtureMap : public QuietLog {
 protected:
  // The base SetUp goes first so that loading is already quiet. A failed ASSERT in SetUp makes
  // gtest skip the test body, so the tests can use r.level without checking again.
  void SetUp() override {
    QuietLog::SetUp();
    r = loadTiledLevel(kFixtures / "level_fixture.tmj");
    ASSERT_TRUE(r.ok()) << testing::PrintToString(r.errors);
  }
  // Null when the layer gave no colliders, so callers assert on it first. The pointer goes into r
  // and lives as long as the fixture.
  const TileColliders* colliders(const std::string& layer) const {
    for (const TileColliders& c : r.level.colliders)
      if (c.layerName == layer) return &c;
    return nullptr;
  }
  const PlacedObject& object(int id) const {
    const PlacedObject* o = r.level.findObject(id);
    EXPECT_NE(o, nullptr) << id;
    // Static because the function returns a reference: after a missing id is recorded, the test
    // goes on with this empty object instead of a dangling one.
    static const PlacedObject none;
    return o ? *o : none;
  }
  LevelLoadResult r;
};

TEST_F(FixtureMap, MapSizeScaleAndTilesets) {
  const LevelData& l = r.level;
  EXPECT_EQ(l.fileName, "level_fixture.tmj");
  EXPECT_EQ(l.width, 10);
  EXPECT_EQ(l.height, 6);
  EXPECT_FLOAT_EQ(l.pixelsPerUnit, 16);  // the tile width, no property given
  expectRect(l.bounds, {0, 0, 10, 6});
  ASSERT_EQ(l.tilesets.size(), 2u);
  EXPECT_EQ(l.tilesets[0].name, "terrain");  // from the external .tsj
  EXPECT_EQ(l.tilesets[0].image, (kFixtures / "tiles.png").lexically_normal().string());
  EXPECT_EQ(l.tilesets[1].firstGid, 3u);
  // The second tileset starts at id 3 and holds ids 3 and 4, so 5 belongs to none.
  EXPECT_EQ(l.tilesetFor(4), &l.tilesets[1]);
  EXPECT_EQ(l.tilesetFor(5), nullptr);
}

TEST_F(FixtureMap, TileLayersKeepTilesFlipsAndDrawOrder) {
  ASSERT_EQ(r.level.tileLayers.size(), 3u);
  const TileLayer& ground = r.level.tileLayers[0];
  EXPECT_EQ(ground.name, "Ground");
  // at() takes column and row with row 0 at the top, so (0, 5) is the bottom-left cell of this 10
  // by 6 map. The gid comes back without its flip bits, which are read through flipH and flipV.
  EXPECT_EQ(ground.at(0, 5).gid, 1u);  // written with the horizontal flip bit
  EXPECT_TRUE(ground.at(0, 5).flipH());
  EXPECT_FALSE(ground.at(1, 5).flipH());
  EXPECT_EQ(ground.at(9, 3).gid, 3u);
  const TileLayer& platforms = r.level.tileLayers[1];
  EXPECT_EQ(platforms.at(4, 1).gid, 2u);  // base64 data
  const TileLayer& decor = r.level.tileLayers[2];
  EXPECT_EQ(decor.at(9, 0).gid, 4u);
  EXPECT_TRUE(decor.at(9, 0).flipV());
  EXPECT_FLOAT_EQ(decor.opacity, 0.5f);
  EXPECT_FALSE(decor.collides);
  EXPECT_EQ(ground.drawOrder, 0);
  EXPECT_EQ(decor.drawOrder, 2);
  // Row 5 of 6 is the lowest, so its y is 6 - 1 - 5 = 0; row 0 gives 6 - 1 - 0 = 5.
  expectRect(r.level.cellRect(ground, 0, 5), {0, 0, 1, 1});
  expectRect(r.level.cellRect(ground, 9, 0), {9, 5, 1, 1});
}

TEST_F(FixtureMap, CollidableLayersBecomeMergedTaggedRectangles) {
  ASSERT_EQ(r.level.colliders.size(), 2u);  // Decor has collides = false
  const TileColliders* ground = colliders("Ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->physicsLayer, "Ground");
  EXPECT_EQ(ground->tag, "");
  // The test does not depend on the order in which rectangles are made, so they are sorted before
  // comparing. The three cover 20 + 2 + 1 = 23 cells.
  std::vector<Rect> g = sorted(ground->rects);
  ASSERT_EQ(g.size(), 3u);
  expectRect(g[0], {0, 0, 10, 2});  // the two bottom rows
  expectRect(g[1], {0, 2, 1, 2});   // the wall at the left
  expectRect(g[2], {9, 2, 1, 1});   // the step at the right
  const TileColliders* platforms = colliders("Platforms");
  ASSERT_NE(platforms, nullptr);
  EXPECT_EQ(platforms->physicsLayer, "Platform");
  EXPECT_EQ(platforms->tag, "Through");
  ASSERT_EQ(platforms->rects.size(), 1u);
  expectRect(platforms->rects[0], {3, 4, 3, 1});
}

TEST_F(FixtureMap, ObjectsArePlacedInWorldUnits) {
  const PlacedObject& hero = object(1);
  EXPECT_EQ(hero.templateName, "Player");
  EXPECT_EQ(hero.name, "hero");
  EXPECT_EQ(hero.shape, PlacedObject::Shape::Point);
  expectNear(hero.position, {1.5f, 2.5f});
  expectNear(hero.size, {0, 0});

  const PlacedObject& checkpoint = object(2);
  // Position is the centre, not the corner Tiled stores: a 2 by 3 box centred at {3, 3.5} covers x
  // 2 to 4 and y 2 to 5.
  expectNear(checkpoint.position, {3, 3.5f});  // the rectangle's centre
  expectNear(checkpoint.size, {2, 3});
  EXPECT_EQ(checkpoint.layerName, "Objects");

  const PlacedObject& zone = object(3);  // rotated 90 degrees clockwise around its top-left
  // The corner at {5, 4} stays put. The centre lies {1, -0.5} from it before the turn and {-0.5,
  // -1} after, giving {4.5, 3}. Size stays that of the unturned box, and the angle changes sign
  // because world angles run counter-clockwise.
  expectNear(zone.position, {4.5f, 3});
  EXPECT_FLOAT_EQ(zone.rotation, -90);
  expectNear(zone.size, {2, 1});

  const PlacedObject& coin = object(4);  // a tile object stands on its bottom-left corner
  EXPECT_EQ(coin.shape, PlacedObject::Shape::Tile);
  EXPECT_EQ(coin.gid, 2u);
  expectNear(coin.position, {8.5f, 3.5f});

  const PlacedObject& sprite = object(8);  // untyped tile object: a decoration, kept for drawing
  EXPECT_EQ(sprite.templateName, "");
  EXPECT_EQ(sprite.gid, 4u);
  EXPECT_TRUE(sprite.flipH);
  expectNear(sprite.position, {0.5f, 0.5f});
}

TEST_F(FixtureMap, PropertiesAreTypedOverrides) {
  const PlacedObject& spring = object(7);
  ASSERT_EQ(spring.overrides.size(), 7u);
  std::map<std::string, PropertyValue> byField;
  // A property named Spring.pushHeight is split at the dot into component and field. Keyed by
  // field, the checks don't depend on the order of the overrides.
  for (const PropertyOverride& o : spring.overrides) {
    EXPECT_EQ(o.component, "Spring");
    byField[o.field] = o.value;
  }
  EXPECT_EQ(byField["pushHeight"].type, PropertyType::Float);
  EXPECT_DOUBLE_EQ(byField["pushHeight"].asFloat(), 3.5);
  EXPECT_EQ(byField["count"].type, PropertyType::Int);
  EXPECT_EQ(byField["count"].asInt(), 2);
  EXPECT_EQ(byField["enabledAtStart"].asBool(), false);
  EXPECT_EQ(byField["label"].asString(), "hi");
  EXPECT_EQ(byField["tint"].asColor(), (Color{0, 1, 0, 1}));  // #AARRGGBB
  EXPECT_EQ(byField["sound"].type, PropertyType::File);
  // File values are resolved against the folder of the map and then normalised, so the step up to
  // the parent folder is gone from the text.
  EXPECT_EQ(byField["sound"].asString(), (kFixtures / "../sounds/boing.wav").lexically_normal().string());
  EXPECT_EQ(byField["target"].asObject(), ObjectRef{2});
  // No dot in the name: the value stays a plain property and is not among the overrides.
  ASSERT_EQ(spring.properties.count("note"), 1u);
  EXPECT_EQ(spring.properties.at("note").asString(), "by the slope");

  ASSERT_EQ(r.level.settings.size(), 1u);
  EXPECT_EQ(r.level.settings[0].component, "LevelManager");
  EXPECT_EQ(r.level.settings[0].field, "timeLimit");
  EXPECT_DOUBLE_EQ(r.level.settings[0].value.asFloat(), 120);
  EXPECT_EQ(r.level.properties.at("music").asString(), "theme");
}

TEST_F(FixtureMap, PolygonsPolylinesAndUntypedBoxesBecomeStaticGeometry) {
  ASSERT_EQ(r.level.shapes.size(), 3u);
  const StaticShape& slope = r.level.shapes[0];
  EXPECT_EQ(slope.kind, StaticShape::Kind::Loop);
  EXPECT_EQ(slope.objectId, 5);
  EXPECT_EQ(slope.physicsLayer, "Ground");
  ASSERT_EQ(slope.points.size(), 3u);
  // Counter-clockwise in world space, starting wherever the authored order allows.
  std::vector<Vec2> want{{6, 2}, {8, 2}, {8, 3}}, got = slope.points;
  // The loop is turned until {6, 2} is first, then compared point by point, so the winding is
  // checked but not the start. find compares exactly, which works as these coordinates need no
  // rounding.
  auto start = std::find(got.begin(), got.end(), want[0]);
  ASSERT_NE(start, got.end());
  std::rotate(got.begin(), start, got.end());
  for (size_t i = 0; i < 3; ++i) expectNear(got[i], want[i]);

  const StaticShape& ledge = r.level.shapes[1];
  // A polyline stays open and keeps its drawn order, so its first and last points are checked at
  // fixed places without turning.
  EXPECT_EQ(ledge.kind, StaticShape::Kind::Chain);
  EXPECT_EQ(ledge.tag, "Through");
  ASSERT_EQ(ledge.points.size(), 3u);
  expectNear(ledge.points[0], {0, 5});
  expectNear(ledge.points[2], {2, 4.5f});

  // A box without a type becomes a loop of its four corners. Points 0 and 2 are opposite corners,
  // {9, 4} and {10, 6}, so the wall is 1 wide and 2 high.
  const StaticShape& wall = r.level.shapes[2];
  EXPECT_EQ(wall.objectId, 9);
  EXPECT_EQ(wall.kind, StaticShape::Kind::Loop);
  ASSERT_EQ(wall.points.size(), 4u);
  expectNear(wall.points[0], {9, 4});
  expectNear(wall.points[2], {10, 6});
  EXPECT_EQ(r.level.findObject(9), nullptr);  // geometry only, nothing to spawn
}

// ---- placement: rotation, tile origin, scale, offsets ---------------------------------------

// A 3x2 map of 16 px tiles: 32 px high, so world y = (32 - y) / 16.
json baseMap() {
  // Ground's rows are [1, 0, 2] over [0, 1, 1]: a lone cell at each end of the top row and a pair
  // at the bottom right, which merge into 3 collider rectangles. Patches address Ground as
  // layers[0] and Objects as layers[1], so their order matters.
  return json::parse(R"({
    "type": "map", "orientation": "orthogonal", "width": 3, "height": 2, "tilewidth": 16, "tileheight": 16,
    "infinite": false, "nextlayerid": 3, "nextobjectid": 2,
    "tilesets": [ { "firstgid": 1, "name": "t", "tilewidth": 16, "tileheight": 16, "tilecount": 4, "columns": 2,
                    "image": "tiles.png", "imagewidth": 32, "imageheight": 32 } ],
    "layers": [
      { "id": 1, "name": "Ground", "type": "tilelayer", "width": 3, "height": 2, "x": 0, "y": 0,
        "opacity": 1, "visible": true,
        "properties": [ { "name": "physicsLayer", "type": "string", "value": "Ground" } ],
        "data": [1, 0, 2, 0, 1, 1] },
      { "id": 2, "name": "Objects", "type": "objectgroup", "opacity": 1, "visible": true, "x": 0, "y": 0,
        "objects": [ { "id": 1, "type": "Spring", "x": 0, "y": 0, "width": 16, "height": 16,
                       "rotation": 0, "visible": true } ] } ] })");
}

LevelLoadResult parse(const json& map) { return parseTiledLevel(map.dump(), "test.tmj", kFixtures); }

using Placement = QuietLog;

TEST_F(Placement, ObjectsFollowTiledOriginsAndRotation) {
  struct Case {
    const char* name;
    const char* object;  // merged over the base object
    const char* map;     // merged over the base map
    const char* layer;   // merged over the object layer
    Vec2 position;
    float rotation;
    Vec2 size;
  };
  // A rectangle turns about its top-left corner, here {0, 2}. For clockwise 90 the centre lies {1,
  // -0.5} from it, which turns into {-0.5, -1} and gives {-0.5, 1}. A tile object turns about its
  // bottom-left corner, {0, 0} at y 32, so its centre {0.5, 0.5} turns into {0.5, -0.5}. With 32
  // pixels per unit the map is 1 unit high and the centre at pixel (16, 8) is {0.5, 0.75}; with 8
  // it is 4 high, giving {2, 3}.
  const Case cases[] = {
      {"rectangle", R"({"width": 32, "height": 16})", "{}", "{}", {1, 1.5f}, 0, {2, 1}},
      {"clockwise 90", R"({"width": 32, "height": 16, "rotation": 90})", "{}", "{}", {-0.5f, 1}, -90, {2, 1}},
      {"half turn", R"({"width": 32, "height": 16, "rotation": 180})", "{}", "{}", {-1, 2.5f}, -180, {2, 1}},
      {"counter-clockwise 90", R"({"width": 32, "height": 16, "rotation": -90})", "{}", "{}", {0.5f, 3}, 90, {2, 1}},
      {"clockwise 45",
       R"({"width": 32, "height": 16, "rotation": 45})",
       "{}",
       "{}",
       {0.353553f, 0.939340f},
       -45,
       {2, 1}},
      {"ellipse", R"({"width": 32, "height": 16, "ellipse": true})", "{}", "{}", {1, 1.5f}, 0, {2, 1}},
      {"point", R"({"point": true, "x": 8, "y": 8, "width": 0, "height": 0})", "{}", "{}", {0.5f, 1.5f}, 0, {0, 0}},
      {"tile", R"({"gid": 1, "y": 32})", "{}", "{}", {0.5f, 0.5f}, 0, {1, 1}},
      {"tile without size", R"({"gid": 1, "y": 32, "width": 0, "height": 0})", "{}", "{}", {0.5f, 0.5f}, 0, {1, 1}},
      {"tile clockwise 90", R"({"gid": 1, "y": 32, "rotation": 90})", "{}", "{}", {0.5f, -0.5f}, -90, {1, 1}},
      {"pixels per unit",
       R"({"width": 32, "height": 16})",
       R"({"properties": [{"name": "pixelsPerUnit", "type": "float", "value": 32}]})",
       "{}",
       {0.5f, 0.75f},
       0,
       {1, 0.5f}},
      {"integer pixels per unit",
       R"({"width": 32, "height": 16})",
       R"({"properties": [{"name": "pixelsPerUnit", "type": "int", "value": 8}]})",
       "{}",
       {2, 3},
       0,
       {4, 2}},
      {"layer offset",
       R"({"width": 32, "height": 16})",
       "{}",
       R"({"offsetx": 16, "offsety": -16})",
       {2, 2.5f},
       0,
       {2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json map = baseMap();
    // The map patch comes first; the layer and object patches then go to fixed places in the
    // result. Keys that a patch leaves out keep the base value, so the plain tile case keeps its
    // 16 by 16 size.
    map.merge_patch(json::parse(c.map));
    map["layers"][1].merge_patch(json::parse(c.layer));
    map["layers"][1]["objects"][0].merge_patch(json::parse(c.object));
    LevelLoadResult r = parse(map);
    ASSERT_TRUE(r.ok()) << testing::PrintToString(r.errors);
    ASSERT_EQ(r.level.objects.size(), 1u);
    const PlacedObject& o = r.level.objects[0];
    expectNear(o.position, c.position);
    EXPECT_NEAR(o.rotation, c.rotation, 1e-4f);
    expectNear(o.size, c.size);
  }
}

TEST_F(Placement, TileObjectsWithoutATypeTakeTheirTilesType) {
  json map = baseMap();
  // Ids in tiles are counted from 0 within the tileset, and firstgid is 1, so gid 2 is tile 1,
  // Coin. The name is read from either key, type or class.
  map["tilesets"][0]["tiles"] = json::parse(R"([{"id": 1, "type": "Coin"}, {"id": 2, "class": "Gem"}])");
  // 2147483651 is 2147483648 + 3: the horizontal flip bit on gid 3, which is tile 2, Gem. Gid 1 is
  // tile 0, which has no entry.
  map["layers"][1]["objects"] = json::parse(R"([
    {"id": 1, "type": "", "gid": 2, "x": 0, "y": 16},
    {"id": 2, "type": "", "gid": 2147483651, "x": 0, "y": 16},
    {"id": 3, "type": "Bomb", "gid": 2, "x": 0, "y": 16},
    {"id": 4, "type": "", "gid": 1, "x": 0, "y": 16}])");
  LevelLoadResult r = parse(map);
  ASSERT_TRUE(r.ok()) << testing::PrintToString(r.errors);
  ASSERT_EQ(r.level.objects.size(), 4u);
  EXPECT_EQ(r.level.objects[0].templateName, "Coin");
  EXPECT_EQ(r.level.objects[1].templateName, "Gem");   // flip bits do not hide the tile
  EXPECT_EQ(r.level.objects[2].templateName, "Bomb");  // the object's own type wins
  EXPECT_EQ(r.level.objects[3].templateName, "");      // a plain decoration tile
}

TEST_F(Placement, GroupOffsetsAndVisibilityCarryIntoTheirLayers) {
  json map = baseMap();
  json group = json::parse(R"({"id": 3, "name": "G", "type": "group", "offsetx": 16, "offsety": 16,
                               "opacity": 0.5, "visible": false, "layers": []})");
  group["layers"].push_back(map["layers"][0]);
  group["layers"][0]["opacity"] = 0.5;
  map["layers"][0] = group;
  LevelLoadResult r = parse(map);
  ASSERT_TRUE(r.ok()) << testing::PrintToString(r.errors);
  const TileLayer& l = r.level.tileLayers.at(0);
  // 0.5 * 0.5: opacity multiplies down the tree, and a hidden group hides a layer that is itself
  // marked visible.
  EXPECT_FLOAT_EQ(l.opacity, 0.25f);
  EXPECT_FALSE(l.visible);
  // 16 px right and 16 px down is {1, -1}, as world y points up. For a tile layer the offset is a
  // shift, not a place.
  expectNear(l.offset, {1, -1});
  // The hidden layer still makes colliders; visibility does not switch them off.
  ASSERT_EQ(r.level.colliders.size(), 1u);
  // Cells (0,0), (2,0) and the bottom row (1,1)-(2,1), shifted by one unit right and down.
  std::vector<Rect> g = sorted(r.level.colliders[0].rects);
  ASSERT_EQ(g.size(), 3u);
  expectRect(g[0], {2, -1, 2, 1});
  expectRect(g[1], {1, 0, 1, 1});
  expectRect(g[2], {3, 0, 1, 1});
}

// Image layers keep what drawing needs: the picture (resolved against the map), where its top-left
// corner is, repeats, parallax and tint; groups multiply parallax, tint and opacity as the editor
// shows them. The map's parallax origin is a pixel position like any other.
TEST_F(Placement, ImageLayersKeepRepeatParallaxAndTint) {
  json map = baseMap();
  // Pixel (32, 16) becomes {32 / 16, (32 - 16) / 16} = {2, 1}.
  map["parallaxoriginx"] = 32;
  map["parallaxoriginy"] = 16;
  map["layers"].insert(map["layers"].begin(), json::parse(R"({
      "id": 5, "name": "Sky", "type": "imagelayer", "image": "../fixtures/sky.png", "offsetx": 8, "offsety": -16,
      "repeatx": true, "parallaxx": 0, "parallaxy": 0.5, "tintcolor": "#ff8040" })"));
  map["layers"].push_back(json::parse(R"({
      "id": 6, "name": "Far", "type": "group", "parallaxx": 0.5, "parallaxy": 2, "offsetx": 16,
      "tintcolor": "#80ffffff", "opacity": 0.5,
      "layers": [ { "id": 7, "name": "Hills", "type": "imagelayer", "image": "hills.png", "repeaty": true,
                    "parallaxx": 0.5, "tintcolor": "#ff0000", "opacity": 0.5 },
                  { "id": 8, "name": "Plain", "type": "imagelayer", "image": "" } ] })"));
  LevelLoadResult r = parse(map);
  ASSERT_TRUE(r.ok()) << testing::PrintToString(r.errors);
  expectNear(r.level.parallaxOrigin, {2, 1});
  ASSERT_EQ(r.level.imageLayers.size(), 3u);

  const ImageLayer& sky = r.level.imageLayers[0];
  EXPECT_EQ(sky.image, (kFixtures / "sky.png").lexically_normal().string());
  // For an image layer the offset is the world place of the top-left corner: 8 / 16 = 0.5 and (32
  // + 16) / 16 = 3. A layer without an offset would be at {0, 2}.
  expectNear(sky.offset, {0.5f, 3});
  EXPECT_TRUE(sky.repeatX);
  EXPECT_FALSE(sky.repeatY);
  expectNear(sky.parallax, {0, 0.5f});
  // The map writes alpha first or leaves it out, while Color::hex takes it last, so the opaque ff
  // stands at the end.
  EXPECT_EQ(sky.tint, Color::hex(0xff8040ff));
  EXPECT_EQ(sky.drawOrder, 0);

  const ImageLayer& hills = r.level.imageLayers[1];
  expectNear(hills.offset, {1, 2});
  EXPECT_FALSE(hills.repeatX);
  EXPECT_TRUE(hills.repeatY);
  // 0.5 * 0.5 = 0.25 across; down, the layer's default of 1 times the group's 2.
  expectNear(hills.parallax, {0.25f, 2});
  EXPECT_NEAR(hills.tint.r, 1, 1e-6);
  EXPECT_NEAR(hills.tint.g, 0, 1e-6);
  // Alpha comes from the group's #80ffffff and red from the layer. Opacity is kept apart from the
  // tint here; the two become one colour when the level is built.
  EXPECT_NEAR(hills.tint.a, 128 / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(hills.opacity, 0.25f);
  // Sky 0, Ground 1, Objects 2, Hills 3: the group takes no number of its own.
  EXPECT_EQ(hills.drawOrder, 3);

  const ImageLayer& plain = r.level.imageLayers[2];
  // The loader keeps a layer without a picture, with what it inherits from its group; leaving it
  // undrawn is up to the build.
  EXPECT_TRUE(plain.image.empty());
  expectNear(plain.parallax, {0.5f, 2});
  EXPECT_FALSE(plain.repeatX || plain.repeatY);
  EXPECT_EQ(plain.tint, Color::hex(0xffffff80));
}

TEST_F(Placement, InfiniteMapsJoinTheirChunks) {
  json map = baseMap();
  map["infinite"] = true;
  // Two chunks of 2 by 1 cells sit at opposite corners of a 4 by 2 area starting at cell (-2, -1),
  // so half the area is in no chunk.
  map["layers"][0] = json::parse(R"({
    "id": 1, "name": "Ground", "type": "tilelayer", "startx": -2, "starty": -1, "width": 4, "height": 2,
    "opacity": 1, "visible": true, "encoding": "base64",
    "properties": [ { "name": "physicsLayer", "type": "string", "value": "Ground" } ],
    "chunks": [ { "x": -2, "y": -1, "width": 2, "height": 1, "data": "AQAAAAEAAAA=" },
                { "x": 0, "y": 0, "width": 2, "height": 1, "data": "AgAAAAIAAIA=" } ] })");
  LevelLoadResult r = parse(map);
  ASSERT_TRUE(r.ok()) << testing::PrintToString(r.errors);
  const TileLayer& l = r.level.tileLayers.at(0);
  EXPECT_EQ(l.originX, -2);
  EXPECT_EQ(l.originY, -1);
  EXPECT_EQ(l.width, 4);
  EXPECT_EQ(l.height, 2);
  // at() counts from the layer's origin: (0, 0) is map cell (-2, -1) and (3, 1) is map cell (1,
  // 0). Cells in no chunk, like (0, 1), read 0.
  EXPECT_EQ(l.at(0, 0).gid, 1u);
  EXPECT_EQ(l.at(0, 1).gid, 0u);
  EXPECT_EQ(l.at(3, 1).gid, 2u);
  EXPECT_TRUE(l.at(3, 1).flipH());
  std::vector<Rect> g = sorted(r.level.colliders.at(0).rects);
  ASSERT_EQ(g.size(), 2u);
  // World y is still measured from the map's height of 2: row 0 gives 2 - 1 - 0 = 1, and row -1
  // gives 2 - 1 + 1 = 2.
  expectRect(g[0], {0, 1, 2, 1});
  expectRect(g[1], {-2, 2, 2, 1});
  // Covers both the 3 by 2 map and the layer: x from -2 to 3, y from 0 to 3.
  expectRect(r.level.bounds, {-2, 0, 5, 3});
}

TEST_F(Placement, CompressedLayersLoadLikePlainOnes) {
  if (!tileCompressionSupported()) GTEST_SKIP() << "built without zlib";
  // Both texts hold the same six ids as baseMap's data, so three rectangles and gid 2 at (2, 0)
  // are expected, as for the plain form.
  for (auto [data, compression] :
       {std::pair{"eJxjZIAAJijNCMUAAFwABg==", "zlib"}, std::pair{"H4sIAAAAAAACA2NkgAAmKM0IxQCf7VLRGAAAAA==", "gzip"}}) {
    json map = baseMap();
    map["layers"][0]["encoding"] = "base64";
    map["layers"][0]["compression"] = compression;
    map["layers"][0]["data"] = data;
    LevelLoadResult r = parse(map);
    ASSERT_TRUE(r.ok()) << compression << ": " << testing::PrintToString(r.errors);
    EXPECT_EQ(r.level.colliders.at(0).rects.size(), 3u) << compression;
    EXPECT_EQ(r.level.tileLayers.at(0).at(2, 0).gid, 2u) << compression;
  }
}

// ---- broken maps ----------------------------------------------------------------------------

struct Broken {
  const char* name;
  // Whole map text, not JSON, because some cases are cut off or empty and could not be held as a
  // parsed value.
  std::string text;
  // Part of the first error. Some entries stop early, such as the one for a width of
  // 18446744073709551615, so the end of the message stays open.
  const char* error;
};

// In a merge patch null removes a key, which is how cases make "missing" errors, and an array
// replaces the old one whole.
std::string patchMap(const char* patch) {
  json m = baseMap();
  m.merge_patch(json::parse(patch));
  return m.dump();
}
std::string patchGround(const char* patch) {
  json m = baseMap();
  m["layers"][0].merge_patch(json::parse(patch));
  return m.dump();
}
std::string patchObject(const char* patch) {
  json m = baseMap();
  m["layers"][1]["objects"][0].merge_patch(json::parse(patch));
  return m.dump();
}
// Adds to the list rather than patching it, as a merge patch would replace the array and lose
// object 1.
std::string withSecondObject(const char* object) {
  json m = baseMap();
  m["layers"][1]["objects"].push_back(json::parse(object));
  return m.dump();
}
std::string withImageLayer(const char* layer) {
  json m = baseMap();
  // Starts from a complete layer, so the patched key is the only thing wrong.
  json l = json::parse(R"({"id": 9, "name": "Sky", "type": "imagelayer", "image": "sky.png"})");
  l.merge_patch(json::parse(layer));
  m["layers"].push_back(l);
  return m.dump();
}
std::string nestedGroups(int depth) {
  // Wraps from the inside out: each pass puts the list so far into one more group. The broken map
  // case asks for 40, more than the loader takes.
  std::string s = "[]";
  for (int i = 0; i < depth; ++i) s = R"([{"type": "group", "name": "g", "layers": )" + s + "}]";
  json m = baseMap();
  m["layers"] = json::parse(s);
  return m.dump();
}

using BrokenMaps = QuietLog;

TEST_F(BrokenMaps, GiveAnErrorNamingFileWhereAndProblem) {
  const std::string spring = R"("type": "Spring", "x": 0, "y": 0, "width": 16, "height": 16)";
  // 2147483653 is the flip bit plus 5, and the message must show 5. 65536 by 65536 is 2^32 cells,
  // which would wrap to 0 in 32 bits, yet the layer must count as too large. The far chunks hold
  // two tiles but span about a million cells. Tileset "a" holds ids 1 to 4, so a firstgid of 3
  // overlaps it. The polygon of repeated points has four entries but two distinct places, and the
  // flat one has three points on one line.
  const Broken cases[] = {
      {"truncated", R"({"type": "map", "orientation": )", "test.tmj: map: invalid JSON"},
      {"empty file", "", "test.tmj: map: invalid JSON"},
      {"not an object", "[1, 2]", "test.tmj: map: expected a JSON object"},
      {"isometric", patchMap(R"({"orientation": "isometric"})"),
       "test.tmj: map: orientation \"isometric\" is not supported (only orthogonal)"},
      {"missing width", patchMap(R"({"width": null})"), "test.tmj: map: missing \"width\""},
      {"width as text", patchMap(R"({"width": "3"})"), "test.tmj: map: \"width\": expected int"},
      {"fractional width", patchMap(R"({"width": 3.5})"), "test.tmj: map: \"width\": expected int"},
      {"huge width", patchMap(R"({"width": 100000})"), "test.tmj: map: \"width\": 100000 is out of range"},
      {"huge unsigned", patchMap(R"({"width": 18446744073709551615})"), "test.tmj: map: \"width\": "},
      {"negative tile size", patchMap(R"({"tileheight": -16})"), "test.tmj: map: \"tileheight\": -16 is out of range"},
      {"missing layers", patchMap(R"({"layers": null})"), "test.tmj: map: missing \"layers\""},
      {"layers not a list", patchMap(R"({"layers": {}})"), "test.tmj: map: \"layers\": expected array"},
      {"zero pixels per unit", patchMap(R"({"properties": [{"name": "pixelsPerUnit", "type": "int", "value": 0}]})"),
       "test.tmj: map: pixelsPerUnit: expected a positive number"},
      {"pixels per unit as text",
       patchMap(R"({"properties": [{"name": "pixelsPerUnit", "type": "string", "value": "16"}]})"),
       "test.tmj: map: pixelsPerUnit: expected a positive number"},
      {"xml tileset", patchMap(R"({"tilesets": [{"firstgid": 1, "source": "terrain.tsx"}]})"),
       "test.tmj: tileset \"terrain.tsx\": only JSON tilesets"},
      {"missing tileset file", patchMap(R"({"tilesets": [{"firstgid": 1, "source": "missing.tsj"}]})"),
       "test.tmj: tileset \"missing.tsj\": cannot read"},
      {"overlapping tilesets",
       patchMap(R"({"tilesets": [{"firstgid": 1, "name": "a", "tilewidth": 16, "tileheight": 16, "tilecount": 4},
                                 {"firstgid": 3, "name": "b", "tilewidth": 16, "tileheight": 16, "tilecount": 4}]})"),
       "test.tmj: tileset \"b\": firstgid 3 overlaps tileset \"a\""},
      {"tileset without tile count",
       patchMap(R"({"tilesets": [{"firstgid": 1, "name": "a", "tilewidth": 16, "tileheight": 16}]})"),
       "test.tmj: tileset \"a\": missing \"tilecount\""},
      {"short data", patchGround(R"({"data": [1, 0, 2, 0, 1]})"),
       "test.tmj: layer \"Ground\": data holds 5 tiles, expected 6"},
      {"id beyond tilesets", patchGround(R"({"data": [1, 99, 2, 0, 1, 1]})"),
       "test.tmj: layer \"Ground\": tile at (1, 0) has id 99, which no tileset holds"},
      {"flipped id beyond tilesets", patchGround(R"({"data": [1, 2147483653, 2, 0, 1, 1]})"),
       "test.tmj: layer \"Ground\": tile at (1, 0) has id 5, which no tileset holds"},
      {"negative id", patchGround(R"({"data": [-1, 0, 2, 0, 1, 1]})"),
       "test.tmj: layer \"Ground\": data: entry 0 is not a tile id"},
      {"huge layer", patchGround(R"({"width": 65536, "height": 65536})"),
       "test.tmj: layer \"Ground\": layer is too large"},
      {"negative layer size", patchGround(R"({"height": -2})"),
       "test.tmj: layer \"Ground\": \"height\": -2 is out of range"},
      {"bad base64", patchGround(R"({"encoding": "base64", "data": "AQAA*AAA"})"),
       "test.tmj: layer \"Ground\": invalid base64 character"},
      {"text data without encoding", patchGround(R"({"data": "AQAAAAAA"})"),
       "test.tmj: layer \"Ground\": data is text but the encoding is \"csv\""},
      {"zstd", patchGround(R"({"encoding": "base64", "compression": "zstd", "data": "AAAA"})"),
       "test.tmj: layer \"Ground\": unsupported compression \"zstd\""},
      {"unknown layer type", patchGround(R"({"type": "weird"})"),
       "test.tmj: layer \"Ground\": unknown layer type \"weird\""},
      {"physics layer as number",
       patchGround(R"({"properties": [{"name": "physicsLayer", "type": "int", "value": 3}]})"),
       "test.tmj: layer \"Ground\": physicsLayer: expected string"},
      {"collides as text", patchGround(R"({"properties": [{"name": "physicsLayer", "type": "string", "value": "Ground"},
                                      {"name": "collides", "type": "string", "value": "no"}]})"),
       "test.tmj: layer \"Ground\": collides: expected bool"},
      {"chunks far apart", patchGround(R"({"width": null, "height": null, "data": null,
                       "chunks": [{"x": -500000, "y": 0, "width": 1, "height": 1, "data": [1]},
                                  {"x": 500000, "y": 0, "width": 1, "height": 1, "data": [1]}]})"),
       "test.tmj: layer \"Ground\": chunks spread over too large an area"},
      {"chunk without data", patchGround(R"({"data": null, "chunks": [{"x": 0, "y": 0, "width": 1, "height": 1}]})"),
       "test.tmj: layer \"Ground\": chunk (0, 0): missing \"data\""},
      {"groups nested too deeply", nestedGroups(40), "test.tmj: map: layer groups nested too deeply"},
      {"repeat as text", withImageLayer(R"({"repeatx": "yes"})"),
       "test.tmj: layer \"Sky\": \"repeatx\": expected bool"},
      {"repeat as number", withImageLayer(R"({"repeaty": 1})"), "test.tmj: layer \"Sky\": \"repeaty\": expected bool"},
      {"parallax as text", withImageLayer(R"({"parallaxx": "0.5"})"),
       "test.tmj: layer \"Sky\": \"parallaxx\": expected number"},
      {"parallax out of range", withImageLayer(R"({"parallaxy": 1e9})"),
       "test.tmj: layer \"Sky\": \"parallaxy\": 1000000000.0 is out of range"},
      {"tint not a colour", withImageLayer(R"({"tintcolor": "#12345"})"),
       "test.tmj: layer \"Sky\": \"tintcolor\": invalid colour \"#12345\""},
      {"tint as number", withImageLayer(R"({"tintcolor": 16777215})"),
       "test.tmj: layer \"Sky\": \"tintcolor\": expected string"},
      {"image as number", withImageLayer(R"({"image": 3})"), "test.tmj: layer \"Sky\": \"image\": expected string"},
      {"group parallax as text",
       patchMap(R"({"layers": [{"id": 3, "name": "G", "type": "group", "parallaxx": "far", "layers": []}]})"),
       "test.tmj: layer \"G\": \"parallaxx\": expected number"},
      {"parallax origin as text", patchMap(R"({"parallaxoriginx": "left"})"),
       "test.tmj: map: \"parallaxoriginx\": expected number"},
      {"object without id", patchObject(R"({"id": null})"), "test.tmj: layer \"Objects\": missing \"id\""},
      {"duplicate object id", withSecondObject(R"({"id": 1, "type": "Coin", "x": 0, "y": 0})"),
       "test.tmj: object 1: another object has the same id"},
      {"x as text", patchObject(R"({"x": "zero"})"), "test.tmj: object 1: \"x\": expected number"},
      {"negative width", patchObject(R"({"width": -5})"), "test.tmj: object 1: \"width\": -5 is out of range"},
      {"huge position", patchObject(R"({"y": 1e300})"), "test.tmj: object 1: \"y\": 1e+300 is out of range"},
      {"reference to nothing",
       patchObject(R"({"properties": [{"name": "Gate.target", "type": "object", "value": 42}]})"),
       "test.tmj: object 1: Gate.target: no object with id 42"},
      {"map reference to nothing",
       patchMap(R"({"properties": [{"name": "LevelManager.hero", "type": "object", "value": 9}]})"),
       "test.tmj: map: LevelManager.hero: no object with id 9"},
      {"float given text",
       patchObject(R"({"properties": [{"name": "Spring.pushHeight", "type": "float", "value": "high"}]})"),
       "test.tmj: object 1: Spring.pushHeight: value does not match its type float"},
      {"int given fraction", patchObject(R"({"properties": [{"name": "Spring.count", "type": "int", "value": 1.5}]})"),
       "test.tmj: object 1: Spring.count: value does not match its type int"},
      {"bad colour", patchObject(R"({"properties": [{"name": "Spring.tint", "type": "color", "value": "#12"}]})"),
       "test.tmj: object 1: Spring.tint: value does not match its type color"},
      {"negative object reference",
       patchObject(R"({"properties": [{"name": "Gate.target", "type": "object", "value": -3}]})"),
       "test.tmj: object 1: Gate.target: value does not match its type object"},
      {"class property", patchObject(R"({"properties": [{"name": "Spring.shape", "type": "class", "value": {}}]})"),
       "test.tmj: object 1: Spring.shape: property type \"class\" is not supported"},
      {"property without value", patchObject(R"({"properties": [{"name": "Spring.count", "type": "int"}]})"),
       "test.tmj: object 1: Spring.count: missing \"value\""},
      {"dot at the start", patchObject(R"({"properties": [{"name": ".count", "type": "int", "value": 1}]})"),
       "test.tmj: object 1: property \".count\": expected Component.field"},
      {"properties not a list", patchObject(R"({"properties": {"a": 1}})"),
       "test.tmj: object 1: \"properties\": expected array"},
      {"polygon without physics layer",
       patchObject(R"({"type": "", "polygon": [{"x": 0, "y": 0}, {"x": 16, "y": 0}, {"x": 0, "y": 16}]})"),
       "test.tmj: object 1: polygon or polyline without a physicsLayer property"},
      {"polygon of two points", patchObject(R"({"type": "", "polygon": [{"x": 0, "y": 0}, {"x": 16, "y": 0}],
                       "properties": [{"name": "physicsLayer", "type": "string", "value": "Ground"}]})"),
       "test.tmj: object 1: polygon needs at least 3 distinct points"},
      {"polygon of repeated points",
       patchObject(R"({"type": "", "polygon": [{"x": 0, "y": 0}, {"x": 0, "y": 0}, {"x": 16, "y": 0}, {"x": 0, "y": 0}],
                       "properties": [{"name": "physicsLayer", "type": "string", "value": "Ground"}]})"),
       "test.tmj: object 1: polygon needs at least 3 distinct points"},
      {"flat polygon", patchObject(R"({"type": "", "polygon": [{"x": 0, "y": 0}, {"x": 16, "y": 0}, {"x": 32, "y": 0}],
                       "properties": [{"name": "physicsLayer", "type": "string", "value": "Ground"}]})"),
       "test.tmj: object 1: polygon has no area"},
      {"polyline point without y", patchObject(R"({"type": "", "polyline": [{"x": 0, "y": 0}, {"x": 16}],
                       "properties": [{"name": "physicsLayer", "type": "string", "value": "Ground"}]})"),
       "test.tmj: object 1: missing \"y\""},
      {"polygon naming a template",
       patchObject(R"({"polygon": [{"x": 0, "y": 0}, {"x": 16, "y": 0}, {"x": 0, "y": 16}]})"),
       "test.tmj: object 1: a polygon or polyline cannot place template \"Spring\""},
      {"tile object beyond tilesets", patchObject(R"({"gid": 99})"),
       "test.tmj: object 1: tile id 99, which no tileset holds"},
      {"tiled object template", patchObject(R"({"template": "spring.tx"})"),
       "test.tmj: object 1: Tiled object templates are not supported"},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.name);
    LevelLoadResult r = parseTiledLevel(c.text, "test.tmj", kFixtures);
    ASSERT_FALSE(r.ok());
    EXPECT_THAT(r.errors[0], HasSubstr(c.error));
    // One error empties the whole result, so a caller cannot start a level from the part that did
    // load.
    EXPECT_TRUE(r.level.objects.empty() && r.level.tileLayers.empty() && r.level.colliders.empty() &&
                r.level.imageLayers.empty());
    EXPECT_TRUE(log::contains(log::Level::Error, r.errors[0]));
  }
}

TEST_F(BrokenMaps, ManyErrorsAreCappedAndTheLevelNeverHalfLoads) {
  json m = baseMap();
  // Ids 2 to 201 avoid the duplicate id error, so the bad x is what is wrong with each object.
  for (int i = 0; i < 200; ++i)
    m["layers"][1]["objects"].push_back(json{{"id", 2 + i}, {"type", "Coin"}, {"x", "bad"}, {"y", 0}});
  LevelLoadResult r = parse(m);
  ASSERT_FALSE(r.ok());
  // The list stops after kMaxErrors entries plus one closing note that there were too many.
  EXPECT_EQ(r.errors.size(), kMaxErrors + 1);
  EXPECT_THAT(r.errors.back(), HasSubstr("too many errors"));
}

TEST_F(BrokenMaps, MissingFileNamesIt) {
  LevelLoadResult r = loadTiledLevel(kFixtures / "no_such_level.tmj");
  ASSERT_FALSE(r.ok());
  EXPECT_THAT(r.errors[0], HasSubstr("no_such_level.tmj: cannot read"));
}

TEST_F(BrokenMaps, UntypedShapesAreSkippedWithAWarning) {
  // The base rectangle without a type has no template, polygon or physicsLayer, so nothing can be
  // made from it. That is a warning and not an error: the load succeeds and the object is left
  // out.
  LevelLoadResult r = parse(json::parse(patchObject(R"({"type": ""})")));
  ASSERT_TRUE(r.ok());
  EXPECT_TRUE(r.level.objects.empty());
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_EQ(r.warnings[0], "test.tmj: object 1: has no type (template name); ignored");
}

// Every prefix and a few thousand single-byte corruptions of a real map: each ends in a level or
// an error list, never a crash (run under the sanitizer build for the memory side).
TEST_F(BrokenMaps, CorruptedFixtureNeverCrashes) {
  std::ifstream in(kFixtures / "level_fixture.tmj", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  // Catches a missing or empty fixture, which would leave nothing to cut and make the modulo below
  // divide by zero.
  ASSERT_GT(text.size(), 1000u);
  size_t failures = 0, runs = 0;
  auto check = [&](const std::string& t) {
    LevelLoadResult r = parseTiledLevel(t, "level_fixture.tmj", kFixtures);
    ++runs;
    if (!r.ok()) {
      ++failures;
      EXPECT_EQ(r.errors[0].rfind("level_fixture.tmj: ", 0), 0u) << r.errors[0];
    }
  };
  // Lengths 0, 5, 10 and so on, each shorter than the text, so the intact file is not among them.
  for (size_t n = 0; n < text.size(); n += 5) check(text.substr(0, n));
  // A fixed seed gives the same 3000 corruptions on each run, so a failure can be repeated.
  uint32_t seed = 12345;
  const char noise[] = "{}[]\":,-019e.\\ xtruefalsnul";
  for (int i = 0; i < 3000; ++i) {
    std::string t = text;
    // A linear congruential step; unsigned arithmetic wraps, as the method needs. The shift by 8
    // drops the low bits, which repeat in short cycles.
    seed = seed * 1664525u + 1013904223u;
    size_t pos = (seed >> 8) % t.size();
    seed = seed * 1664525u + 1013904223u;
    // Picks from JSON punctuation, digits and letters of its literals; minus 1 leaves out the
    // string's closing null. The pick may equal the old byte, so a run can also parse the map
    // unchanged.
    t[pos] = noise[(seed >> 8) % (sizeof(noise) - 1)];
    check(t);
  }
  EXPECT_GT(failures, runs / 4);  // the corruption really did break most maps
  // Drops the errors these runs logged, so that they do not stay around for later tests.
  log::clearRecent();
}

}  // namespace
}  // namespace fq
