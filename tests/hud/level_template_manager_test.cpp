// The level-template loader: spawns its template at the origin once, refuses when the scene
// already holds a level, and is known to level data by its game name "_LevelManager".
#include "game/flow/level_template_manager.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "game/flow/level_map_type.h"

namespace fq {
namespace {

// Has to match the text the loader logs, wording included, because the log is searched for it.
constexpr const char* kNotice = "Notice: There are a Level on this scene!";

// A level in its smallest form: one LevelMapType whose levelType 1 must read back as BossFight.
// The position is off the origin on purpose, so a spawn that used it would be noticed.
TemplateDef levelTemplate() {
  TemplateDef def;
  def.name = "TestLevel";
  def.position = {5, 7, 0};  // the spawn puts it at the origin whatever the template says
  def.components.push_back({"LevelMapType", Json{{"levelType", 1}}});
  return def;
}

TEST(LevelTemplateManager, SpawnsTheTemplateOnlyIntoAnEmptyScene) {
  struct Case {
    const char* name;
    bool levelAlready;
    bool inactiveLevel;
    const char* testLevelMap;
    int levelsAfter;
    bool notice;
  };
  const Case cases[] = {
      {"empty scene", false, false, "TestLevel", 1, false},
      {"a level is already there", true, false, "TestLevel", 1, true},
      {"an inactive level is already there", true, true, "TestLevel", 1, true},
      {"no template set", false, false, "", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log::setEcho(false);
    // Cleared for each row; otherwise the notice from the second row would still be found in the
    // last one, which expects none.
    log::clearRecent();
    World w;
    // Registered before the loader wakes, so the name can be resolved by the time it spawns.
    w.templates().add(levelTemplate());
    LevelTemplateManager* mp = nullptr;
    {
      World::ActivationBatch batch(w);  // fields set before it wakes, as a scene build does
      // The third argument is the active flag. An inactive level must block the spawn too.
      if (c.levelAlready) w.createObject("Existing", nullptr, !c.inactiveLevel).addComponent<LevelMapType>();
      mp = &w.createObject("_LevelManager").addComponent<LevelTemplateManager>();
      mp->testLevelMap.name = c.testLevelMap;
    }
    LevelTemplateManager& m = *mp;
    w.step();
    std::vector<LevelMapType*> levels;
    // The true argument takes inactive objects in; without it the level in the third row would not
    // be counted.
    w.findObjectsOfType(levels, true);
    EXPECT_EQ(int(levels.size()), c.levelsAfter);
    EXPECT_EQ(log::contains(log::Level::Error, kNotice), c.notice);
    // The loader registers itself in every row, even when it spawns nothing.
    EXPECT_EQ(LevelTemplateManager::Instance.get(), &m);
    if (!c.levelAlready && c.levelsAfter == 1) {
      ASSERT_EQ(m.spawnedLevel(), &levels[0]->gameObject());
      EXPECT_EQ(m.spawnedLevel()->transform().position(), (Vec3{0, 0, 0}));
      EXPECT_EQ(LevelMapType::Instance.get(), levels[0]);
      EXPECT_EQ(levels[0]->levelType, LevelMapType::LEVELTYPE::BossFight);
    } else {
      // A refused row also ends with one level in the scene, so the count alone cannot tell it
      // from a spawn; the empty pointer can.
      EXPECT_EQ(m.spawnedLevel(), nullptr);
    }
  }
}

TEST(LevelTemplateManager, LevelDataNamesItUnderscoreLevelManager) {
  EXPECT_EQ(ComponentRegistry::get().find("_LevelManager"), &LevelTemplateManager::staticType());
  log::setEcho(false);
  log::clearRecent();
  World w;
  w.templates().add(levelTemplate());
  TemplateDef loader;
  loader.name = "Loader";
  // The template is given as a plain string, the way level data refers to it.
  loader.components.push_back({"_LevelManager", Json{{"testLevelMap", "TestLevel"}}});
  std::string err;
  ASSERT_NE(w.instantiate(loader, {}, &err), nullptr) << err;
  w.step();
  ASSERT_TRUE(LevelTemplateManager::Instance);
  EXPECT_NE(LevelTemplateManager::Instance->spawnedLevel(), nullptr);
}

TEST(LevelTemplateManager, AMissingTemplateIsAnErrorNotACrash) {
  log::setEcho(false);
  log::clearRecent();
  World w;
  LevelTemplateManager* m = nullptr;
  {
    World::ActivationBatch batch(w);
    m = &w.createObject("_LevelManager").addComponent<LevelTemplateManager>();
    m->testLevelMap.name = "NoSuchLevel";
  }
  w.step();
  EXPECT_EQ(m->spawnedLevel(), nullptr);
  // The error has to name the missing template, so that a typo in level data can be traced.
  EXPECT_TRUE(log::contains(log::Level::Error, "NoSuchLevel"));
}

}  // namespace
}  // namespace fq
