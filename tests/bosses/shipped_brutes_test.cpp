// The shipped brutes as their levels place them: every attack they are given has what it needs,
// and from wherever they fly or reappear they still see the hero.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

fs::path contentDir() { return fs::path(FQ_TEST_DIR).parent_path() / "content"; }

Json readJson(const fs::path& p) {
  std::ifstream in(p);
  return Json::parse(in);
}

const Json* component(const Json& t, const std::string& type) {
  if (!t.contains("components")) return nullptr;
  for (const Json& c : t.at("components"))
    if (c.value("type", "") == type) return &c;
  return nullptr;
}

// The positions of the points under the child named `group` (relative to the boss's feet).
std::vector<std::pair<float, float>> points(const Json& t, const std::string& group) {
  std::vector<std::pair<float, float>> out;
  if (!t.contains("children")) return out;
  for (const Json& c : t.at("children")) {
    if (c.value("name", "") != group || !c.contains("children")) continue;
    for (const Json& p : c.at("children"))
      out.emplace_back(p["position"][0].get<float>(), p["position"][1].get<float>());
  }
  return out;
}

bool placesTemplate(const fs::path& map, const std::string& name) {
  const Json m = readJson(map);
  for (const Json& l : m.at("layers")) {
    if (!l.contains("objects")) continue;
    for (const Json& o : l.at("objects"))
      if (o.value("type", "") == name) return true;
  }
  return false;
}

TEST(ShippedBrutes, EveryAttackHasItsPointsAndItsPool) {
  struct Case {
    const char* templ;
    const char* level;
    bool allTen;
  };
  const Case cases[] = {{"Brute", "level_06.tmj", true}, {"BruteElite", "level_18.tmj", true}};
  const Json pool = readJson(contentDir() / "templates" / "SpawnSystemHelper.json");
  const Json* helper = component(pool, "SpawnSystemHelper");
  ASSERT_NE(helper, nullptr);
  const std::vector<std::string> preloaded = (*helper)["objectsToPreload"].get<std::vector<std::string>>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templ);
    const Json t = readJson(contentDir() / "templates" / (std::string(c.templ) + ".json"));
    const Json* order = component(t, "Boss1AttackOrder");
    const Json* boss = component(t, "BOSS_1");
    ASSERT_TRUE(order && boss);
    std::set<int> attacks;
    for (const Json& slot : (*order)["attackOrders"])
      for (const Json& a : slot["attackRandomList"]) attacks.insert(a.get<int>());
    if (c.allTen) {
      EXPECT_EQ(attacks, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    }
    // Disappear (1) needs somewhere to reappear; the three flying attacks (6-8) somewhere to fly.
    if (attacks.count(1)) {
      EXPECT_FALSE(points(t, (*boss)["disappearPointGroup"].get<std::string>()).empty());
    }
    if (attacks.count(6) || attacks.count(7) || attacks.count(8)) {
      EXPECT_FALSE(points(t, (*boss)["flyPointGroup"].get<std::string>()).empty());
    }
    // The burst of shots comes out of the scene's pool, with the shots it fires.
    if (attacks.count(8)) {
      const std::string spread = (*boss)["spreadBullet"].get<std::string>();
      EXPECT_NE(std::find(preloaded.begin(), preloaded.end(), spread), preloaded.end()) << spread;
      const Json burst = readJson(contentDir() / "templates" / (spread + ".json"));
      const std::string shot = (*component(burst, "SpreadBullet"))["projectile"].get<std::string>();
      EXPECT_NE(std::find(preloaded.begin(), preloaded.end(), shot), preloaded.end()) << shot;
      EXPECT_TRUE(placesTemplate(contentDir() / "levels" / c.level, "SpawnSystemHelper")) << c.level;
    }
  }
}

// The attack order waits for the target check to see the hero: a brute that reappears on a ledge
// and cannot see the floor from there stands on it for good.
TEST(ShippedBrutes, SeeTheFloorFromEveryPointAndALedgeFromTheFloor) {
  for (const char* name : {"Brute", "BruteElite"}) {
    SCOPED_TRACE(name);
    const Json t = readJson(contentDir() / "templates" / (std::string(name) + ".json"));
    const Json* boss = component(t, "BOSS_1");
    ASSERT_NE(boss, nullptr);
    const float h = (*boss)["checkTargetSize"][1].get<float>();
    const float off = boss->contains("checkTargetOffset") ? (*boss)["checkTargetOffset"][1].get<float>() : 1.0f;
    const float heroHeight = 2;
    float highest = 0;
    for (const char* group : {"disappearPointGroup", "flyPointGroup"})
      for (auto [x, y] : points(t, (*boss)[group].get<std::string>())) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        EXPECT_LE(y + off - h / 2, 0) << "the floor is out of sight";
        if (std::string(group) == "disappearPointGroup") highest = std::max(highest, y);
      }
    EXPECT_GE(off + h / 2, highest + heroHeight) << "a hero on the highest ledge is out of sight from the floor";
  }
}

}  // namespace
