// Image layers (skies, parallax backgrounds) drawn by the render subsystem: where the picture lands
// for a camera, how repeats fill the view, and what colour it is drawn in.
#include "engine/render/image_layer_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "render/support/canvas.h"

namespace fq::test {
namespace {

// The camera shows 640x360 pixels at 36 pixels a unit; the band picture is 16x8 white pixels,
// 1 x 0.5 units at 16 pixels a unit.
class ImageLayerDraw : public ::testing::Test {
 protected:
  World world{7};
  RenderSystem& rs = world.addSubsystem(std::make_unique<RenderSystem>());
  SoftwareCanvas canvas{640, 360, rs.images()};
  GameObject& cameraObject = world.createObject("Main Camera");
  Camera& camera = cameraObject.addComponent<Camera>();
  ImageLayerRenderer& layer = world.createObject("layer").addComponent<ImageLayerRenderer>();

  void SetUp() override {
    ASSERT_TRUE(canvas.ok());
    rs.setDevice(&canvas.device());
    cameraObject.setTag("MainCamera");
  }

  static ImageLayerData band() {
    ImageLayerData d;
    d.image = fixture("white_band.png");
    d.pixelsPerUnit = 16;
    return d;
  }

  // Draws a frame with the camera at `at` and returns the layer's quads.
  std::vector<DrawItem> frameAt(Vec2 at) {
    cameraObject.transform().setPosition(at);
    world.step();
    std::vector<DrawItem> quads;
    for (const DrawItem& it : rs.worldList().items())
      if (it.kind == DrawKind::Quad && it.image) quads.push_back(it);
    return quads;
  }
  CameraView view() const { return camera.view(640, 360); }
  bool white(int x, int y) const { return (canvas.pixel(x, y) & 0xffffff) == 0xffffff; }
  bool black(int x, int y) const { return (canvas.pixel(x, y) & 0xffffff) == 0; }
};

// A layer sits at its own offset while the camera is at the parallax origin; when the camera moves
// by d the picture moves on screen by -parallax * d (the world itself moves by -d).
TEST_F(ImageLayerDraw, ParallaxMovesThePictureByItsFactorOfTheCameraMovement) {
  struct Case {
    Vec2 parallax;
  };
  const Case cases[] = {{{0, 0}}, {{0.5f, 0.5f}}, {{1, 1}}, {{0, 1}}, {{1, 0.5f}}};
  const Vec2 origin{3, -2}, moved{7, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "parallax " << c.parallax.x << ", " << c.parallax.y);
    ImageLayerData d = band();
    d.topLeft = {1, 2};
    d.parallax = c.parallax;
    d.parallaxOrigin = origin;
    layer.setLayer(d);

    std::vector<DrawItem> first = frameAt(origin);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].position, Vec2(1, 2));
    EXPECT_EQ(first[0].pivot, Vec2(0, 1));
    EXPECT_EQ(first[0].size, Vec2(1, 0.5f));
    const Vec2 before = view().worldToScreen(first[0].position);

    std::vector<DrawItem> second = frameAt(moved);
    ASSERT_EQ(second.size(), 1u);
    const Vec2 after = view().worldToScreen(second[0].position);
    const Vec2 d2 = moved - origin;
    EXPECT_NEAR(after.x - before.x, -c.parallax.x * d2.x * 36, 1e-3);
    EXPECT_NEAR(after.y - before.y, c.parallax.y * d2.y * 36, 1e-3);  // screen y runs down
    // And the pixels say so: the band's top-left pixel is white, the ones left of and above it
    // are the clear colour.
    const int px = int(std::lround(after.x)), py = int(std::lround(after.y));
    EXPECT_TRUE(white(px + 1, py + 1));
    EXPECT_TRUE(white(px + 34, py + 16));
    EXPECT_TRUE(black(px - 1, py + 1));
    EXPECT_TRUE(black(px + 1, py - 1));
    EXPECT_TRUE(black(px + 37, py + 1));
  }
}

// Repeated copies line up edge to edge over the whole view, whatever the camera position, and
// only copies the view can see are drawn.
TEST_F(ImageLayerDraw, RepeatsCoverTheViewEdgeToEdgeAtAnyCameraPosition) {
  struct Case {
    const char* name;
    bool repeatX, repeatY;
  };
  const Case cases[] = {{"x", true, false}, {"y", false, true}, {"both", true, true}};
  for (const Case& c : cases) {
    ImageLayerData d = band();
    d.repeatX = c.repeatX;
    d.repeatY = c.repeatY;
    d.parallax = {0.3f, 0.7f};
    layer.setLayer(d);
    for (float x = -41.3f; x < 43; x += 2.37f) {
      SCOPED_TRACE(testing::Message() << c.name << ", camera x " << x);
      // Where it does not repeat the single copy must be in view for the check to mean anything.
      const Vec2 at{x, c.repeatY ? x * 0.61f : 0.2f};
      ImageLayerData keep = layer.layer();
      Vec2 placed = layer.placedTopLeft(at);
      if (!c.repeatX) keep.topLeft.x -= placed.x - at.x;
      if (!c.repeatY) keep.topLeft.y -= placed.y - at.y;
      layer.setLayer(keep);

      std::vector<DrawItem> quads = frameAt(at);
      ASSERT_FALSE(quads.empty());
      const Rect seen = view().worldBounds();
      std::set<float> xs, ys;
      for (const DrawItem& q : quads) {
        xs.insert(q.position.x);
        ys.insert(q.position.y);
        EXPECT_TRUE((Rect{q.position.x, q.position.y - q.size.y, q.size.x, q.size.y}).overlaps(seen))
            << "a copy out of view at " << q.position.x << ", " << q.position.y;
      }
      EXPECT_EQ(quads.size(), xs.size() * ys.size()) << "every copy once, in a full grid";
      auto edgeToEdge = [](const std::set<float>& v, float step) {
        for (auto a = v.begin(), b = std::next(a); b != v.end(); ++a, ++b)
          if (std::fabs(*b - *a - step) > 1e-4f) return false;
        return true;
      };
      if (c.repeatX) {
        EXPECT_TRUE(edgeToEdge(xs, 1));
        EXPECT_LE(*xs.begin(), seen.x);
        EXPECT_GE(*xs.rbegin() + 1, seen.x + seen.w);
      } else {
        EXPECT_EQ(xs.size(), 1u);
      }
      if (c.repeatY) {
        EXPECT_TRUE(edgeToEdge(ys, 0.5f));
        EXPECT_GE(*ys.rbegin(), seen.y + seen.h);
        EXPECT_LE(*ys.begin() - 0.5f, seen.y);
      } else {
        EXPECT_EQ(ys.size(), 1u);
      }
      // On the canvas: no seam of clear colour along a row (x) or a column (y) through the band,
      // which lies just below and right of the view's centre where it does not repeat.
      for (int px = 0; c.repeatX && px < 640; ++px) ASSERT_TRUE(white(px, 189)) << "gap at pixel " << px;
      for (int py = 0; c.repeatY && py < 360; ++py) ASSERT_TRUE(white(338, py)) << "gap at pixel row " << py;
    }
  }
}

TEST_F(ImageLayerDraw, WithoutRepeatThePictureIsDrawnOnceAndNotAtAllOutOfView) {
  struct Case {
    Vec2 camera;
    size_t quads;
  };
  // Parallax 0.5 from the origin at (0, 0): the band's corner sits at topLeft + camera / 2.
  const Case cases[] = {{{0, 0}, 1}, {{14, 3}, 1}, {{-14, -3}, 1}, {{40, 0}, 0}, {{0, 25}, 0}, {{-40, 0}, 0}};
  ImageLayerData d = band();
  d.parallax = {0.5f, 0.5f};
  layer.setLayer(d);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "camera " << c.camera.x << ", " << c.camera.y);
    std::vector<DrawItem> quads = frameAt(c.camera);
    ASSERT_EQ(quads.size(), c.quads);
    if (c.quads) {
      EXPECT_EQ(quads[0].position, c.camera * 0.5f);
    }
  }
}

// A texture offset slides the picture inside the place it covers and wraps it there; the place
// itself stays put unless the layer repeats, when the copies go on past it. The picture is two
// units wide, red on its left half and green on its right, and sits over x -1..1.
TEST_F(ImageLayerDraw, ATextureOffsetSlidesAndWrapsThePictureWhereItIs) {
  struct Case {
    float offset;
    bool repeatX;
  };
  const Case cases[] = {{0, false},     {0.5f, false}, {0.25f, false}, {-0.25f, false},
                        {1.25f, false}, {0.25f, true}, {-0.75f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset << (c.repeatX ? ", repeating" : ""));
    ImageLayerData d;
    d.image = fixture("red_green.svg");
    d.pixelsPerUnit = 100;
    d.topLeft = {-1, 0.5f};
    d.repeatX = c.repeatX;
    layer.setLayer(d);
    layer.setTextureOffset({c.offset, 0});
    frameAt({0, 0});
    // Which half of the picture a world x shows: its place in the picture, moved on by the offset.
    for (float x = -2.25f; x < 2.3f; x += 0.5f) {
      SCOPED_TRACE(testing::Message() << "x " << x);
      const uint32_t got = canvas.pixel(int(std::lround(320 + x * 36)), 180) & 0xffffff;
      const bool inPlace = x > -1 && x < 1;
      if (!inPlace && !c.repeatX) {
        EXPECT_EQ(got, 0u) << "the picture never leaves its place";
        continue;
      }
      float f = (x + 1) / 2 + c.offset;
      f -= std::floor(f);
      EXPECT_EQ(got, f < 0.5f ? 0xff0000u : 0x00ff00u);
    }
  }
}

// Along y a positive offset moves the picture down: its bottom part wraps round to the top, and
// between them the pieces show every texel once.
TEST_F(ImageLayerDraw, AYOffsetWrapsTheBottomOfThePictureToTheTop) {
  ImageLayerData d = band();
  d.topLeft = {-0.5f, 0.25f};
  layer.setLayer(d);
  layer.setTextureOffset({0, 0.25f});
  std::vector<DrawItem> quads = frameAt({0, 0});
  ASSERT_EQ(quads.size(), 2u);
  std::sort(quads.begin(), quads.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.position.y > b.position.y; });
  const float texels = quads[0].texRect.h + quads[1].texRect.h;
  EXPECT_FLOAT_EQ(quads[0].position.y, 0.25f);
  EXPECT_FLOAT_EQ(quads[0].texRect.y / texels, 0.75f) << "the top shows the picture's last quarter";
  EXPECT_FLOAT_EQ(quads[0].texRect.h / texels, 0.25f);
  EXPECT_FLOAT_EQ(quads[1].position.y, 0.25f - 0.125f);
  EXPECT_FLOAT_EQ(quads[1].texRect.y, 0);
  EXPECT_FLOAT_EQ(quads[1].position.y - quads[1].size.y, -0.25f) << "the place's bottom edge is kept";
}

// A layer that fills a box of its object repeats the picture from the box's top-left corner,
// stops at the box's edges and goes where its object goes.
TEST_F(ImageLayerDraw, ALayerFillingABoxStaysInsideItAndFollowsItsObject) {
  ImageLayerData d;
  d.image = fixture("red_green.svg");
  d.pixelsPerUnit = 100;
  d.regionSize = {5, 1};
  layer.setLayer(d);
  for (float at : {0.0f, 1.5f}) {
    SCOPED_TRACE(testing::Message() << "object at x " << at);
    layer.transform().setPosition(Vec3{at, 0, 0});
    frameAt({0, 0});
    auto pixel = [&](float x, float y) {
      return canvas.pixel(int(std::lround(320 + x * 36)), int(std::lround(180 - y * 36))) & 0xffffff;
    };
    EXPECT_EQ(pixel(at - 2.25f, 0), 0xff0000u) << "red from the box's left edge";
    EXPECT_EQ(pixel(at - 0.75f, 0), 0x00ff00u);
    EXPECT_EQ(pixel(at + 1.75f, 0), 0xff0000u) << "the third copy, cut at the box";
    EXPECT_EQ(pixel(at + 2.75f, 0), 0u);
    EXPECT_EQ(pixel(at - 2.75f, 0), 0u);
    EXPECT_EQ(pixel(at, 0.75f), 0u);
    EXPECT_EQ(pixel(at, -0.75f), 0u);
  }
}

TEST_F(ImageLayerDraw, TintAndOpacityColourThePicture) {
  struct Case {
    Color color;
    uint32_t pixel;  // over the black clear colour
    size_t quads;
  };
  const Case cases[] = {
      {{1, 1, 1, 1}, 0xffffff, 1},
      {{1, 0.5f, 0.25f, 1}, 0xff8040, 1},
      {{1, 0.5f, 0.25f, 0.5f}, 0x804020, 1},
      {{1, 1, 1, 0}, 0x000000, 0},  // fully transparent: not even submitted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.pixel);
    ImageLayerData d = band();
    d.repeatX = true;
    d.color = c.color;
    layer.setLayer(d);
    std::vector<DrawItem> quads = frameAt({0.5f, 0});
    ASSERT_EQ(quads.empty(), c.quads == 0);
    if (!quads.empty()) {
      EXPECT_EQ(quads[0].color, c.color);
    }
    const uint32_t got = canvas.pixel(320, 180 + 9) & 0xffffff;  // inside the band (y -0.5..0)
    for (int shift : {16, 8, 0})
      EXPECT_NEAR(int(got >> shift & 255), int(c.pixel >> shift & 255), 2) << "channel at bit " << shift;
  }
}

TEST_F(ImageLayerDraw, ATinyPictureOverAHugeViewIsCappedNotStalled) {
  log::clearRecent();
  ImageLayerData d = band();
  d.pixelsPerUnit = 1e5f;  // 0.00016 units wide: millions of copies over the view
  d.repeatX = d.repeatY = true;
  layer.setLayer(d);
  std::vector<DrawItem> quads = frameAt({0, 0});
  EXPECT_LE(quads.size(), size_t(ImageLayerRenderer::kMaxCopies));
  EXPECT_GT(quads.size(), 0u);
  EXPECT_TRUE(log::contains(log::Level::Error, "copies of it; only"));
}

TEST_F(ImageLayerDraw, AMissingPictureDrawsNothingAndSaysSo) {
  log::clearRecent();
  ImageLayerData d = band();
  d.image = fixture("no_such_sky.png");
  layer.setLayer(d);
  EXPECT_TRUE(frameAt({0, 0}).empty());
  EXPECT_TRUE(log::contains(log::Level::Error, "no_such_sky.png"));
}

}  // namespace
}  // namespace fq::test
