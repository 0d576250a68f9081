/*
 * Steps movers through a test scene at 60 frames a second and compares where they end up with
 * distances worked out from speed and time. Many tests repeat one expectation for three components
 * that follow a list of waypoints, built through a shared helper; others look at the easing
 * function, a swinging arm and the freeze sent through IListener. Settings are changed on the
 * components before the first frame is stepped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/level_objects/moving_platform_trigger.h"
#include "game/level_objects/platform_path.h"
#include "game/level_objects/rotate_platform.h"
#include "game/level_objects/simple_pathed_moving.h"
#include "game/level_objects/simple_pathed_moving_n.h"
#include "platforms/support/platform_scene.h"

namespace fq {
namespace {

using test::PlatformScene;

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A new kind also needs its own branch in nameOf and mover, where the last branch takes whatever
// is not matched before it as SimplePathedMovingN.
enum class Kind { Platform, Pathed, PathedN };
const char* nameOf(Kind k) {
  return k == Kind::Platform ? "PlatformController" : k == Kind::Pathed ? "SimplePathedMoving" : "SimplePathedMovingN";
}

// One mover of each kind on its own object, with the same path settings.
GameObject& mover(PlatformScene& s, Kind kind, std::vector<Vec3> waypoints, float speed, float ease = 0,
                  float rotation = 0) {
  // The scene builds the platform with an empty path and the settings follow; rotation is not
  // applied to this kind.
  if (kind == Kind::Platform) {
    PlatformController& p = s.platform({0, 0}, {3, 0.5f}, {}, speed);
    p.localWaypoints = waypoints;
    p.easeAmount = ease;
    return p.gameObject();
  }
  // Created inactive and switched on at the end, so the component does not start before its path,
  // speed and turn are set.
  GameObject& o = s.world.createObject(nameOf(kind), nullptr, false);
  o.transform().setRotation(rotation);
  if (kind == Kind::Pathed) {
    auto& m = o.addComponent<SimplePathedMoving>();
    m.localWaypoints = waypoints;
    m.speed = speed;
    m.easeAmount = ease;
  } else {
    auto& m = o.addComponent<SimplePathedMovingN>();
    m.localWaypoints = waypoints;
    m.speed = speed;
    m.easeAmount = ease;
  }
  o.setActive(true);
  return o;
}

constexpr Kind kKinds[] = {Kind::Platform, Kind::Pathed, Kind::PathedN};

TEST(PlatformPath, EasingIsLinearAtZeroAndNegativeStrengthsCountAsZero) {
  for (float ease : {0.0f, -0.5f, -1.0f, -3.0f}) {
    for (float x : {0.0f, 0.25f, 0.5f, 1.0f}) {
      EXPECT_FLOAT_EQ(platformEase(x, ease), x) << "ease " << ease << " x " << x;
    }
  }
  // With a strength of 2 the quarter point lags and the three-quarter point leads, while the
  // middle stays at 0.5.
  EXPECT_LT(platformEase(0.25f, 2), 0.25f);
  EXPECT_GT(platformEase(0.75f, 2), 0.75f);
  EXPECT_FLOAT_EQ(platformEase(0.5f, 2), 0.5f);
}

TEST(PlatformPath, FewerThanTwoWaypointsNeverMove) {
  for (Kind kind : kKinds) {
    // The single waypoint lies away from the object, so a jump to it would show as a changed
    // position.
    for (std::vector<Vec3> wps : {std::vector<Vec3>{}, std::vector<Vec3>{{2, 1, 0}}}) {
      PlatformScene s;
      GameObject& o = mover(s, kind, wps, 3);
      s.frames(30);
      EXPECT_EQ(o.transform().position(), (Vec3{0, 0, 0})) << nameOf(kind) << " with " << wps.size();
    }
  }
  PlatformScene s;
  GameObject& o = mover(s, Kind::Pathed, {{0, 0, 0}}, 3);
  s.frames(3);
  EXPECT_FALSE(o.getComponent<SimplePathedMoving>()->isPlaying);
}

// Two waypoints on one spot at time scale 0: the segment counts as done instead of 0 / 0.
TEST(PlatformPath, AZeroLengthSegmentIsDoneAtOnceEvenAtTimeScaleZero) {
  for (Kind kind : kKinds) {
    PlatformScene s;
    GameObject& o = mover(s, kind, {{0, 0, 0}, {0, 0, 0}, {3, 0, 0}}, 3);
    Controller2D* rider = kind == Kind::Platform ? &s.rider({0, 0.25f}) : nullptr;
    s.world.timeScale().request("test", 0);
    s.frames(10);
    EXPECT_TRUE(finite(o.transform().position())) << nameOf(kind);
    EXPECT_EQ(o.transform().position(), (Vec3{0, 0, 0})) << nameOf(kind);
    if (rider) {
      EXPECT_TRUE(finite(rider->transform().position()));
    }
    s.world.timeScale().release("test");
    s.frames(30);
    EXPECT_GT(o.transform().position().x, 0.5f) << nameOf(kind);
    EXPECT_TRUE(finite(o.transform().position())) << nameOf(kind);
    if (rider) {
      EXPECT_NEAR(rider->transform().position().x, o.transform().position().x, 1e-4f);
    }
  }
}

TEST(PlatformPath, NegativeEasingMovesAlongThePathWithoutNaN) {
  for (Kind kind : kKinds) {
    PlatformScene s;
    GameObject& o = mover(s, kind, {{0, 0, 0}, {2, 0, 0}}, 2, -3);
    s.frames(30);
    EXPECT_TRUE(finite(o.transform().position())) << nameOf(kind);
    EXPECT_GT(o.transform().position().x, 0.5f) << nameOf(kind);
  }
}

// The path is in world space: a turned object (a saw drawn at an angle, or spinning) stays on it.
TEST(PlatformPath, TurnedMoversFollowTheirPathInWorldSpace) {
  // The platform is left out because mover does not turn it.
  for (Kind kind : {Kind::Pathed, Kind::PathedN}) {
    for (float rotation : {30.0f, 90.0f, 180.0f}) {
      PlatformScene s;
      GameObject& o = mover(s, kind, {{0, 0, 0}, {4, 0, 0}}, 2, 0, rotation);
      for (int i = 0; i < 60; ++i) {
        // 60 turns of 7 degrees make 420, more than a full circle, so movement along the object's
        // own axes would show up in y.
        o.transform().rotate(7);  // spinning as it goes
        s.frames(1);
        EXPECT_NEAR(o.transform().position().y, 0, 1e-4f) << nameOf(kind) << " at " << rotation;
      }
      EXPECT_NEAR(o.transform().position().x, 2, 0.05f) << nameOf(kind) << " at " << rotation;
    }
  }
}

// Out in 1 s, half a second's wait landed exactly on the end, back in 1 s; the end sound plays at
// both ends of a non-cyclic path.
TEST(PlatformPath, ANonCyclicPlatformRunsOutWaitsAndComesBack) {
  PlatformScene s;
  PlatformController& p = s.platform({0, 0}, {3, 0.5f}, {{0, 0, 0}, {2, 0, 0}}, 2);
  p.waitTime = 0.5f;
  p.soundEndPoint = AudioClipRef("sounds/land.sfx.json");
  p.ASource = &p.gameObject().addComponent<AudioSource>();
  p.ASource->playOnAwake = false;
  auto x = [&] { return p.transform().position().x; };
  // 64 frames are 1.07 s and the 2 units take 1 s, so the platform has arrived and is waiting.
  s.frames(64);
  EXPECT_EQ(x(), 2.0f);
  EXPECT_EQ(s.plays("sounds/land.sfx.json"), 1u);
  s.frames(24);  // 1.47 s: still waiting
  EXPECT_EQ(x(), 2.0f);
  // The way back starts at 1.5 s; 0.57 s later it has covered about 1.13 units, which leaves x
  // near 0.87.
  s.frames(36);  // 2.07 s: a good half-way back
  EXPECT_NEAR(x(), 0.9f, 0.05f);
  // Now at 2.73 s: the return ended at 2.5 s and the next wait lasts until 3 s, so x is exactly 0
  // again.
  s.frames(40);
  EXPECT_EQ(x(), 0.0f);
  EXPECT_EQ(s.plays("sounds/land.sfx.json"), 2u);
  EXPECT_TRUE(p.enabled());
}

TEST(PlatformPath, CyclicPathsLoopAndIsLoopOffStopsAtTheEnd) {
  {  // cyclic triangle: 0 -> 1 -> 2 -> 0 at 1 unit per segment second, no end sound
    PlatformScene s;
    PlatformController& p = s.platform({0, 0}, {1, 0.5f}, {{0, 0, 0}, {3, 0, 0}, {3, 3, 0}}, 3);
    p.cyclic = true;
    // Set to false to show that a cyclic path goes on regardless.
    p.isLoop = false;
    p.soundEndPoint = AudioClipRef("sounds/land.sfx.json");
    p.ASource = &p.gameObject().addComponent<AudioSource>();
    std::vector<int> visited;
    // The sides are 3, 3 and about 4.24 long, so a lap takes about 3.4 s and 8 s is more than two
    // laps, enough for the five entries checked below.
    for (int i = 0; i < 60 * 8; ++i) {
      s.frames(1);
      // Only changes are recorded, and the remainder turns an index of 3 into 0.
      if (visited.empty() || visited.back() != p.fromWaypointIndex % 3) visited.push_back(p.fromWaypointIndex % 3);
    }
    EXPECT_TRUE(p.enabled());
    EXPECT_EQ(s.plays("sounds/land.sfx.json"), 0u);
    ASSERT_GE(visited.size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(visited[i], static_cast<int>(i % 3));
  }
  for (Kind kind : kKinds) {
    PlatformScene s;
    GameObject& o = mover(s, kind, {{0, 0, 0}, {1, 0, 0}}, 2);
    Component* c = kind == Kind::Platform ? static_cast<Component*>(o.getComponent<PlatformController>())
                   : kind == Kind::Pathed ? static_cast<Component*>(o.getComponent<SimplePathedMoving>())
                                          : static_cast<Component*>(o.getComponent<SimplePathedMovingN>());
    if (kind == Kind::Platform) o.getComponent<PlatformController>()->isLoop = false;
    if (kind == Kind::Pathed) o.getComponent<SimplePathedMoving>()->isLoop = false;
    if (kind == Kind::PathedN) o.getComponent<SimplePathedMovingN>()->isLoop = false;
    // The path takes half a second, so by 2 s the mover has long reached its end.
    s.frames(120);
    EXPECT_FALSE(c->enabled()) << nameOf(kind);
    EXPECT_NEAR(o.transform().position().x, 1, 1e-5f) << nameOf(kind);
    if (kind == Kind::PathedN) {
      EXPECT_TRUE(o.getComponent<SimplePathedMovingN>()->finishWay);
    }
  }
}

TEST(PlatformPath, SimplePathedMovingWaitsForItsStartDelay) {
  PlatformScene s;
  GameObject& o = mover(s, Kind::Pathed, {{0, 0, 0}, {4, 0, 0}}, 2);
  auto& m = *o.getComponent<SimplePathedMoving>();
  m.delayOnStart = 0.5f;
  // 25 frames are 0.42 s, inside the delay; by frame 55 the mover has had about 0.42 s to travel.
  s.frames(25);
  EXPECT_EQ(o.transform().position().x, 0);
  s.frames(30);
  EXPECT_GT(o.transform().position().x, 0.1f);
}

// The stop-moving freeze holds all five movers and each says so once.
TEST(PlatformPath, TheStopMovingFreezeHoldsEveryMover) {
  PlatformScene s;
  std::vector<IListener*> listeners;
  std::vector<GameObject*> objects;
  // The 5 units take 2.5 s, so the movers are still under way after the first 2 frames and the
  // later 30, and cannot be back at the recorded place by chance.
  for (Kind kind : kKinds) objects.push_back(&mover(s, kind, {{0, 0, 0}, {0, 0, 0}, {0, 5, 0}}, 2));
  GameObject& arm = s.world.createObject("Arm");
  GameObject& armEnd = s.world.createObject("End", &arm);
  armEnd.transform().setLocalPosition(Vec2{0, -3});
  auto& rot = arm.addComponent<RotatePlatform>();
  rot.dot = &arm;
  rot.end = &armEnd;
  // The end is watched, not the arm, which turns about its own origin and so keeps its position.
  objects.push_back(&armEnd);
  GameObject& trig = s.world.createObject("Trigger");
  auto& mpt = trig.addComponent<MovingPlatformTrigger>();
  mpt.Move();
  // The trigger has no entry in objects: it counts only towards the five log lines.
  listeners = {objects[0]->getComponent<PlatformController>(), objects[1]->getComponent<SimplePathedMoving>(),
               objects[2]->getComponent<SimplePathedMovingN>(), &rot, &mpt};
  s.frames(2);
  log::clearRecent();
  for (IListener* l : listeners) l->IOnStopMovingOn();
  int lines = 0;
  for (const auto& line : log::recent()) lines += line.text == "IOnStopMovingOn";
  EXPECT_EQ(lines, 5);
  std::vector<Vec3> at;
  for (GameObject* o : objects) at.push_back(o->transform().position());
  s.frames(60);
  for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(objects[i]->transform().position(), at[i]) << i;
  for (IListener* l : listeners) l->IOnStopMovingOff();
  s.frames(30);
  for (size_t i = 0; i < objects.size(); ++i) EXPECT_NE(objects[i]->transform().position(), at[i]) << i;
}

TEST(RotatePlatform, SwingsBetweenMinusAndPlusTheWorkingAngleAndDragsItsTarget) {
  PlatformScene s;
  GameObject& arm = s.world.createObject("Arm");
  arm.transform().setPosition(Vec2{0, 5});
  GameObject& armEnd = s.world.createObject("End", &arm);
  armEnd.transform().setLocalPosition(Vec2{0, -3});
  GameObject& ball = s.world.createObject("Ball");
  auto& r = arm.addComponent<RotatePlatform>();
  r.dot = &arm;
  r.end = &armEnd;
  r.target = &ball;
  EXPECT_NEAR(r.armAngle(), 0, 1e-4f);
  s.frames(60);
  EXPECT_NEAR(r.armAngle(), -10, 0.2f);  // 10 degrees a second, first to the left
  float lo = 0, hi = 0;
  // 30 s at 10 degrees a second is 300 degrees. From -10 the arm needs 35 to reach -45 and 90 more
  // to reach 45, so both limits are met.
  for (int i = 0; i < 60 * 30; ++i) {
    s.frames(1);
    lo = std::min(lo, r.armAngle());
    hi = std::max(hi, r.armAngle());
    // The ball is not a child of the arm, so it must be moved to the end each frame; ASSERT stops
    // at the first miss instead of repeating it up to 1800 times.
    ASSERT_NEAR((ball.transform().position2() - armEnd.transform().position2()).length(), 0, 1e-5f);
  }
  EXPECT_NEAR(lo, -45, 0.2f);
  EXPECT_NEAR(hi, 45, 0.2f);
}

}  // namespace
}  // namespace fq
