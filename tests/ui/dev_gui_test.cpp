// The developer GUI draws over the frame on a real (dummy-driver) window with the software
// renderer, Cyrillic included.
#include "engine/ui/dev_gui.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/backend/sdl_window.h"

namespace fq {
namespace {

TEST(DevGui, DrawsAWindowOverTheFrame) {
  // The driver has to be chosen before the window opens. It is set here just when the environment
  // leaves it unset; any other driver the caller picked is kept and skips the test.
  if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (std::string(SDL_getenv("SDL_VIDEODRIVER")) != "dummy") GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy";
  ImageStore store;
  SdlWindow window{store};
  WindowSettings s;
  s.width = 640;
  s.height = 360;
  s.internalWidth = s.internalHeight = 0;
  ASSERT_TRUE(window.open(s));
  DevGui gui;
  ASSERT_TRUE(gui.init(window.window(), window.renderer(), window.device()));
  // litPixels() reads the frame back after renderFrame(), and SDL does not define the back
  // buffer's contents once it has been presented.
  window.device().setPresent(false);
  DrawList empty;
  FrameDesc f;
  f.world = &empty;
  auto litPixels = [&] {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_RenderReadPixels(window.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
    int lit = 0;
    // The counted corner, 300 by 200, holds the whole GUI window, which ends at x 290 and y 160.
    // The pitch is in bytes, so it is divided by 4 to step in pixels.
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 300; ++x)
        lit += (static_cast<uint32_t*>(shot->pixels)[y * shot->pitch / 4 + x] & 0xffffff) != 0;
    SDL_FreeSurface(shot);
    return lit;
  };
  for (int frame = 0; frame < 2; ++frame) {
    gui.beginFrame();
    ImGui::SetNextWindowPos({10, 10});
    ImGui::SetNextWindowSize({280, 150});
    ImGui::Begin("Консоль");
    ImGui::Text("Жизни: 3");
    ImGui::End();
    window.device().renderFrame(f);
  }
  // The frame's own draw list is empty, so lit pixels come from the GUI. Half of the 280x150
  // window is 21000 pixels.
  EXPECT_GT(litPixels(), 280 * 150 / 2) << "the window covers its area";
  gui.visible = false;
  gui.beginFrame();
  window.device().renderFrame(f);
  EXPECT_EQ(litPixels(), 0) << "hidden, it draws nothing";
  gui.shutdown();
  // Rendering has to keep working once the GUI is shut down; getting through this call is the
  // check.
  window.device().renderFrame(f);
}

}  // namespace
}  // namespace fq
