// Renderer components in a world, drawn by the render subsystem into a software canvas.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/ghost_trail.h"
#include "engine/render/line_renderer.h"
#include "engine/render/overlays.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/tile_layer_renderer.h"
#include "render/support/canvas.h"

namespace fq::test {
namespace {

// Checks renderer components through the pixels, draw lists and logs they leave behind, and
// particle emitters through their live particles. The drawing tests share a fixture whose render
// subsystem draws into a 640x360 software canvas: they place objects, call world.step() to produce
// a frame, then read pixels back. With the camera at the origin a world unit is 36 pixels and
// world up is screen up, so world (1, 1) is pixel (356, 144). The sprite description test needs no
// world, and the particle tests build their own seeded worlds so that their runs can be repeated.
class SceneDraw : public ::testing::Test {
 protected:
  World world{7};
  RenderSystem& rs = world.addSubsystem(std::make_unique<RenderSystem>());
  // Declared after world and rs because it is built from the render system's images; members are
  // destroyed in reverse, so the canvas goes before the world that owns them.
  SoftwareCanvas canvas{640, 360, rs.images()};
  GameObject& cameraObject = world.createObject("Main Camera");
  Camera& camera = cameraObject.addComponent<Camera>();

  // The device has to be set before a test's first step, or nothing reaches the canvas. Layers are
  // listed from back to front, so "Front" covers "Default". The tag goes with the Camera::main
  // lookup tested below.
  void SetUp() override {
    ASSERT_TRUE(canvas.ok());
    rs.setDevice(&canvas.device());
    rs.sortingLayers().setOrder({"Background", "Default", "Player", "Front"});
    cameraObject.setTag("MainCamera");
  }

  // The position is local: under a parent it goes through the parent's transform. The file name
  // doubles as the object's name, and the returned reference belongs to the world.
  SpriteRenderer& spriteAt(const char* file, Vec2 pos, GameObject* parent = nullptr) {
    GameObject& o = world.createObject(file, parent);
    o.transform().setLocalPosition(pos);
    auto& sr = o.addComponent<SpriteRenderer>();
    sr.setSprite(fixture(file));
    return sr;
  }
  // Unpacks a pixel with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the top byte
  // is ignored.
  Rgb at(int x, int y) const {
    uint32_t p = canvas.pixel(x, y);
    return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
  }
  // The tolerance applies to each channel separately and is inclusive: with 8, a red of 247 still
  // passes for 255 and 246 does not.
  bool isColor(int x, int y, Rgb want, int tol = 8) const {
    Rgb g = at(x, y);
    return std::abs(g.r - want.r) <= tol && std::abs(g.g - want.g) <= tol && std::abs(g.b - want.b) <= tol;
  }
};

TEST_F(SceneDraw, SpriteUsesTheWorldTransformOfItsObject) {
  // The parent faces left (negative x scale); the child sits one unit "ahead" and one up.
  GameObject& hero = world.createObject("hero");
  hero.transform().setLocalPosition(Vec2{1, 0});
  hero.transform().setLocalScale(Vec2{-1, 1});
  spriteAt("red_green.svg", {1, 1}, &hero);
  world.step();
  // World position (0, 1): centre (320, 144), mirrored so green is on the left.
  EXPECT_TRUE(isColor(320 - 18, 144, kGreen));
  EXPECT_TRUE(isColor(320 + 18, 144, kRed));
  // 40 pixels from the centre is past the sprite's edge, so the background shows.
  EXPECT_TRUE(isColor(320 + 40, 144, kBlack));
}

// The squares are 36 pixels wide: red covers x from about 302 to 338 and blue, a quarter unit to
// the right, from 311 to 347. Pixel 324 lies in both and shows which is on top.
TEST_F(SceneDraw, OrderFollowsLayerThenOrderThenCreation) {
  SpriteRenderer& red = spriteAt("red_square.svg", {0, 0});
  SpriteRenderer& blue = spriteAt("blue_square.svg", {0.25f, 0});
  world.step();
  EXPECT_TRUE(isColor(324, 180, kBlue)) << "equal keys: created later is on top";
  red.setOrderInLayer(1);
  world.step();
  EXPECT_TRUE(isColor(324, 180, kRed));
  blue.setSortingLayer("Front");
  world.step();
  EXPECT_TRUE(isColor(324, 180, kBlue)) << "a higher layer beats a higher order";
  blue.gameObject().setActive(false);
  world.step();
  // Pixel 345 is covered by blue alone, so black here means blue is gone and not merely hidden
  // behind red.
  EXPECT_TRUE(isColor(345, 180, kBlack)) << "an inactive object is not drawn";
  blue.gameObject().setActive(true);
  world.step();
  EXPECT_TRUE(isColor(324, 180, kBlue)) << "re-enabled, it keeps its place in the order";
}

// The camera sits on the sprite, which puts it at the canvas centre. At 360 / (2 * 2.5) = 72
// pixels a unit its half width is 36, so 34 is just inside and 38 just outside.
TEST_F(SceneDraw, CameraPositionAndSizeDecideTheView) {
  spriteAt("red_square.svg", {4, -2});
  cameraObject.transform().setPosition(Vec2{4, -2});
  camera.orthographicSize = 2.5f;  // 72 px a unit
  world.step();
  EXPECT_TRUE(isColor(320 - 34, 180 - 34, kRed));
  EXPECT_TRUE(isColor(320 + 34, 180 + 34, kRed));
  EXPECT_TRUE(isColor(320 + 38, 180, kBlack));
  // One unit right of and above the camera is 72 pixels right and 72 up, and screen y grows
  // downwards.
  EXPECT_EQ(camera.worldToScreenPoint({5, -1}), Vec2(320 + 72, 180 - 72));
  EXPECT_EQ(camera.screenToWorldPoint({320 + 72, 180 - 72}), Vec2(5, -1));
  EXPECT_EQ(Camera::main(world), &camera);
}

// Turned by 90 degrees about (1, 0), the local segment from (0, 0) to (2, 0) runs from world (1,
// 0) to (1, 2). In world space the same points are used as they stand.
TEST_F(SceneDraw, LineInLocalSpaceMovesAndTurnsWithItsObject) {
  GameObject& o = world.createObject("rope");
  o.transform().setLocalPosition(Vec2{1, 0});
  o.transform().setLocalRotation(90);
  auto& line = o.addComponent<LineRenderer>();
  line.useWorldSpace = false;
  line.width = 0.25f;
  line.color = Color::green();
  line.points = {{0, 0, 0}, {2, 0, 0}};
  world.step();
  EXPECT_TRUE(isColor(320 + 36, 180 - 36, kGreen)) << "world (1, 1) is on the turned line";
  EXPECT_TRUE(isColor(320 + 72, 180, kBlack)) << "world (2, 0) would be on it unturned";
  line.useWorldSpace = true;
  world.step();
  EXPECT_TRUE(isColor(320 + 36, 180, kGreen));
}

TEST_F(SceneDraw, DarkRoomFollowsItsTargetAndFlashFadesOut) {
  rs.clearColor = Color::white();
  camera.backgroundColor = Color::white();
  GameObject& hero = world.createObject("hero");
  GameObject& room = world.createObject("room");
  auto& dark = room.addComponent<DarkRoom>();
  dark.target = &hero;
  dark.radius = 1;
  dark.darkness = Color::black();
  hero.transform().setPosition(Vec2{-4, 0});
  world.step();
  // The hero at x = -4 is drawn at 320 - 4 * 36 = 176, inside the lit circle of 36 pixels.
  EXPECT_TRUE(isColor(320 - 144, 180, kWhite)) << "lit around the hero";
  EXPECT_TRUE(isColor(320, 180, kBlack)) << "dark at the room's own position";

  // The darkness would otherwise cover the corner pixel that the flash is read from.
  room.setActive(false);
  GameObject& fx = world.createObject("flash");
  auto& flash = fx.addComponent<ScreenFlash>();
  flash.color = Color::red();
  flash.flash(0.5f);
  world.step();
  EXPECT_GT(flash.alpha(), 0.9f);
  EXPECT_TRUE(isColor(10, 10, {255, 4, 4}, 12));
  // 40 steps of 1/60 s are about 0.67 s, longer than the 0.5 s flash, so alpha must have reached
  // exactly zero.
  for (int i = 0; i < 40; ++i) world.step();
  EXPECT_EQ(flash.alpha(), 0.0f);
  EXPECT_TRUE(isColor(10, 10, kWhite));
}

TEST_F(SceneDraw, GhostTrailLeavesFadingCopiesWhileAllowed) {
  SpriteRenderer& sr = spriteAt("red_square.svg", {-4, 0});
  auto& trail = sr.gameObject().addComponent<GhostTrail>();
  trail.interval = 0.1f;
  trail.lifetime = 0.5f;
  world.step();
  EXPECT_EQ(trail.liveGhosts(), 0) << "off by default";
  trail.allowGhost = true;
  // 12 steps last 0.2 s, time for about two copies at one per 0.1 s, and move the sprite 12 * 0.25
  // = 3 units, from -4 to -1.
  for (int i = 0; i < 12; ++i) {
    sr.gameObject().transform().translate({0.25f, 0});
    world.step();
  }
  EXPECT_GE(trail.liveGhosts(), 2);
  // The sprite is now at x = -1; a copy left a few frames ago, further left, is faint red.
  Rgb behind = at(320 - 36 - 36 - 10, 180);
  // Above 30 rules out the black background and below 250 rules out a copy at full strength.
  EXPECT_GT(behind.r, 30);
  EXPECT_LT(behind.r, 250);
  EXPECT_TRUE(isColor(320 - 36, 180, kRed)) << "the sprite itself is drawn over its copies";
  trail.allowGhost = false;
  // About 0.67 s outlasts the 0.5 s lifetime of even the newest copy.
  for (int i = 0; i < 40; ++i) world.step();
  EXPECT_EQ(trail.liveGhosts(), 0) << "old copies fade away, no new ones";
}

TEST_F(SceneDraw, ScreenshotOfTheFrameIsWrittenWithoutAWindow) {
  spriteAt("red_square.svg", {2, 1});
  world.step();
  std::string path = std::string(FQ_BINARY_DIR) + "/render_screenshot_test.png";
  // The 640x360 view is saved at double size. The sprite's top left corner, pixel (374, 126) in
  // the view, lands at (748, 252) and its side becomes 72 pixels, so adding 36 to both reaches its
  // centre.
  ASSERT_TRUE(saveFrameScreenshot(rs, 1280, 720, 640, 360, path));
  SDL_Surface* shot = IMG_Load(path.c_str());
  ASSERT_NE(shot, nullptr);
  // Converted to a fixed format so that the channel order does not depend on how the image was
  // loaded.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
  // The pitch is in bytes and may include padding, hence the division by 4 for a row of 32-bit
  // pixels. The mask drops alpha.
  auto px = [&](int x, int y) { return static_cast<uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x] & 0xffffff; };
  EXPECT_EQ(argb->w, 1280);
  EXPECT_EQ(px(748 + 36, 252 + 36), 0xff0000u);
  EXPECT_EQ(px(700, 252 + 36), 0u);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(shot);
  std::remove(path.c_str());
  EXPECT_FALSE(saveFrameScreenshot(rs, 64, 64, 0, 0, "/nonexistent-dir/x.png"));
  EXPECT_TRUE(log::contains(log::Level::Error, "Screenshot /nonexistent-dir/x.png not written"));
}

// The draw list is filled even with no device to draw it, and the disabled sprite is left out of
// it.
TEST_F(SceneDraw, WithoutADeviceTheFrameIsStillBuilt) {
  rs.setDevice(nullptr);
  spriteAt("red_square.svg", {0, 0});
  SpriteRenderer& hidden = spriteAt("blue_square.svg", {1, 0});
  hidden.setEnabled(false);
  world.step();
  ASSERT_EQ(rs.worldList().items().size(), 1u);
  EXPECT_EQ(rs.worldList().items()[0].position, Vec2(0, 0));
}

TEST_F(SceneDraw, TileLayerOfTheWrongSizeIsRefusedWithAnError) {
  // Cleared first so that an error logged by an earlier test cannot satisfy the check below.
  log::clearRecent();
  GameObject& o = world.createObject("tiles");
  auto& tl = o.addComponent<TileLayerRenderer>();
  TileLayerData d;
  d.tilesetImage = fixture("tiles.png");
  d.width = 3;
  d.height = 2;
  // A 3x2 grid needs six ids; the whole layer is refused, not drawn in part.
  d.ids = {1, 1, 1};
  tl.setLayer(d);
  world.step();
  EXPECT_TRUE(log::contains(log::Level::Error, "3 ids for a 3x2 grid"));
  EXPECT_TRUE(rs.worldList().empty());
}

TEST(SpriteField, ReadsAPathOrADescriptionAndRefusesTheRest) {
  FieldContext ctx;
  std::string err;
  SpriteDesc d;
  ASSERT_TRUE(FieldTraits<SpriteDesc>::fromJson(Json("sprites/hero.svg"), d, ctx, err)) << err;
  EXPECT_EQ(d.path, "sprites/hero.svg");
  // A description that holds nothing but a path is written back as the short string form.
  EXPECT_EQ(FieldTraits<SpriteDesc>::toJson(d), Json("sprites/hero.svg"));
  Json full = Json::parse(R"({"path": "a.png", "pixelsPerUnit": 32, "pivot": [0.5, 0], "rect": [16, 0, 16, 16]})");
  ASSERT_TRUE(FieldTraits<SpriteDesc>::fromJson(full, d, ctx, err)) << err;
  EXPECT_EQ(d.pixelsPerUnit, 32);
  EXPECT_EQ(d.pivot, Vec2(0.5f, 0));
  EXPECT_EQ(d.sourceRect, (Rect{16, 0, 16, 16}));
  SpriteDesc back;
  ASSERT_TRUE(FieldTraits<SpriteDesc>::fromJson(FieldTraits<SpriteDesc>::toJson(d), back, ctx, err));
  EXPECT_EQ(back.sourceRect, d.sourceRect);
  // In turn: neither string nor object, no path, a zero scale, a rectangle of two numbers, and a
  // pivot that is not a pair.
  for (const char* bad : {R"(12)", R"({"pixelsPerUnit": 3})", R"({"path": "a.png", "pixelsPerUnit": 0})",
                          R"({"path": "a.png", "rect": [1, 2]})", R"({"path": "a.png", "pivot": "middle"})"}) {
    SpriteDesc keep;
    keep.path = "unchanged";
    // Emptied each round so that a message left by the previous case cannot pass for this one's.
    err.clear();
    EXPECT_FALSE(FieldTraits<SpriteDesc>::fromJson(Json::parse(bad), keep, ctx, err)) << bad;
    EXPECT_FALSE(err.empty()) << bad;
    // A refused value must leave the target as it was, so a failed read cannot half overwrite it.
    EXPECT_EQ(keep.path, "unchanged") << bad;
  }
}

// ----------------------------------------------------------------------------------------------

struct ParticleRun {
  std::vector<Vec2> positions;
  int count = 0;
};

// Wakes the emitter only after configure has run, so settings such as playOnAwake are in place by
// then. The results are copied out because the world, and the emitter with it, ends with this
// function.
ParticleRun runEmitter(uint64_t seed, int frames, const std::function<void(ParticleEmitter&)>& configure) {
  World w{seed};
  // Fields are set before the object wakes, as a template would set them.
  GameObject& o = w.createObject("fx", nullptr, false);
  auto& pe = o.addComponent<ParticleEmitter>();
  configure(pe);
  o.setActive(true);
  for (int i = 0; i < frames; ++i) w.step();
  ParticleRun r;
  r.count = pe.particleCount();
  for (int i = 0; i < r.count; ++i) r.positions.push_back(pe.particle(i).position);
  return r;
}

// Half a second at 30 a second gives about 15 particles. Positions are compared exactly, so the
// runs must draw the same random numbers in the same order; another seed must give other
// positions.
TEST(ParticleEmitter, SameSeedSameParticles) {
  auto cfg = [](ParticleEmitter& p) {
    p.rateOverTime = 30;
    p.shapeRadius = 0.5f;
    p.shapeAngle = 60;
  };
  ParticleRun a = runEmitter(11, 30, cfg), b = runEmitter(11, 30, cfg), c = runEmitter(12, 30, cfg);
  ASSERT_GT(a.count, 10);
  EXPECT_EQ(a.count, b.count);
  EXPECT_EQ(a.positions, b.positions);
  EXPECT_NE(a.positions, c.positions);
}

// One emitter set-up per row; what a row leaves out keeps the value below (the emitter's own
// defaults, but a 5 s lifetime so that nothing dies within the run unless the row says so).
struct EmissionCase {
  // Also becomes the test's name, so it must be unique among the rows and made of characters
  // GoogleTest accepts there.
  const char* name;
  int frames;
  int expectedCount;
  float rateOverTime = 0;
  // Each burst is a time within the loop and a number of particles.
  std::vector<ParticleBurst> bursts = {};
  float duration = 5;
  float startLifetime = 5;
  int maxParticles = 200;
  bool playOnAwake = true;
  bool looping = true;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EmissionCase.
void PrintTo(const EmissionCase& c, std::ostream* os) { *os << c.name; }

class Emission : public ::testing::TestWithParam<EmissionCase> {};

TEST_P(Emission, EmitsTheExpectedNumber) {
  const EmissionCase& c = GetParam();
  auto configure = [&c](ParticleEmitter& p) {
    p.rateOverTime = c.rateOverTime;
    p.bursts = c.bursts;
    p.duration = c.duration;
    p.startLifetime = c.startLifetime;
    p.maxParticles = c.maxParticles;
    p.playOnAwake = c.playOnAwake;
    p.looping = c.looping;
  };
  EXPECT_EQ(runEmitter(1, c.frames, configure).count, c.expectedCount);
}

// Worked rows: "burstEachLoop" runs 61 / 60 = 1.02 s, with bursts at 0.1 and 0.6 s and the next
// not due until 1.1, so 2 * 4 = 8. "capped" asks for about 500 particles and keeps 25.
// "dieAtLifetime" looks at 0.33 s, after the 0.25 s lives are over. "nonLoopingStops" emits 20 *
// 0.5 = 10 and then nothing for the remaining 1.5 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, Emission,
    ::testing::Values(
        // 60 frames of 1/60 s at 30 a second: 30 (give or take the last fraction).
        EmissionCase{.name = "rate", .frames = 60, .expectedCount = 30, .rateOverTime = 30},
        EmissionCase{
            .name = "burstAtStartOnce", .frames = 30, .expectedCount = 12, .bursts = {{0, 12}}, .duration = 10},
        EmissionCase{
            .name = "burstEachLoop", .frames = 61, .expectedCount = 8, .bursts = {{0.1f, 4}}, .duration = 0.5f},
        EmissionCase{.name = "capped", .frames = 30, .expectedCount = 25, .rateOverTime = 1000, .maxParticles = 25},
        EmissionCase{
            .name = "dieAtLifetime", .frames = 20, .expectedCount = 0, .bursts = {{0, 10}}, .startLifetime = 0.25f},
        EmissionCase{
            .name = "notPlayingOnAwake", .frames = 30, .expectedCount = 0, .rateOverTime = 50, .playOnAwake = false},
        EmissionCase{.name = "nonLoopingStops",
                     .frames = 120,
                     .expectedCount = 10,
                     .rateOverTime = 20,
                     .duration = 0.5f,
                     .startLifetime = 10,
                     .looping = false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParticleEmitter, GravityModifierPullsParticlesDownOrUp) {
  for (float g : {1.0f, -1.0f}) {
    World w{3};
    GameObject& o = w.createObject("fx");
    auto& pe = o.addComponent<ParticleEmitter>();
    pe.rateOverTime = 0;
    pe.startSpeed = 0;
    pe.gravityModifier = g;
    pe.startLifetime = 5;
    // Emitted by hand after the fields are set, with the rate at zero, so particle 0 is the only
    // one and starts from rest.
    pe.emit(1);
    for (int i = 0; i < 60; ++i) w.step();
    // After 1 s from rest: v = g * 9.81, y close to half of that.
    EXPECT_NEAR(pe.particle(0).velocity.y, -g * 9.81f, 0.05f);
    // Wider than the velocity's tolerance, as stepping at 1/60 s can put the position off by about
    // 9.81 / 120 = 0.08.
    EXPECT_NEAR(pe.particle(0).position.y, -g * 9.81f / 2, 0.2f);
  }
}

TEST(ParticleEmitter, StopKeepsOrClearsLiveParticles) {
  World w{3};
  auto& pe = w.createObject("fx").addComponent<ParticleEmitter>();
  pe.rateOverTime = 60;
  // 10 steps at one particle a step give about 10, enough to tell keeping them from clearing them.
  for (int i = 0; i < 10; ++i) w.step();
  int live = pe.particleCount();
  ASSERT_GT(live, 5);
  pe.stop();
  w.step();
  EXPECT_FALSE(pe.isPlaying());
  EXPECT_EQ(pe.particleCount(), live) << "stopping lets the live ones finish";
  // Clearing takes effect at once; no step is needed before the count reads zero.
  pe.stop(true);
  EXPECT_EQ(pe.particleCount(), 0);
  // A stopped and cleared emitter can be started again and emits as before.
  pe.play();
  for (int i = 0; i < 10; ++i) w.step();
  EXPECT_GT(pe.particleCount(), 5);
}

}  // namespace
}  // namespace fq::test
