/*
 * Tests queue sprites into world and rectangles into screen, call render() to draw both lists into
 * the canvas, then sample the result with at() or isColor(). The sprite library, text cache and
 * canvas share one image store, so an image id made by either of the first two can be drawn by the
 * third. That store must stay declared before them: members are built in declaration order and
 * destroyed in reverse, so it outlives its users.
 */
#pragma once
// A headless picture to draw into and read back: image store, sprite library, text cache and a
// software canvas, with a camera of known size (640x360, orthographic size 5: 36 pixels a unit).
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/backend/sdl_render.h"
#include "engine/render/camera_view.h"
#include "engine/render/draw_list.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite.h"
#include "engine/render/text.h"

namespace fq::test {

inline std::string fixture(const std::string& name) { return std::string(FQ_TEST_DIR) + "/render/fixtures/" + name; }

struct Rgb {
  int r, g, b;
};

class CanvasTest : public ::testing::Test {
 protected:
  static constexpr int kW = 640, kH = 360;

  ImageStore store;
  SpriteLibrary sprites{store};
  TextCache text{store};
  SoftwareCanvas canvas{kW, kH, store};
  CameraView camera;
  DrawList world, screen;
  Color clearColor = Color::black();

  void SetUp() override {
    ASSERT_TRUE(canvas.ok());
    sprites.setRasterPixelsPerUnit(36);
  }

  Sprite load(const std::string& file, float ppu = 100, Vec2 pivot = {0.5f, 0.5f}) {
    SpriteDesc d;
    d.path = fixture(file);
    d.pixelsPerUnit = ppu;
    d.pivot = pivot;
    return sprites.load(d);
  }

  void render() {
    world.sort();
    screen.sort();
    FrameDesc f;
    f.camera = camera;
    f.clearColor = clearColor;
    f.world = &world;
    f.screen = &screen;
    canvas.device().renderFrame(f);
  }

  Rgb at(int x, int y) const {
    uint32_t p = canvas.pixel(x, y);
    // The pixel is packed as 0xAARRGGBB; alpha is dropped.
    return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
  }
  // The tolerance is inclusive and applies to each channel: with 8, a red of 247 matches 255 but
  // 246 does not.
  bool isColor(int x, int y, Rgb want, int tolerance = 8) const {
    Rgb got = at(x, y);
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance;
  }
};

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0}, kWhite{255, 255, 255},
    kYellow{255, 255, 0}, kMagenta{255, 0, 255};

}  // namespace fq::test
