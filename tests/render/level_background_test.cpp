// Level 1's sky and parallax backgrounds on the picture the game draws: the top of the view is
// sky, not the camera's clear colour, at the start and far into the level, also when the level
// was opened by a relative path from another folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/image_layer_renderer.h"
#include "engine/scene/runner.h"
#include "render/support/canvas.h"

namespace fq::test {
namespace {

namespace fs = std::filesystem;

const fs::path kLevel = fs::path(FQ_CONTENT_DIR) / "levels" / "level_01.tmj";

// Renders the last built frame and checks two rows near the top of the view across its width.
void expectSkyAcrossTheTop(RenderSystem& rs, const char* when) {
  SCOPED_TRACE(when);
  Camera* cam = rs.mainCamera();
  ASSERT_NE(cam, nullptr);
  SoftwareCanvas canvas(640, 360, rs.images());
  ASSERT_TRUE(canvas.ok());
  rs.renderTo(canvas.device());
  const Color clear = cam->backgroundColor;
  int cleared = 0;
  for (int y : {1, 24})
    for (int x = 0; x < 640; ++x) {
      Color c = canvas.color(x, y);
      if (std::abs(c.r - clear.r) < 3 / 255.0f && std::abs(c.g - clear.g) < 3 / 255.0f &&
          std::abs(c.b - clear.b) < 3 / 255.0f)
        ++cleared;
    }
  EXPECT_EQ(cleared, 0) << "pixels of the clear colour at the top of the view";
}

size_t skyRenderers(World& w) {
  size_t n = 0;
  for (const char* name : {"Sky", "Mountains", "Clouds", "Hills"})
    if (GameObject* o = w.find(name); o && o->getComponent<ImageLayerRenderer>()) ++n;
  return n;
}

TEST(LevelBackground, SkyFillsTheTopOfTheViewAtTheStartAndFarIntoTheLevel) {
  log::setEcho(false);
  RunOptions o;
  o.headless = true;
  o.replayFile = std::string(FQ_TEST_DIR) + "/replays/level_01.replay";
  Runner runner(o);
  std::string err;
  ASSERT_TRUE(runner.setup(err)) << err;
  RenderSystem* rs = renderSystemOf(runner.world());
  ASSERT_NE(rs, nullptr);
  for (int i = 0; i < 60; ++i) runner.stepFrame();
  EXPECT_EQ(skyRenderers(runner.world()), 4u);
  expectSkyAcrossTheTop(*rs, "at the start");

  // The recorded run walks the level to its finish; well before that the camera is far along.
  const float startX = rs->currentView().position.x;
  for (int i = 0; i < 2200; ++i) runner.stepFrame();
  EXPECT_GT(rs->currentView().position.x - startX, 100);
  expectSkyAcrossTheTop(*rs, "far into the level");
  log::setEcho(true);
}

TEST(LevelBackground, ALevelOpenedByARelativePathFromAnotherFolderDraws) {
  log::setEcho(false);
  const fs::path before = fs::current_path();
  const fs::path elsewhere = fs::temp_directory_path();
  fs::current_path(elsewhere);
  {
    RunOptions o;
    o.headless = true;
    o.level = fs::relative(kLevel, elsewhere).string();
    ASSERT_TRUE(fs::path(o.level).is_relative());
    Runner runner(o);
    std::string err;
    bool ok = runner.setup(err);
    if (ok)
      for (int i = 0; i < 10; ++i) runner.stepFrame();
    fs::current_path(before);
    ASSERT_TRUE(ok) << err;
    GameObject* sky = runner.world().find("Sky");
    ASSERT_NE(sky, nullptr);
    auto* r = sky->getComponent<ImageLayerRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(fs::path(r->layer().image).is_absolute()) << r->layer().image;
    RenderSystem* rs = renderSystemOf(runner.world());
    ASSERT_NE(rs, nullptr);
    expectSkyAcrossTheTop(*rs, "opened from another folder");
  }
  fs::current_path(before);
  log::setEcho(true);
}

}  // namespace
}  // namespace fq::test
