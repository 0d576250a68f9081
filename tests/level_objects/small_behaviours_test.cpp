/*
 * Runs small self-contained components for a set number of frames and checks what they leave on
 * their object: its active state, sprite, rotation, line points or removal. Components with
 * settings are mostly put on an object created inactive, configured and then activated, so that
 * they start with the test's values. Time is counted in fixed frames of 1/60 s, and the checks sit
 * a little before and after each expected moment.
 */
#include "game/level_objects/small_behaviours.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/overlays.h"
#include "engine/render/sprite_renderer.h"
#include "level_objects/support/kit_scene.h"

namespace fq {
namespace {

using test::KitScene;

TEST(SmallBehaviours, AutoDestroyDeactivatesAfterItsTimeOrRemovesAfterTwice) {
  for (bool onlyDeactivate : {true, false}) {
    KitScene s;
    GameObject& o = s.world.createObject("Puff", nullptr, false);
    auto& a = o.addComponent<AutoDestroy>();
    a.onlyDisactivity = onlyDeactivate;
    o.setActive(true);
    s.seconds(0.9);
    EXPECT_TRUE(o.activeSelf());
    // 0.9 s and 0.2 s are 54 and 12 frames, so the two looks fall at 0.9 s and 1.1 s, on either
    // side of the 1 s default.
    s.seconds(0.2);
    EXPECT_EQ(o.activeSelf(), !onlyDeactivate);
    if (onlyDeactivate) continue;
    // The handle turns false once its object is destroyed, whereas the reference `o` could no
    // longer be used. The next looks come at 1.9 s and 2.2 s, around twice the time.
    Handle<GameObject> h(&o);
    s.seconds(0.8);
    EXPECT_TRUE(h) << "still there before 2 s";
    s.seconds(0.3);
    EXPECT_FALSE(h) << "gone after 2 x time";
  }
}

TEST(SmallBehaviours, AFlipBookShowsEachSpriteForItsRateAndLoops) {
  KitScene s;
  GameObject& o = s.world.createObject("Flag", nullptr, false);
  auto& r = o.addComponent<SpriteRenderer>();
  auto& anim = o.addComponent<SimpleAnimation>();
  for (const char* p : {"a.svg", "b.svg", "c.svg", "d.svg"}) anim.spriters.push_back(SpriteDesc{p});
  o.setActive(true);
  // The extra 0.05 s puts each look in the middle of a sprite's turn, away from the frame on which
  // it changes.
  s.seconds(0.15);  // the first change comes within 0.1 s
  std::string seen = r.sprite.path;
  for (int i = 0; i < 5; ++i) {
    s.seconds(0.1);
    seen += r.sprite.path;
  }
  // Six looks 0.1 s apart, each one step on from the last, wrapping after d.
  const std::string cycle = "a.svgb.svgc.svgd.svga.svgb.svgc.svgd.svga.svg";
  // The first sprite seen may be any of the four, so the six names only have to form a run inside
  // the cycle. It holds nine names, enough for six in a row even when they start at d.
  EXPECT_NE(cycle.find(seen), std::string::npos) << seen;
}

TEST(SmallBehaviours, AFlipBookWithoutSpritesOrWithoutARateDoesNothing) {
  for (float rate : {0.1f, 0.0f, -1.0f}) {
    KitScene s;
    GameObject& o = s.world.createObject("Flag", nullptr, false);
    o.addComponent<SpriteRenderer>();
    auto& anim = o.addComponent<SimpleAnimation>();
    anim.ratePerSprite = rate;
    // At the good rate the sprite list stays empty, and at 0 and -1 it has a sprite, so each pass
    // has just one reason to do nothing. A new scene clears the recent log, so the warning belongs
    // to this pass.
    if (rate != 0.1f) anim.spriters.push_back(SpriteDesc{"a.svg"});
    o.setActive(true);
    s.seconds(0.5);
    EXPECT_FALSE(anim.isInvoking()) << rate;
    EXPECT_TRUE(log::contains(log::Level::Warning, "SimpleAnimation")) << rate;
  }
}

TEST(SmallBehaviours, RotateCountsFramesAutoRotateCountsSeconds) {
  KitScene s;
  GameObject& a = s.world.createObject("A");
  a.addComponent<AutoRotate>().speed = 90;
  GameObject& b = s.world.createObject("B");
  b.addComponent<Rotate>().speed = 0.5f;
  s.seconds(1);
  EXPECT_NEAR(a.transform().rotation(), 90, 0.5f);
  // 60 frames of 0.5 degrees make 30, negative because clockwise lowers the angle. The other
  // object turns 90 degrees a second whatever the frame count, hence its wider tolerance.
  EXPECT_NEAR(b.transform().rotation(), -30, 1e-3f) << "clockwise, half a degree a frame";
}

TEST(SmallBehaviours, ALineThroughMarkersNeedsTwoActiveOnes) {
  KitScene s;
  GameObject& o = s.world.createObject("Chain", nullptr, false);
  auto& line = o.addComponent<LineRenderer>();
  auto& d = o.addComponent<DrawLineHelper>();
  d.updateOnPlay = true;
  GameObject& paths = s.world.createObject("Paths", &o);
  std::vector<GameObject*> marks;
  for (float x : {0.0f, 2.0f, 4.0f}) {
    marks.push_back(&s.world.createObject("Mark", &paths));
    marks.back()->transform().setLocalPosition(Vec2{x, 1});
  }
  d.Paths = &paths;
  o.setActive(true);
  s.frames(2);
  EXPECT_EQ(line.positionCount(), 3);
  EXPECT_FLOAT_EQ(line.points[1].z, -0.1f) << "drawn toward the viewer";
  // Hiding two of three markers leaves one. With updateOnPlay on, the line is rebuilt within a
  // frame, and its old points must be cleared, not kept.
  marks[0]->setActive(false);
  marks[1]->setActive(false);
  s.frames(1);
  EXPECT_EQ(line.positionCount(), 0) << "one marker left draws no line";
}

TEST(SmallBehaviours, AFadeInOfTimeZeroIsOverAtOnce) {
  for (float t : {0.0f, 1.0f}) {
    KitScene s;
    GameObject& o = s.world.createObject("FadeIn", nullptr, false);
    o.addComponent<CameraFadeInEffect>().fadeTime = t;
    o.setActive(true);
    Handle<GameObject> h(&o);
    s.frames(2);
    // With time 0 the object is gone within two frames. With time 1 it must still be there, and it
    // is gone by the look after 1.1 s.
    EXPECT_EQ(static_cast<bool>(h), t > 0) << t;
    s.seconds(1.1);
    EXPECT_FALSE(h) << t;
  }
}

}  // namespace
}  // namespace fq
