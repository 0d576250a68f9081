/*
 * Checks the table of layers, tags, sorting layers and physics settings, and the bit masks built
 * from layer names. The table tests load the shipped JSON, feed the parser broken and valid text,
 * and read back names and layer pairs. The mask test passes no table to its static lookups, yet
 * expects Ground, Platform and Enemy to be known there.
 */
#include "engine/physics/layers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace fq {
namespace {

TEST(ProjectTable, ShippedTableHasWhatTheGameTests) {
  ProjectTable t;
  std::string error;
  ASSERT_TRUE(t.loadFile(std::string(FQ_CONTENT_DIR) + "/project.json", error)) << error;
  // The hero's masks hard-code bit 10; it must be a real, named layer.
  EXPECT_EQ(t.layerToName(10), "Enemy");
  // Enemy alone is tied to an index, just above. The others may sit in whichever slot, since a
  // negative index is what counts as missing.
  for (const char* name : {"Default", "TransparentFX", "Ignore Raycast", "Water", "UI", "Player", "Enemy", "HidingZone",
                           "IgnoreAll", "Ground", "Platform"})
    EXPECT_GE(t.nameToLayer(name), 0) << name;
  for (const char* tag :
       {"Through", "Water", "KillZone", "Monster", "Player", "Enemy", "ContinueJumpWall", "GrabWall", "ClimbOnTop"})
    EXPECT_TRUE(t.hasTag(tag)) << tag;
  auto& sl = t.sortingLayers;
  EXPECT_NE(std::find(sl.begin(), sl.end(), "Front"), sl.end());
  EXPECT_NE(std::find(sl.begin(), sl.end(), "Background"), sl.end());
  EXPECT_EQ(t.layerToName(3), "");  // unnamed slots stay empty
  EXPECT_TRUE(t.physics.queriesHitTriggers);
  EXPECT_TRUE(t.physics.queriesStartInColliders);
}

TEST(ProjectTable, RejectsBrokenTablesWhole) {
  // Later cases append this valid list so that the parser complains about the fault under test.
  // Lava is left out of it, which is what its own case relies on.
  const std::string sorting = R"("sortingLayers": ["Default", "Ground", "Player"])";
  struct Case {
    const char* name;
    std::string json;
    const char* error;
  } cases[] = {
      {"not json", "{", "not a JSON object"},
      {"no layers", "{}", "\"layers\""},
      {"index out of range", R"({"layers": [{"index": 32, "name": "X"}]})", "outside 0..31"},
      {"slot twice", R"({"layers": [{"index": 0, "name": "Default"}, {"index": 0, "name": "Ground"}]})", "given twice"},
      {"name twice", R"({"layers": [{"index": 0, "name": "Default"}, {"index": 1, "name": "Default"}]})", "used twice"},
      {"no sorting layer",
       R"({"layers": [{"index": 0, "name": "Default"}, {"index": 8, "name": "Lava"}], )" + sorting + "}",
       "\"Lava\" has no sorting layer"},
      {"unknown ignored layer",
       R"({"layers": [{"index": 0, "name": "Default"}], "ignoredCollisions": [["Default", "Nope"]], )" + sorting + "}",
       "unknown layer \"Nope\""},
      {"bad gravity", R"({"layers": [{"index": 0, "name": "Default"}], "physics": {"gravity": 3}, )" + sorting + "}",
       "gravity"},
  };
  for (const Case& c : cases) {
    // Starting from the defaults gives slot 2 a name that no input mentions. Finding it again
    // after the failure shows that parse did not clear or half fill the table.
    ProjectTable t = ProjectTable::engineDefaults();
    std::string error;
    EXPECT_FALSE(t.parse(c.json, error)) << c.name;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(t.layerToName(2), "Ignore Raycast") << c.name << ": left unchanged";
  }
}

TEST(ProjectTable, CollisionMatrixIsSymmetric) {
  ProjectTable t;
  std::string error;
  ASSERT_TRUE(t.parse(R"({"layers": [{"index": 0, "name": "Default"}, {"index": 8, "name": "Ground"},
                                     {"index": 11, "name": "Player"}],
                          "ignoredCollisions": [["Player", "Ground"]],
                          "sortingLayers": ["Default", "Ground", "Player"]})",
                      error))
      << error;
  // The pair is listed once, as Player then Ground, yet both argument orders must refuse it. Pairs
  // not listed collide, including a layer with itself.
  EXPECT_FALSE(t.layersCollide(8, 11));
  EXPECT_FALSE(t.layersCollide(11, 8));
  EXPECT_TRUE(t.layersCollide(11, 11));
  EXPECT_TRUE(t.layersCollide(0, 8));
}

TEST(LayerMask, NamesAndBits) {
  LayerMask m = LayerMask::getMask({"Ground", "Platform", "NoSuchLayer"});
  // NoSuchLayer must add no bit: the value has to equal exactly the two known ones.
  EXPECT_EQ(m.value, (1u << LayerMask::nameToLayer("Ground")) | (1u << LayerMask::nameToLayer("Platform")));
  EXPECT_TRUE(m.contains(LayerMask::nameToLayer("Ground")));
  EXPECT_FALSE(m.contains(10));
  // The hero's rule: add bit 10 by number, take "Enemy" out by name.
  LayerMask withEnemy = m | (1u << 10);
  EXPECT_TRUE(withEnemy.contains(LayerMask::nameToLayer("Enemy")));
  // This gives back m only if the name Enemy stands for bit 10.
  LayerMask without = withEnemy & ~LayerMask::getMask({"Enemy"});
  EXPECT_EQ(without, m);
  EXPECT_EQ(LayerMask::layerToName(-1), "");
  EXPECT_EQ(LayerMask::nameToLayer(""), -1);
  EXPECT_FALSE(kDefaultQueryMask.contains(2));
}

}  // namespace
}  // namespace fq
