// The shipped templates: they load, name only registered components and fields, spawn in a headless
// world with the engine's subsystems, point only at files that exist, and the two characters carry
// every part the hero's animation clips move.
#include "engine/core/templates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "content/support/content_walk.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_system.h"

namespace fq {
namespace {

namespace fs = std::filesystem;
using contenttest::contentDir;
using contenttest::contentPathsIn;
using contenttest::filesEndingIn;
using contenttest::readJson;

struct ContentTemplates : ::testing::Test {
  World world;
  void SetUp() override {
    log::setEcho(false);
    log::clearRecent();
    PhysicsWorld::install(world);
    AudioSubsystem::installNull(world);
    world.addSubsystem(std::make_unique<RenderSystem>());
    world.addSubsystem(std::make_unique<AnimationLibrary>());
    std::vector<std::string> errors;
    ASSERT_TRUE(world.templates().loadFolder((contentDir() / "templates").string(), errors))
        << ::testing::PrintToString(errors);
  }
  static std::vector<std::string> problems() {
    std::vector<std::string> out;
    for (const auto& l : log::recent())
      if (l.level != log::Level::Info) out.push_back(l.text);
    return out;
  }
};

TEST_F(ContentTemplates, EveryTemplateSpawnsAloneWithoutErrors) {
  ASSERT_FALSE(world.templates().all().empty());
  for (const auto& [name, def] : world.templates().all()) {
    SCOPED_TRACE(name);
    log::clearRecent();
    std::string err;
    GameObject* o = world.instantiate(def, {}, &err);
    ASSERT_NE(o, nullptr) << err;
    EXPECT_TRUE(err.empty()) << err;
    for (const auto& l : log::recent())
      // Managers may warn that they were spawned without the rest of a level around them.
      EXPECT_NE(l.level, log::Level::Error) << l.text;
    world.destroyImmediate(o);
  }
}

// Together, as a level holds them, nobody has anything to complain about.
TEST_F(ContentTemplates, TheLevelSetSpawnsTogetherWithoutWarnings) {
  {
    World::ActivationBatch batch(world);  // awake runs for all of them as this closes
    for (const char* name :
         {"GameManager", "LevelManager", "SoundManager", "ControllerInput", "CameraBounds", "MainCamera", "Player"}) {
      std::string err;
      EXPECT_NE(world.instantiate(name, {}, &err), nullptr) << name << ": " << err;
    }
  }
  EXPECT_TRUE(problems().empty()) << ::testing::PrintToString(problems());
}

TEST(ContentFiles, EveryPathATemplateClipLevelOrTilesetNamesExists) {
  std::vector<fs::path> files;
  for (auto [folder, suffix] :
       {std::pair{"templates", ".json"}, {"anim", ".json"}, {"levels", ".tmj"}, {"tilesets", ".tsj"}}) {
    auto more = filesEndingIn(folder, suffix);
    files.insert(files.end(), more.begin(), more.end());
  }
  ASSERT_FALSE(files.empty());
  for (const auto& f : files) {
    SCOPED_TRACE(f.string());
    auto j = readJson(f);
    ASSERT_FALSE(j.is_discarded());
    for (const std::string& p : contentPathsIn(j)) {
      // maps, tilesets and controllers name files relative to themselves, the rest is content-relative
      bool found = fs::exists(contentDir() / p) || fs::exists(f.parent_path() / p);
      EXPECT_TRUE(found) << p;
    }
  }
}

void childPaths(const TemplateDef& d, const std::string& prefix, std::set<std::string>& out) {
  for (const TemplateDef& c : d.children) {
    std::string p = prefix.empty() ? c.name : prefix + "/" + c.name;
    out.insert(p);
    childPaths(c, p, out);
  }
}

// A clip curve whose path names no part is skipped at run time with only a warning: the limb
// simply stops moving. Every playable character must carry every part every hero clip moves.
TEST_F(ContentTemplates, BothCharactersCarryEveryPartTheHeroClipsMove) {
  std::string err;
  auto controller = AnimatorController::load((contentDir() / "anim" / "hero.controller.json").string(), err);
  ASSERT_NE(controller, nullptr) << err;
  for (const char* character : {"Player", "Player2"}) {
    SCOPED_TRACE(character);
    const TemplateDef* def = world.templates().find(character);
    ASSERT_NE(def, nullptr);
    std::set<std::string> parts{""};
    childPaths(*def, "", parts);
    for (const AnimationClip& clip : controller->clips)
      for (const FloatCurve& c : clip.curves) EXPECT_TRUE(parts.count(c.path)) << clip.name << ": " << c.path;
  }
}

// Walk and run move the legs; a character whose clips are bound but whose parts do not move would
// pass the checks above and still slide about stiffly.
TEST_F(ContentTemplates, TheHeroAnimatorMovesItsLegsWhenWalking) {
  GameObject* hero = world.instantiate("Player");
  ASSERT_NE(hero, nullptr);
  Animator* anim = hero->getComponent<Animator>();
  ASSERT_NE(anim, nullptr);
  ASSERT_NE(anim->controller(), nullptr);
  GameObject* leg = world.find("LegFront");
  ASSERT_NE(leg, nullptr);
  anim->setFloat("speed", 4);
  anim->setBool("isGrounded", true);
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 60; ++i) {
    anim->advance(1.0f / 60);
    float r = leg->transform().localRotation();
    lo = std::min(lo, r);
    hi = std::max(hi, r);
  }
  EXPECT_EQ(anim->getCurrentState(), "Walk");
  EXPECT_GT(hi - lo, 30.0f);
  EXPECT_TRUE(problems().empty()) << ::testing::PrintToString(problems());
}

}  // namespace
}  // namespace fq
