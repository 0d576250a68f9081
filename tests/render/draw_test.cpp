// Drawing through the software canvas: where sprites land, which one is on top, mirroring,
// overlays, lines, tiles and the internal-resolution target.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "render/support/canvas.h"

namespace fq::test {
namespace {

// The expected rectangle is in output pixels with y running down, while the positions and the
// camera are in world units with y running up. The 360 px tall canvas shows twice orthoSize units,
// so a size of 5 gives 360 / 10 = 36 px a unit, and 2.5 gives 72.
struct LandingCase {
  const char* name;
  Vec2 cameraPos;
  float orthoSize;
  Vec2 spritePos;
  Vec2 pivot;
  Vec2 scale;
  SDL_Rect expected;  // pixels covered
};

// GoogleTest builds a new fixture for each case, so the camera, draw list and canvas of one case
// never leak into the next.
class SpriteLanding : public CanvasTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(SpriteLanding, CoversExactlyTheExpectedPixels) {
  const LandingCase& c = GetParam();
  camera.position = c.cameraPos;
  camera.orthographicSize = c.orthoSize;
  Sprite red = load("red_square.svg", 100, c.pivot);
  // A sprite that failed to load is still drawable, as a magenta placeholder, so the placeholder
  // flag is checked too before the pixels are judged.
  ASSERT_TRUE(red);
  ASSERT_FALSE(red.placeholder);
  // The size is in world units before scaling: the image's own width divided by the 100 pixels a
  // unit asked for. The scale of a case must not show up here.
  EXPECT_EQ(red.size, Vec2(1, 1));
  world.addSprite(red, {c.spritePos, 0, c.scale}, Color::white(), false, false, {});
  render();

  const SDL_Rect& e = c.expected;
  // x1 and y1 are the last covered pixels, hence the -1. For "centred", x runs from 374 to 374 +
  // 36 - 1 = 409 and y from 126 to 161, with the middle at (392, 144).
  int x1 = e.x + e.w - 1, y1 = e.y + e.h - 1, cx = e.x + e.w / 2, cy = e.y + e.h / 2;
  EXPECT_TRUE(isColor(e.x, e.y, kRed)) << "top-left corner";
  EXPECT_TRUE(isColor(x1, y1, kRed)) << "bottom-right corner";
  EXPECT_TRUE(isColor(cx, cy, kRed)) << "centre";
  // Two opposite corners that are red and four neighbours one pixel outside that are still the
  // clear colour pin every edge to the exact pixel.
  EXPECT_TRUE(isColor(e.x - 1, cy, kBlack)) << "left of it";
  EXPECT_TRUE(isColor(x1 + 1, cy, kBlack)) << "right of it";
  EXPECT_TRUE(isColor(cx, e.y - 1, kBlack)) << "above it";
  EXPECT_TRUE(isColor(cx, y1 + 1, kBlack)) << "below it";
}

// The lambda names each test after its case. GoogleTest needs these names to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteLanding,
    ::testing::Values(
        // 36 px a unit: (2, 1) is 72 px right of and 36 px above the centre (320, 180).
        LandingCase{"centred", {0, 0}, 5, {2, 1}, {0.5f, 0.5f}, {1, 1}, {374, 126, 36, 36}},
        // The camera moved and zoomed in (72 px a unit); the pivot is the bottom-left corner.
        LandingCase{"bottomLeftPivot", {10, -3}, 2.5f, {9, -3}, {0, 0}, {1, 1}, {248, 108, 72, 72}},
        // Scale 2 around a top-right pivot: the sprite grows down and to the left of it.
        LandingCase{"scaledTopRight", {0, 0}, 5, {0, 0}, {1, 1}, {2, 2}, {248, 180, 72, 72}},
        // A negative scale mirrors around the pivot: the square lies left of a bottom-left pivot.
        LandingCase{"mirroredAroundPivot", {0, 0}, 5, {0, 0}, {0, 0}, {-1, 1}, {284, 144, 36, 36}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasTest, RotationTurnsAroundThePivotCounterClockwise) {
  // A 2x1 bar with its pivot at the left end, turned 90 degrees, points up from the pivot.
  SpriteDesc d;
  d.path = fixture("red_green.svg");
  d.pixelsPerUnit = 100;
  // The pivot is a fraction of the sprite's size counted from the bottom-left, so this is the
  // middle of the left edge.
  d.pivot = {0, 0.5f};
  Sprite bar = sprites.load(d);
  world.addSprite(bar, {{0, 0}, 90, {1, 1}}, Color::white(), false, false, {});
  render();
  // The turned bar covers x 302..338 and y 108..180: the red half next to the pivot down to y 180,
  // the green half above y 144.
  EXPECT_TRUE(isColor(320, 180 - 18, kRed)) << "near end of the bar, above the pivot";
  EXPECT_TRUE(isColor(320, 180 - 54, kGreen)) << "far end of the bar";
  // A clockwise turn would put the bar here, at y 180..252.
  EXPECT_TRUE(isColor(320, 180 + 18, kBlack)) << "nothing below the pivot";
  // Without any rotation the bar would cover x 320..392 and y 162..198, and this pixel would be
  // red.
  EXPECT_TRUE(isColor(320 + 36, 180 - 4, kBlack)) << "nothing to the right";
}

// The key compares the layer first, then the order, then the sequence; the greater value is drawn
// later and so ends up on top.
struct OrderCase {
  const char* name;
  const char* redLayer;
  int redOrder;
  uint32_t redSequence;
  const char* blueLayer;
  int blueOrder;
  uint32_t blueSequence;
  bool redOnTop;
};

class SortingOrder : public CanvasTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SortingOrder, DecidesWhichOverlappingSpriteIsOnTop) {
  const OrderCase& c = GetParam();
  // The names run from back to front, and a name's position is its index: "Background" is 0,
  // "Front" is 3.
  SortingLayers layers({"Background", "Default", "Player", "Front"});
  Sprite red = load("red_square.svg"), blue = load("blue_square.svg");
  // Added blue first, then red, in both orders of the sequence numbers: only the key decides.
  world.addSprite(blue, {{0.25f, 0}, 0, {1, 1}}, Color::white(), false, false,
                  {layers.index(c.blueLayer), c.blueOrder, c.blueSequence});
  world.addSprite(red, {{0, 0}, 0, {1, 1}}, Color::white(), false, false,
                  {layers.index(c.redLayer), c.redOrder, c.redSequence});
  render();
  // The overlap is right of the centre; the far left is red only, the far right blue only.
  EXPECT_TRUE(isColor(324, 180, c.redOnTop ? kRed : kBlue));
  // Red covers x 302..338 and blue, a quarter unit (9 px) further right, x 311..347. So 324 lies
  // in the overlap, 305 in red alone and 345 in blue alone, which also shows that both were drawn.
  EXPECT_TRUE(isColor(305, 180, kRed));
  EXPECT_TRUE(isColor(345, 180, kBlue));
}

INSTANTIATE_TEST_SUITE_P(Cases, SortingOrder,
                         ::testing::Values(OrderCase{"layerBeatsOrder", "Front", -5, 1, "Default", 100, 2, true},
                                           OrderCase{"lowerLayerBelow", "Background", 10, 2, "Player", 0, 1, false},
                                           OrderCase{"higherOrderOnTop", "Default", 2, 1, "Default", 1, 2, true},
                                           OrderCase{"negativeOrderBelow", "Default", -1, 2, "Default", 0, 1, false},
                                           OrderCase{"tieLaterCreatedOnTop", "Default", 0, 7, "Default", 0, 3, true},
                                           OrderCase{"tieEarlierCreatedBelow", "Default", 0, 3, "Default", 0, 7,
                                                     false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SortingLayers, UnknownNameIsReportedOnceAndDrawnOnDefault) {
  // The count below looks at the recent messages, so those left by earlier tests must go first.
  log::clearRecent();
  SortingLayers layers({"Background", "Default", "Front"});
  EXPECT_EQ(layers.index("Front"), 2);
  // An unknown name falls back to the index of "Default", which is 1 in this table. The second
  // lookup gives the same answer but must not log again.
  EXPECT_EQ(layers.index("Fornt"), 1);
  EXPECT_EQ(layers.index("Fornt"), 1);
  EXPECT_EQ(log::count("Unknown sorting layer \"Fornt\""), 1u);
}

TEST(SortingLayers, ComeFromTheProjectTableOrAreRefused) {
  SortingLayers layers;
  ASSERT_TRUE(layers.loadProject(std::string(FQ_CONTENT_DIR) + "/project.json"));
  // Only the relative order is checked, so the project can add layers between these without
  // breaking the test.
  EXPECT_LT(layers.index("Background"), layers.index("Default"));
  EXPECT_LT(layers.index("Player"), layers.index("Front"));
  EXPECT_TRUE(layers.has("HidingZone"));

  // In turn: no JSON at all, the key missing, the key holding a string instead of an array, and an
  // array with an entry that is not a string. The last one starts with a valid name, so a loader
  // that fills its list while still checking would be caught.
  const char* broken[] = {"not json", R"({"layers": []})", R"({"sortingLayers": "Front"})",
                          R"({"sortingLayers": ["Front", 3]})"};
  std::string path = std::string(FQ_BINARY_DIR) + "/sorting_layers_broken.json";
  for (const char* text : broken) {
    SortingLayers kept({"A", "B"});
    {
      // The file has to be closed before loadProject reads it, or the text could still sit in the
      // stream's buffer.
      std::FILE* f = std::fopen(path.c_str(), "w");
      ASSERT_NE(f, nullptr);
      std::fputs(text, f);
      std::fclose(f);
    }
    // Cleared on each round; otherwise the error from the previous text would satisfy the check
    // for this one.
    log::clearRecent();
    EXPECT_FALSE(kept.loadProject(path)) << text;
    EXPECT_TRUE(log::contains(log::Level::Error, "Sorting layers")) << text;
    EXPECT_EQ(kept.names(), (std::vector<std::string>{"A", "B"})) << "a broken file leaves the order as it was";
  }
  std::remove(path.c_str());
  EXPECT_FALSE(SortingLayers().loadProject("/nonexistent/project.json"));
}

// The two ways to mirror cancel out: the result is mirrored when exactly one of flipX and a
// negative scaleX is set.
struct FlipCase {
  const char* name;
  bool flipX;
  float scaleX;
  bool mirrored;
};

class FlipX : public CanvasTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(FlipX, MirrorsTheSprite) {
  const FlipCase& c = GetParam();
  Sprite rg = load("red_green.svg");  // red left half, green right half
  world.addSprite(rg, {{0, 0}, 0, {c.scaleX, 1}}, Color::white(), c.flipX, false, {});
  render();
  // The sprite is 72 px wide and covers x 284..356, so 302 and 338 are the middles of its left and
  // right halves.
  EXPECT_TRUE(isColor(320 - 18, 180, c.mirrored ? kGreen : kRed));
  EXPECT_TRUE(isColor(320 + 18, 180, c.mirrored ? kRed : kGreen));
}

INSTANTIATE_TEST_SUITE_P(Cases, FlipX,
                         ::testing::Values(FlipCase{"plain", false, 1, false}, FlipCase{"flipX", true, 1, true},
                                           FlipCase{"negativeScale", false, -1, true},
                                           FlipCase{"flipXAndNegativeScale", true, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasTest, ColourTintsAndAlphaBlends) {
  clearColor = Color::white();
  Sprite red = load("red_square.svg");
  world.addSprite(red, {{-2, 0}, 0, {1, 1}}, Color{1, 1, 1, 0.5f}, false, false, {});
  world.addSprite(load("red_green.svg"), {{2, 0}, 0, {1, 1}}, Color{0, 1, 1, 1}, false, false, {});
  render();
  // Green and blue come out as 0 * 0.5 + 255 * 0.5 = 127.5, rounded to 128, while red stays at
  // 255.
  EXPECT_TRUE(isColor(320 - 72, 180, {255, 128, 128})) << "half-transparent red over white";
  // The tint multiplies channel by channel: (1, 0, 0) times (0, 1, 1) is black, and green passes
  // through unchanged.
  EXPECT_TRUE(isColor(320 + 72 - 18, 180, kBlack)) << "red tinted by cyan";
  EXPECT_TRUE(isColor(320 + 72 + 18, 180, kGreen)) << "green tinted by cyan";
}

TEST_F(CanvasTest, MissingSpriteIsReportedOnceAndDrawnMagenta) {
  log::clearRecent();
  Sprite a = load("no_such_sprite.svg");
  // The second load of the same missing path must return a placeholder again without adding a
  // second message.
  Sprite b = load("no_such_sprite.svg");
  EXPECT_TRUE(a.placeholder);
  EXPECT_TRUE(b.placeholder);
  EXPECT_EQ(log::count("no_such_sprite.svg"), 1u);
  EXPECT_TRUE(log::contains(log::Level::Error, "Sprite image could not be loaded"));
  world.addSprite(a, {{0, 0}, 0, {1, 1}}, Color::white(), false, false, {});
  render();
  EXPECT_TRUE(isColor(320, 180, kMagenta));
}

TEST_F(CanvasTest, SvgIsRasterisedAtTheChosenDensityAndCachedBySize) {
  Sprite a = load("red_green.svg");
  EXPECT_EQ(store.width(a.image), 72);  // 2 units at 36 px a unit
  EXPECT_EQ(store.height(a.image), 36);
  // The same path at the same density gives back the same image id instead of a second raster.
  EXPECT_EQ(load("red_green.svg").image, a.image);
  // The density is part of what identifies a cached image, so the next load makes a new raster of
  // 2 * 72 = 144 px.
  sprites.setRasterPixelsPerUnit(72);
  Sprite b = load("red_green.svg");
  EXPECT_NE(b.image, a.image);
  EXPECT_EQ(store.width(b.image), 144);
  EXPECT_EQ(b.size, a.size) << "the world size does not depend on the raster density";
}

TEST_F(CanvasTest, SubRectangleCutsAnAtlasCell) {
  SpriteDesc d;
  d.path = fixture("red_green.svg");
  // The rectangle is in the SVG's own units, not in raster pixels: at 36 px a unit the raster is
  // only 72 px wide, so x 100 would lie beyond it.
  d.sourceRect = {100, 0, 100, 100};  // the green half
  Sprite green = sprites.load(d);
  EXPECT_EQ(green.size, Vec2(1, 1));
  world.addSprite(green, {{0, 0}, 0, {1, 1}}, Color::white(), false, false, {});
  render();
  // Both samples lie near the edges of the 36 px square. Squeezing in the whole picture would turn
  // the left one red.
  EXPECT_TRUE(isColor(320 - 16, 180, kGreen));
  EXPECT_TRUE(isColor(320 + 16, 180, kGreen));
}

TEST_F(CanvasTest, DarkRoomDarkensOutsideTheLightOnly) {
  clearColor = Color::white();
  camera.position = {1, 0};
  // Light around (3, 1), radius 2 units = 72 px; its centre is at (392, 144) on the canvas.
  world.addDarkRoom({3, 1}, 2, Color{0, 0, 0, 1}, 0);
  render();
  for (auto [x, y] : {std::pair{392, 144}, {392 + 50, 144}, {392, 144 - 50}, {392 - 35, 144 + 35}})
    EXPECT_TRUE(isColor(x, y, kWhite)) << "inside at " << x << "," << y;
  // (332, 84) is 60 px off on both axes, inside the light's bounding square but about 85 px from
  // its centre, so a square light would fail here.
  for (auto [x, y] : {std::pair{392 + 80, 144}, {392, 144 + 80}, {392 - 60, 144 - 60}, {0, 0}, {639, 359}, {10, 300}})
    EXPECT_TRUE(isColor(x, y, kBlack)) << "outside at " << x << "," << y;
}

TEST_F(CanvasTest, DarkRoomLightOffTheScreenLeavesAllDark) {
  clearColor = Color::white();
  world.addDarkRoom({50, 0}, 2, Color{0, 0, 0, 0.75f}, 0);
  render();
  // The light's centre is 50 * 36 = 1800 px right of the middle. What remains of white under black
  // at 0.75 is 255 * 0.25, about 64.
  for (auto [x, y] : {std::pair{0, 0}, {320, 180}, {639, 359}}) EXPECT_TRUE(isColor(x, y, {64, 64, 64}));
}

TEST_F(CanvasTest, OverlaysDrawOverTheWorldInTheirOwnOrder) {
  Sprite red = load("red_square.svg");
  world.addFill(Color{1, 1, 1, 1}, 5);  // flash on top ...
  world.addFill(Color{0, 0, 1, 1}, 1);  // ... of a blue fade
  world.addSprite(red, {{0, 0}, 0, {1, 1}}, Color::white(), false, false, {100, 100, 100});
  render();
  EXPECT_TRUE(isColor(320, 180, kWhite));
  world.clear();
  world.addSprite(red, {{0, 0}, 0, {1, 1}}, Color::white(), false, false, {});
  world.addFill(Color{1, 1, 1, 0.5f}, 0);
  render();
  EXPECT_TRUE(isColor(320, 180, {255, 128, 128})) << "a half-transparent fade lets the world through";
}

TEST_F(CanvasTest, PolylineIsDrawnWithItsWidth) {
  Vec2 pts[] = {{-3, 0}, {0, 0}, {0, 3}};
  world.addPolyline(pts, 0.5f, Color::green(), false, {});
  render();
  EXPECT_TRUE(isColor(320 - 54, 180, kGreen)) << "on the first segment";
  // The width of 0.5 units is 18 px, so the line reaches 9 px to each side: 8 is inside, 12 is
  // outside.
  EXPECT_TRUE(isColor(320 - 54, 180 - 8, kGreen)) << "within half the width";
  EXPECT_TRUE(isColor(320 - 54, 180 - 12, kBlack)) << "beyond half the width";
  EXPECT_TRUE(isColor(320, 180 - 54, kGreen)) << "on the second segment";
  // The first segment ends at x 320 and the second at y 180, so neither covers this pixel; only
  // the joined corner does, which reaches to (329, 189).
  EXPECT_TRUE(isColor(320 + 6, 180 + 6, kGreen)) << "the outer corner is filled by the mitre";
  EXPECT_TRUE(isColor(320 + 36, 180 - 36, kBlack)) << "inside the bend stays empty";
}

TEST_F(CanvasTest, TilesDrawFromTheTilesetAndSkipEmptyCells) {
  TileLayerData t;
  t.tileWidth = t.tileHeight = 16;
  t.columns = 2;
  t.width = 3;
  t.height = 2;
  // Row 0 (top): blue, empty, yellow/red tile; row 1: yellow/red mirrored, blue, blue.
  t.ids = {1, 0, 2, 2 | kTileFlipH, 1, 1};
  // The origin is the grid's top-left corner: one unit left of and above the centre is pixel (284,
  // 144).
  t.origin = {-1, 1};
  int w = 0, h = 0;
  ImageId tileset = sprites.image(fixture("tiles.png"), 1, &w, &h);
  // Image id 0 means there is no image, and the tile checks below would mean nothing without one.
  ASSERT_NE(tileset, 0u);
  world.addTiles(t, tileset, {1, 1}, {});
  render();
  // Cell (col, row) covers x 284+36col .. and y 144+36row ...
  EXPECT_TRUE(isColor(284 + 18, 144 + 18, kBlue));
  EXPECT_TRUE(isColor(284 + 36 + 18, 144 + 18, kBlack)) << "empty cell";
  EXPECT_TRUE(isColor(284 + 72 + 4, 144 + 18, kRed)) << "left half of tile 2";
  EXPECT_TRUE(isColor(284 + 72 + 30, 144 + 18, kYellow)) << "right half of tile 2";
  EXPECT_TRUE(isColor(284 + 4, 144 + 36 + 18, kYellow)) << "mirrored tile 2";
  EXPECT_TRUE(isColor(284 + 30, 144 + 36 + 18, kRed)) << "mirrored tile 2";
  EXPECT_TRUE(isColor(284 + 72 + 18, 144 + 36 + 18, kBlue));
  // The third column ends at x 392; this pixel is 2 px past it.
  EXPECT_TRUE(isColor(284 + 108 + 2, 144 + 18, kBlack)) << "right of the grid";
}

TEST_F(CanvasTest, DiagonalFlipTransposesATile) {
  TileLayerData t;
  t.tileWidth = t.tileHeight = 16;
  t.columns = 2;
  t.width = 3;
  t.height = 1;
  // Tile 2 is red on the left, yellow on the right; transposed, red is on top.
  t.ids = {2 | kTileFlipD, 2 | kTileFlipD | kTileFlipV, 2 | kTileFlipD | kTileFlipH};
  t.origin = {0, 1};
  world.addTiles(t, sprites.image(fixture("tiles.png"), 1), {1, 1}, {});
  render();
  // Cells cover y 144..180; x 320.., 356.., 392..
  EXPECT_TRUE(isColor(320 + 18, 144 + 4, kRed)) << "D: red on top";
  EXPECT_TRUE(isColor(320 + 18, 144 + 32, kYellow));
  // The transpose comes before the other flips. Flipping tile 2 vertically first would change
  // nothing, and red would then end up on top.
  EXPECT_TRUE(isColor(356 + 18, 144 + 4, kYellow)) << "D then V: red at the bottom";
  EXPECT_TRUE(isColor(356 + 18, 144 + 32, kRed));
  // Mirroring first would move red to the right and the transpose would then put it at the bottom,
  // so this also fixes the order.
  EXPECT_TRUE(isColor(392 + 18, 144 + 4, kRed)) << "D then H: still red on top";
  EXPECT_TRUE(isColor(392 + 18, 144 + 32, kYellow));
}

// A red unit square at `at`, drawn through a 320x180 internal target (18 px a unit) onto an
// output `width` x 360 px; `frame` adjusts the frame (camera, density) before it is drawn.
struct RedSquareOnTarget {
  ImageStore store;
  SpriteLibrary sprites{store};
  SoftwareCanvas canvas;

  RedSquareOnTarget(int width, Vec2 at, const std::function<void(FrameDesc&)>& frame = {}) : canvas{width, 360, store} {
    sprites.setRasterPixelsPerUnit(18);
    if (!canvas.ok()) return;
    canvas.device().setInternalResolution(320, 180);
    SpriteDesc d;
    d.path = fixture("red_square.svg");
    Sprite red = sprites.load(d);
    DrawList world;
    world.addSprite(red, {at, 0, {1, 1}}, Color::white(), false, false, {});
    FrameDesc f;
    f.world = &world;
    if (frame) frame(f);
    canvas.device().renderFrame(f);
  }
  bool redAt(float x, float y) { return (canvas.pixel(int(x), int(y)) & 0xffffff) == 0xff0000; }
};

TEST(InternalTarget, FollowsTheOutputAspectAndScalesUpOnce) {
  RedSquareOnTarget t(800, {2, 0});
  ASSERT_TRUE(t.canvas.ok());
  SoftwareCanvas& canvas = t.canvas;
  EXPECT_EQ(canvas.device().targetHeight(), 180);
  EXPECT_EQ(canvas.device().targetWidth(), 400) << "a wider window shows more world, not stretched pixels";
  // 18 px a unit on the target, 36 on the output: the sprite covers x 454..490 around y 180.
  auto red_at = [&](int x, int y) { return t.redAt(x, y); };
  EXPECT_TRUE(red_at(400 + 72 - 16, 180));
  EXPECT_TRUE(red_at(400 + 72 + 16, 180 + 16));
  EXPECT_FALSE(red_at(400 + 72 - 20, 180));
  EXPECT_FALSE(red_at(400 + 72 + 20, 180));
}

// Given the raster density, the world is drawn 1:1 into as much of the target as the view needs
// and the zoom is applied in the stretch; zoomed out past what that allows, it is drawn scaled.
// Either way a sprite lands where the camera's exact zoom puts it on the output.
TEST(InternalTarget, ZoomedCameraShowsTheWorldAtItsExactScale) {
  for (float size : {5.0f, 5.625f, 4.0f, 2.5f, 12.0f}) {
    SCOPED_TRACE(size);
    RedSquareOnTarget t(640, {2, 1}, [size](FrameDesc& f) {
      f.camera.orthographicSize = size;
      f.worldPixelsPerUnit = 18;
    });
    ASSERT_TRUE(t.canvas.ok());
    SoftwareCanvas& canvas = t.canvas;
    const float ppu = 360 / (2 * size);  // output pixels per unit at this zoom
    const float cx = 320 + 2 * ppu, cy = 180 - 1 * ppu, half = 0.5f * ppu;
    auto redAt = [&](float x, float y) { return t.redAt(x, y); };
    const float in = std::max(0.0f, half - 3), out = half + 3;
    EXPECT_TRUE(redAt(cx, cy));
    EXPECT_TRUE(redAt(cx - in, cy - in) && redAt(cx + in, cy + in)) << "the corners are where the zoom puts them";
    EXPECT_FALSE(redAt(cx - out, cy) || redAt(cx + out, cy) || redAt(cx, cy - out) || redAt(cx, cy + out));
    EXPECT_EQ(canvas.device().targetHeight(), 180) << "the nominal target stays the internal resolution";
  }
}

TEST(InternalTarget, SetsTheSvgDensityBeforeTheFirstFrame) {
  RenderSystem rs;
  SoftwareCanvas canvas{1280, 720, rs.images()};
  // The width is worked out from the window's shape: 180 * 1280 / 720 = 320.
  canvas.device().setInternalResolution(0, 180);
  EXPECT_EQ(canvas.device().targetWidth(), 320) << "known before the target is made";
  // Attaching the device is what passes the density on to the sprite library, so the internal
  // resolution is set before it. No frame is drawn in this test.
  rs.setDevice(&canvas.device());
  EXPECT_EQ(rs.sprites().rasterPixelsPerUnit(), 18) << "180 px over the default 10 units of height";
}

}  // namespace
}  // namespace fq::test
