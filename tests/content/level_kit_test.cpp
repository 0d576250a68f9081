// The level skeleton: Level 1 with its seven managers replaced by one LevelKit object (its star
// marks set on the kit) loads, takes the kit's settings and plays to the finish on Level 1's
// own replay, as the level with separate managers does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "content/support/content_walk.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/scene/runner.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"

namespace fq {
namespace {

const std::set<std::string> kManagers = {"GameManager",   "LevelManager", "SoundManager",  "ControllerInput",
                                         "TouchControls", "MenuManager",  "TimerBeforeAds"};

// Level 1 as a designer would lay it with the kit, in a folder that sees the game's tilesets and
// pictures where the map looks for them.
std::filesystem::path levelWithKit(const std::filesystem::path& folder) {
  std::ifstream in(contenttest::contentDir() / "levels" / "level_01.tmj");
  Json map = Json::parse(in);
  int managers = 0;
  for (Json& layer : map["layers"]) {
    if (layer["type"] != "objectgroup") continue;
    Json kept = Json::array();
    for (Json& o : layer["objects"]) {
      const std::string type = o.value("type", o.value("class", ""));
      if (kManagers.count(type)) {
        ++managers;
        continue;
      }
      kept.push_back(o);
    }
    if (layer["name"] == "Actors") {
      const int id = map["nextobjectid"].get<int>();
      map["nextobjectid"] = id + 1;
      kept.push_back({{"id", id},
                      {"name", "LevelKit"},
                      {"type", "LevelKit"},
                      {"x", 16},
                      {"y", 16},
                      {"width", 0},
                      {"height", 0},
                      {"point", true},
                      {"rotation", 0},
                      {"visible", true},
                      {"properties",
                       {{{"name", "LevelManager.point2Stars"}, {"type", "int"}, {"value", 900}},
                        {{"name", "LevelManager.point3Stars"}, {"type", "int"}, {"value", 1950}}}}});
    }
    layer["objects"] = kept;
  }
  EXPECT_EQ(managers, static_cast<int>(kManagers.size())) << "Level 1 no longer places the managers it did";
  std::filesystem::create_directories(folder / "levels");
  for (const char* shared : {"tilesets", "sprites"})
    std::filesystem::create_directory_symlink(contenttest::contentDir() / shared, folder / shared);
  const std::filesystem::path file = folder / "levels" / "level_kit.tmj";
  std::ofstream(file) << map.dump();
  return file;
}

TEST(LevelKit, OneKitObjectGivesALevelEveryManagerAndItPlaysToTheFinish) {
  log::setEcho(false);
  test::TempFolder folder;
  RunOptions o;
  o.headless = true;
  o.level = levelWithKit(folder.path()).string();
  o.inputFile = (contenttest::contentDir().parent_path() / "tests" / "replays" / "level_01.replay").string();
  o.extra["ads"] = "off";
  o.frames = 2960 + 300;
  Runner runner(o);
  std::string err;
  ASSERT_TRUE(runner.setup(err)) << err;
  runner.stepFrame();
  GameObject* kit = runner.world().find("LevelKit");
  ASSERT_NE(kit, nullptr);
  for (const std::string& m : kManagers) EXPECT_NE(kit->transform().find(m), nullptr) << m;
  const LevelManager* lm = LevelManager::Instance.get();
  ASSERT_NE(lm, nullptr);
  EXPECT_EQ(lm->point2Stars, 900) << "the kit's properties reach its managers";
  EXPECT_EQ(lm->point3Stars, 1950);
  for (int f = 1; f < o.frames && GameManager::Instance->State != GameState::Success; ++f) runner.stepFrame();
  EXPECT_EQ(GameManager::Instance->State, GameState::Success);
}

}  // namespace
}  // namespace fq
