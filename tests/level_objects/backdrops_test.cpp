// Backdrops that scroll their pictures (the layers' texture offsets), the blur overlay, and the
// tripwire that reads the four-ray sensor.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/image_layer_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/level_objects/background_scrollers.h"
#include "game/level_objects/ray_sensor_trigger.h"
#include "game/level_objects/trigger_for_big_bullets.h"
#include "level_objects/support/kit_scene.h"

namespace fq {
namespace {

using test::KitScene;

// Offsets are compared as the picture shows them: 1.25 and 0.25 and -0.75 look the same.
float shown(float v) { return v - std::floor(v); }

struct Backdrop {
  KitScene s;
  GameObject& cameraObject = s.world.createObject("Main Camera");
  ImageLayerRenderer& sky = layer("Sky");
  ImageLayerRenderer& hills = layer("Hills");

  Backdrop() {
    cameraObject.setTag("MainCamera");
    cameraObject.addComponent<Camera>();
  }
  ImageLayerRenderer& layer(const char* name) { return s.world.createObject(name).addComponent<ImageLayerRenderer>(); }
  void cameraAt(float x) { cameraObject.transform().setPosition(Vec3{x, 0, 0}); }
};

// Each named layer scrolls by its own share of the camera's travel since the start, either way,
// keeping its y offset; a name that matches no layer leaves that slot idle and says so.
TEST(Backdrops, TheControllersScrollEachLayerByItsShareOfTheCameraTravel) {
  struct Case {
    bool xKind;
    int timeBase;  // for the X kind
  };
  for (const Case c : {Case{false, 0}, Case{true, 0}, Case{true, 1}}) {
    SCOPED_TRACE(testing::Message() << (c.xKind ? "BackGroundControllerX, timeBase " : "BackGroundController")
                                    << (c.xKind ? std::to_string(c.timeBase) : ""));
    Backdrop b;
    b.cameraAt(10);
    b.hills.setTextureOffset({0, 0.4f});
    log::clearRecent();
    GameObject& o = b.s.world.createObject("Backdrop");
    BackGroundController* ctl = nullptr;
    if (c.xKind) {
      auto& x = o.addComponent<BackGroundControllerX>();
      x.timeBase = BackGroundControllerX::Follow(c.timeBase);
      x.target = &o;  // ignored: the X kind always follows the main camera
      ctl = &x;
    } else {
      ctl = &o.addComponent<BackGroundController>();
    }
    ctl->Background = "Sky";
    ctl->speedBG = 0.1f;
    ctl->Forceground = "Hills";
    ctl->speedFG = 0.02f;
    ctl->Midground = "No such layer";
    ctl->speedMG = 1;
    b.s.frames(2);
    EXPECT_TRUE(log::contains(log::Level::Warning, "no image layer \"No such layer\""));
    EXPECT_FLOAT_EQ(ctl->startPosX, 10);
    for (float x : {13.0f, 22.5f, 4.0f}) {
      SCOPED_TRACE(testing::Message() << "camera at " << x);
      b.cameraAt(x);
      b.s.frames(3);
      EXPECT_NEAR(shown(b.sky.textureOffset().x), shown((x - 10) * 0.1f), 1e-5f);
      EXPECT_NEAR(shown(b.hills.textureOffset().x), shown((x - 10) * 0.02f), 1e-5f);
      EXPECT_FLOAT_EQ(b.hills.textureOffset().y, 0.4f);
    }
  }
}

// Water drifts with game time from its start, wrapping every picture width, and stops while the
// game is paused; placed as a rectangle, its picture fills exactly that rectangle.
TEST(Backdrops, WaterDriftsWithGameTimeOverItsOwnBox) {
  KitScene s;
  GameObject& pool = s.world.createObject("Pool", nullptr, false);
  auto& box = pool.addComponent<BoxCollider2D>();
  box.isTrigger = true;
  box.setSize({7, 2});
  auto& water = pool.addComponent<ImageLayerRenderer>();
  pool.addComponent<WaterScrollingEffect>().speed = 0.1f;
  pool.setActive(true);
  s.frames(1);
  EXPECT_EQ(water.layer().regionSize, Vec2(7, 2));
  s.seconds(2);
  EXPECT_NEAR(water.textureOffset().x, 0.2f, 0.01f);
  s.seconds(10);
  EXPECT_NEAR(water.textureOffset().x, 0.2f, 0.01f) << "twelve seconds is a picture and a fifth";
  s.world.setTimeScale(0);
  const float held = water.textureOffset().x;
  s.seconds(1);
  EXPECT_FLOAT_EQ(water.textureOffset().x, held);
}

// A scroller moves its picture by (x, y) a second, endlessly, on scaled time.
TEST(Backdrops, AScrollerMovesItsPictureByItsSpeedEachSecond) {
  Backdrop b;
  auto& sc = b.s.world.createObject("Drift").addComponent<Scroller>();
  sc.img = "Sky";
  sc.x = 0.3f;
  sc.y = -0.1f;
  b.s.frames(1);
  const Vec2 first = b.sky.textureOffset();
  b.s.seconds(3);
  EXPECT_NEAR(shown(b.sky.textureOffset().x - first.x), 0.9f, 1e-3f);
  EXPECT_NEAR(shown(b.sky.textureOffset().y - first.y), shown(-0.3f), 1e-3f);
}

// The blur overlay replaces the backdrop while on, in front of the play when asked, and goes back
// to its own place when turned off; its colour fade follows the smoothstep and ends on the colour.
TEST(Backdrops, TheBlurOverlayReplacesTheBackdropAndFadesItsColour) {
  KitScene s;
  GameObject& background = s.world.createObject("Background");
  GameObject& blur = s.world.createObject("Blur");
  GameObject& overlay = s.world.createObject("Overlay", &blur);
  auto& sprite = overlay.addComponent<SpriteRenderer>();
  sprite.setSortingLayer("Default");
  sprite.setOrderInLayer(-5);
  auto& b = blur.addComponent<BlurBackgroundX>();
  b.sprite = &sprite;
  s.frames(1);
  EXPECT_FALSE(overlay.activeSelf()) << "off at the start";
  EXPECT_TRUE(background.activeSelf());
  for (bool before : {false, true}) {
    SCOPED_TRACE(before ? "before the hero" : "behind");
    b.TurnOn(before);
    EXPECT_TRUE(overlay.activeSelf());
    EXPECT_FALSE(background.activeSelf());
    EXPECT_EQ(sprite.sortingLayer(), before ? "Front" : "Default");
    b.TurnOff();
    EXPECT_FALSE(overlay.activeSelf());
    EXPECT_TRUE(background.activeSelf());
    EXPECT_EQ(sprite.sortingLayer(), "Default");
    EXPECT_EQ(sprite.orderInLayer(), -5);
  }
  b.TurnOn(false);
  sprite.color = {1, 1, 1, 1};
  b.ChangeColor({0, 0.5f, 1, 0.2f}, 1);
  s.seconds(0.5);
  EXPECT_NEAR(sprite.color.r, 0.5f, 0.05f);
  EXPECT_NEAR(sprite.color.a, 0.6f, 0.05f);
  s.seconds(0.6);
  EXPECT_EQ(sprite.color, (Color{0, 0.5f, 1, 0.2f}));
  EXPECT_TRUE(log::contains(log::Level::Info, "ChangeColor"));

  for (bool offOnRespawn : {false, true}) {
    b.turnOffOnRespawn = offOnRespawn;
    b.TurnOn(true);
    b.IOnRespawn();
    EXPECT_EQ(b.isOn(), !offOnRespawn) << "a respawn turns it off only when asked to";
    EXPECT_EQ(background.activeSelf(), offOnRespawn);
  }
}

// A tripwire wakes its target when the hero walks into its beam, once per life; a hidden hero
// walks through unseen, and a respawn arms it again.
TEST(Backdrops, ATripwireWakesItsTargetWhenTheHeroBreaksTheBeam) {
  for (bool hidden : {false, true}) {
    SCOPED_TRACE(hidden ? "hidden hero" : "visible hero");
    KitScene s;
    s.ground(0);
    Player& hero = s.hero({-6, 0});
    s.play();
    if (hidden) hero.gameObject().setLayer(LayerMask::nameToLayer("HidingZone"));
    GameObject& ambush = s.world.createObject("Ambush", nullptr, false);
    GameObject& post = s.world.createObject("Tripwire");
    post.transform().setPosition(Vec3{0, 0.3f, 0});
    auto& rays = post.addComponent<RayCastCheckCollision>();
    rays.CollisionMask = LayerMask::getMask({"Player"});
    rays.rayLengthLeft = 3;
    rays.rayLengthRight = 0;
    auto& wire = post.addComponent<RaySensorTrigger>();
    wire.target = &ambush;
    s.frames(5);
    EXPECT_FALSE(ambush.activeSelf()) << "out of reach";
    s.place({-2, 0});
    s.frames(3);
    EXPECT_EQ(ambush.activeSelf(), !hidden);
    EXPECT_EQ(wire.isTripped, !hidden);
    if (hidden) continue;
    ambush.setActive(false);
    s.place({-6, 0});
    s.frames(3);
    s.place({-2, 0});
    s.frames(3);
    EXPECT_FALSE(ambush.activeSelf()) << "once per life";
    s.place({-6, 0});
    wire.IOnRespawn();
    s.frames(3);
    s.place({-2, 0});
    s.frames(3);
    EXPECT_TRUE(ambush.activeSelf()) << "armed again after a respawn";
  }
}

}  // namespace
}  // namespace fq
