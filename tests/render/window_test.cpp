// The window backend on SDL's dummy video driver: renderer choice, internal target, F11,
// screenshots, and the command-line options.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backend/sdl_window.h"
#include "engine/core/log.h"
#include "render/support/canvas.h"

namespace fq::test {
namespace {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Headless by default; a run that names another video driver (a real display) is not ours.
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    // Skipping in SetUp also keeps the test body from running.
    if (std::string(SDL_getenv("SDL_VIDEODRIVER")) != "dummy") GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy";
    // The tests search the log, so messages left by an earlier one must not satisfy them.
    log::clearRecent();
  }
  // Declared before the window, which is built with it: members are destroyed in reverse order, so
  // the store outlives the window.
  ImageStore store;
  SdlWindow window{store};
};

TEST_F(WindowTest, AutoWithoutAGpuTakesTheSoftwareRendererAndDrawsThroughTheTarget) {
  WindowSettings s;
  std::string error;
  ASSERT_TRUE(window.open(s, &error)) << error;
  EXPECT_EQ(window.driverName(), "software");
  EXPECT_TRUE(window.isSoftware());
  EXPECT_FALSE(window.vsync());
  EXPECT_TRUE(log::contains(log::Level::Info, "Renderer: software"));
  int w = 0, h = 0;
  SDL_GetWindowSize(window.window(), &w, &h);
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(std::string(SDL_GetWindowTitle(window.window())), "Flintquake");

  SpriteLibrary sprites{store};
  sprites.setRasterPixelsPerUnit(36);
  SpriteDesc d;
  d.path = fixture("red_square.svg");
  DrawList world;
  // At 36 pixels per unit, the position (2, 1) lies 72 px right of and 36 px above the middle of
  // the 640x360 frame, at (392, 144). Half the 36 px square is 18 px, which puts its top left
  // corner at (374, 126).
  world.addSprite(sprites.load(d), {{2, 1}, 0, {1, 1}}, Color::white(), false, false, {});
  FrameDesc f;
  f.world = &world;
  // SDL leaves the back buffer undefined after a present, so presenting is turned off before
  // drawing the frame that the screenshot captures.
  window.device().setPresent(false);
  window.device().renderFrame(f);
  EXPECT_EQ(window.device().targetWidth(), 640);
  EXPECT_EQ(window.device().targetHeight(), 360);

  std::string path = (std::filesystem::temp_directory_path() / "fq_window_shot.png").string();
  ASSERT_TRUE(window.screenshot(path));
  SDL_Surface* shot = IMG_Load(path.c_str());
  ASSERT_NE(shot, nullptr);
  // A fixed 32-bit layout lets px index the pixels directly, whatever format the PNG was loaded
  // in.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
  auto px = [&](int x, int y) { return static_cast<uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x] & 0xffffff; };
  // The 640x360 frame doubled: the sprite's 36 px square at (374, 126) becomes 72 px at (748, 252).
  EXPECT_EQ(px(748 + 2, 252 + 2), 0xff0000u);
  EXPECT_EQ(px(748 + 69, 252 + 69), 0xff0000u);
  // The square covers columns 748 to 819, so columns 746 and 822 lie just outside it and must stay
  // black.
  EXPECT_EQ(px(748 - 2, 252 + 30), 0u);
  EXPECT_EQ(px(748 + 74, 252 + 30), 0u);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(shot);
  std::filesystem::remove(path);
}

TEST_F(WindowTest, AcceleratedThatCannotBeHadIsReportedNotHidden) {
  WindowSettings s;
  s.renderer = RendererChoice::Accelerated;
  // Opening still succeeds: the window falls back to software and logs a warning instead of
  // failing.
  ASSERT_TRUE(window.open(s));
  EXPECT_TRUE(window.isSoftware());
  EXPECT_TRUE(log::contains(log::Level::Warning, "accelerated was asked for"));
}

TEST_F(WindowTest, F11TogglesDesktopFullscreen) {
  WindowSettings s;
  s.fullscreen = true;
  ASSERT_TRUE(window.open(s));
  EXPECT_TRUE(window.fullscreen());
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_F11;
  EXPECT_TRUE(window.handleEvent(e));
  EXPECT_FALSE(window.fullscreen());
  // The desktop flag includes SDL's plain fullscreen bit, so a zero result rules out both modes.
  EXPECT_EQ(SDL_GetWindowFlags(window.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  e.key.repeat = 1;
  EXPECT_FALSE(window.handleEvent(e)) << "a held key does not toggle again";
  e.key.repeat = 0;
  window.handleEvent(e);
  EXPECT_TRUE(window.fullscreen());
}

// One command line and the settings expected after parsing it. The refused lines below expect the
// same values as a line with no options.
struct ArgsCase {
  std::vector<const char*> argv;
  bool ok;
  bool fullscreen;
  RendererChoice renderer;
  int internalW, internalH;
};

TEST(WindowArguments, ParseOrRefuse) {
  // Values may follow a space or an equals sign. 0x0 is accepted although a single zero side is
  // refused, and --level, which sets nothing checked here, does not cause an error.
  const ArgsCase cases[] = {
      {{"fq"}, true, false, RendererChoice::Auto, 640, 360},
      {{"fq", "--fullscreen", "--renderer", "software"}, true, true, RendererChoice::Software, 640, 360},
      {{"fq", "--renderer=accelerated", "--internal-res", "1280x720"},
       true,
       false,
       RendererChoice::Accelerated,
       1280,
       720},
      {{"fq", "--internal-res=0x0", "--level", "3"}, true, false, RendererChoice::Auto, 0, 0},
      {{"fq", "--renderer", "vulkan"}, false, false, RendererChoice::Auto, 640, 360},
      {{"fq", "--renderer"}, false, false, RendererChoice::Auto, 640, 360},
      {{"fq", "--internal-res", "640"}, false, false, RendererChoice::Auto, 640, 360},
      {{"fq", "--internal-res", "-640x360"}, false, false, RendererChoice::Auto, 640, 360},
      {{"fq", "--internal-res", "0x360"}, false, false, RendererChoice::Auto, 640, 360},
      {{"fq", "--internal-res", "99999x360"}, false, false, RendererChoice::Auto, 640, 360},
      {{"fq", "--internal-res", "640x360junk"}, false, false, RendererChoice::Auto, 640, 360},
  };
  for (const ArgsCase& c : cases) {
    WindowSettings s;
    std::string error;
    bool ok = parseWindowArguments(int(c.argv.size()), c.argv.data(), s, error);
    // The label for failures holds at most two arguments after the program name; the size checks
    // cover lines with fewer.
    std::string what = c.argv.size() > 1 ? std::string(c.argv[1]) + " " + (c.argv.size() > 2 ? c.argv[2] : "") : "";
    EXPECT_EQ(ok, c.ok) << what;
    // An error text must be present exactly when the line is refused.
    EXPECT_EQ(error.empty(), c.ok) << what;
    EXPECT_EQ(s.fullscreen, c.fullscreen) << what;
    EXPECT_EQ(s.renderer, c.renderer) << what;
    EXPECT_EQ(s.internalWidth, c.internalW) << what;
    EXPECT_EQ(s.internalHeight, c.internalH) << what;
  }
}

}  // namespace
}  // namespace fq::test
