// What a map may make the game read and allocate: its tile layers together stay within a budget
// checked before any grid is allocated, and a map inside the content folder names no file outside it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/temp_folder.h"
#include "engine/core/log.h"
#include "engine/scene/tiled_loader.h"

namespace fq {
namespace {

using nlohmann::json;

// A map of `layers` tile layers of w x h, their data run-length compressible (CSV zeros are not
// expanded until the size check has passed), plus an external tileset named `tileset`.
json mapOf(int w, int h, int layers, const std::string& tileset = "") {
  json m = {{"type", "map"},
            {"orientation", "orthogonal"},
            {"width", w},
            {"height", h},
            {"tilewidth", 16},
            {"tileheight", 16},
            {"infinite", false},
            {"layers", json::array()},
            {"tilesets", json::array()},
            {"nextlayerid", layers + 1},
            {"nextobjectid", 1}};
  for (int i = 0; i < layers; ++i)
    m["layers"].push_back({{"type", "tilelayer"},
                           {"id", i + 1},
                           {"name", "L" + std::to_string(i)},
                           {"width", w},
                           {"height", h},
                           {"x", 0},
                           {"y", 0},
                           {"opacity", 1},
                           {"visible", true},
                           {"encoding", "base64"},
                           {"data", ""}});
  if (!tileset.empty()) m["tilesets"].push_back({{"firstgid", 1}, {"source", tileset}});
  return m;
}

bool hasError(const LevelLoadResult& r, const std::string& part) {
  for (const std::string& e : r.errors)
    if (e.find(part) != std::string::npos) return true;
  return false;
}

TEST(LevelBounds, TheTileLayersOfAMapTogetherStayWithinTheBudget) {
  log::setEcho(false);
  struct Case {
    const char* name;
    int w, h, layers;
    bool refused;
  };
  const Case cases[] = {
      {"the widest map the side limit allows", kMaxMapSide, 256, 1, true},
      {"many layers each within the layer limit", 2048, 1024, 3, true},
      {"just within", 2048, 1024, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelLoadResult r = parseTiledLevel(mapOf(c.w, c.h, c.layers).dump(), "big.tmj", ".");
    EXPECT_EQ(hasError(r, "more than the"), c.refused) << testing::PrintToString(r.errors);
  }
  log::setEcho(true);
}

TEST(LevelBounds, AMapInsideTheContentFolderNamesNoFileOutsideIt) {
  log::setEcho(false);
  test::TempFolder content, outside;
  std::filesystem::create_directories(content / "levels");
  test::spill(content / "tiles.tsj", R"({"name": "t", "tilewidth": 16, "tileheight": 16, "tilecount": 1,
                                         "columns": 1, "image": "tiles.png", "imagewidth": 16, "imageheight": 16})");
  test::spill(outside / "tiles.tsj", test::slurp(content / "tiles.tsj"));
  struct Case {
    std::string tileset;
    bool inContent;  // the map lies in the content folder
    bool refused;
  };
  const Case cases[] = {
      {"../tiles.tsj", true, false},
      {"../../" + outside.path().filename().string() + "/tiles.tsj", true, true},
      {(outside / "tiles.tsj").string(), true, true},
      {"../../../../../../../../etc/passwd", true, true},
      {(outside / "tiles.tsj").string(), false, false},  // a designer's map from elsewhere
  };
  setLevelContentRoot(content.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tileset + (c.inContent ? " (in content)" : " (from elsewhere)"));
    const std::filesystem::path folder = c.inContent ? content / "levels" : outside.path();
    test::spill(folder / "m.tmj", mapOf(2, 2, 1, c.tileset).dump());
    LevelLoadResult r = loadTiledLevel(folder / "m.tmj");
    EXPECT_EQ(hasError(r, "outside the content folder"), c.refused) << testing::PrintToString(r.errors);
  }
  setLevelContentRoot({});
  log::setEcho(true);
}

}  // namespace
}  // namespace fq
