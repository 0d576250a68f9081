#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/level_build.h"
#include "game/level_objects/platform_controller.h"
#include "game/level_objects/simple_pathed_moving.h"

namespace fq {
namespace {

GameObject* named(World& w, const std::string& name) {
  GameObject* found = nullptr;
  w.forEachObject([&](GameObject& o) {
    if (!found && o.name() == name) found = &o;
  });
  return found;
}

// A designer places the shipped templates in Tiled and gives their paths as JSON text in
// `Component.localWaypoints`, relative to where the object stands.
TEST(PlatformLevelData, ShippedTemplatesPlacedInAMapFollowTheirWaypoints) {
  log::setEcho(false);
  World world;
  PhysicsWorld::install(world);
  std::vector<std::string> errors;
  ASSERT_TRUE(world.templates().loadFolder(std::string(FQ_CONTENT_DIR) + "/templates", errors)) << errors[0];
  world.scenes().add(levelScene("Platforms", std::string(FQ_TEST_DIR) + "/platforms/fixtures/platforms.tmj"));
  std::string error;
  ASSERT_TRUE(world.loadSceneNow("Platforms", &error)) << error;

  GameObject* lift = named(world, "lift");
  GameObject* saw = named(world, "saw");
  GameObject* stuck = named(world, "stuck saw");
  ASSERT_TRUE(lift && saw && stuck);
  const Vec2 lift0 = lift->transform().position2(), saw0 = saw->transform().position2();
  const Vec2 stuck0 = stuck->transform().position2();
  for (int i = 0; i < 30; ++i) world.step();

  EXPECT_NEAR(lift->transform().position2().x, lift0.x, 1e-5f);
  EXPECT_NEAR(lift->transform().position2().y - lift0.y, 1.5f, 0.1f);  // half a second at 3 up
  // Turned 45 degrees in the map, the saw still runs along world x.
  EXPECT_GT(saw->transform().position2().x - saw0.x, 0.5f);
  EXPECT_NEAR(saw->transform().position2().y, saw0.y, 1e-4f);
  EXPECT_EQ(stuck->transform().position2(), stuck0);
  EXPECT_FALSE(stuck->getComponent<SimplePathedMoving>()->isPlaying);
}

}  // namespace
}  // namespace fq
