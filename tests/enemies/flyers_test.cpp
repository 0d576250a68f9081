// Flying and sentry enemies: the bobbing flyer, the search-light eye, the swinging obstacle and
// the walking item.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/support/enemy_scene.h"
#include "engine/core/log.h"
#include "engine/physics/colliders.h"
#include "game/enemies/eye_search_light_enemy.h"
#include "game/enemies/moving_item.h"
#include "game/enemies/obstacle_rotate.h"
#include "game/enemies/simple_flying_enemy.h"
#include "game/player/controller2d.h"

namespace fq::enemytest {
namespace {

// Steps flying, turning, swinging and walking objects through simulated time and checks their
// limits, facing, freeze and death. Most tests create the object switched off, set its fields and
// then switch it on, because limits and start values are taken from the transform at that point.
// EyeScene does this for the search-light eye and its beam, leaving the type to the caller.
// Expected values follow from speed multiplied by elapsed time, so the waits within a test add up
// and changing one shifts all the checks after it.
TEST(Flyer, KeepsItsSizeWhenItTurnsAndEasesIntoVerticalTurns) {
  EnemyScene s;
  GameObject& o = s.world().createObject("Flyer", nullptr, false);
  o.transform().setPosition(Vec2{5, 3});
  o.transform().setLocalScale(Vec3{0.8f, 0.8f, 1});
  SimpleFlyingEnemy& f = o.addComponent<SimpleFlyingEnemy>();
  f.minX = f.maxX = 1;
  f.isMovingTop = true;
  o.setActive(true);
  // The limits are logged on activation, before any frame: x runs from 5 - 1 = 4 to 5 + 1 = 6, and
  // y from 3 - 3 = 0 to 3 + 3 = 6.
  EXPECT_TRUE(log::contains("6/4/6/0"));
  float lowest = 99, highest = -99, lastStep = 99;
  bool turnedRight = false, turnedDown = false;
  for (int i = 0; i < 600; ++i) {
    const float y0 = o.transform().position().y;
    s.frames(1);
    const Vec3 sc = o.transform().localScale();
    // Turning may change only the sign of the x scale. Writing 1 or -1 instead would make this 0.8
    // flyer grow at its first turn.
    EXPECT_FLOAT_EQ(std::fabs(sc.x), 0.8f);
    EXPECT_FLOAT_EQ(sc.y, 0.8f);
    if (f.isMovingRight) {
      turnedRight = true;
      EXPECT_LT(sc.x, 0);  // faces its heading
    }
    const float y = o.transform().position().y;
    lowest = std::min(lowest, y);
    highest = std::max(highest, y);
    // Keeps overwriting the step during the first climb, so after the loop it holds the last one
    // before the turn. The turnedDown flag stops a later climb from replacing it.
    if (!turnedDown && f.isMovingTop) lastStep = y - y0;
    if (!f.isMovingTop) turnedDown = true;
  }
  EXPECT_TRUE(turnedRight);
  EXPECT_TRUE(turnedDown);
  EXPECT_LT(highest, 6);  // turns 0.1 before the limit
  EXPECT_GT(highest, 5.85f);
  EXPECT_GT(lowest, 0);
  EXPECT_LT(lastStep, 0.1f * 0.06f);  // slow near the limit
}

TEST(Flyer, AnyHitKillsItOnce) {
  EnemyScene s;
  s.addMarkerTemplate("Gem");
  s.addMarkerTemplate("Poof");
  GameObject& o = s.world().createObject("Flyer");
  SimpleFlyingEnemy& f = o.addComponent<SimpleFlyingEnemy>();
  f.dropItem = TemplateRef{"Gem"};
  f.deadFX = TemplateRef{"Poof"};
  f.soundDead = AudioClipRef("sounds/enemy_death.sfx.json");
  s.frames(1);
  // No frame runs between the hits, so the object still exists for the second and third; the
  // component itself has to ignore hits after its death.
  for (int i = 0; i < 3; ++i) f.TakeDamage(1, Vec2{}, nullptr, Vec3{});  // a grenade on two colliders, a shot
  s.frames(1);
  EXPECT_EQ(s.count("Gem"), 1);
  EXPECT_EQ(s.count("Poof"), 1);
  EXPECT_EQ(s.plays("sounds/enemy_death.sfx.json"), 1u);
  EXPECT_EQ(s.count("Flyer"), 0);
}

// The beam is a child of the eye and is linked before activation, so that the eye can already
// switch it off on its first frame.
struct EyeScene : EnemyScene {
  EyeSearchLightEnemy* eye = nullptr;
  GameObject* beam = nullptr;
  explicit EyeScene(EyeSearchLightEnemy::Type type) {
    GameObject& o = world().createObject("Eye", nullptr, false);
    o.transform().setPosition(Vec2{5, 4});
    beam = &world().createObject("Beam", &o);
    eye = &o.addComponent<EyeSearchLightEnemy>();
    eye->eyeType = type;
    eye->searchLightObj = beam;
    o.setActive(true);
  }
};

TEST(SearchLightEye, BlinkingEyeFollowsItsOrder) {
  EyeScene s(EyeSearchLightEnemy::Type::OpenAndClose);
  EyeSearchLightEnemy& e = *s.eye;
  e.rotateOrder = {EyeSearchLightEnemy::ROTATEORDER::LEFT, EyeSearchLightEnemy::ROTATEORDER::RIGHT};
  // Timeline (30 deg/s, 30 deg, 1 s turns, 2 s closed): closed 0-1, out left 1-2, wait 2-3, back
  // 3-4, closed 4-6, out right 6-7.
  s.frames(1);
  EXPECT_TRUE(e.isClosed());
  EXPECT_FALSE(s.beam->activeSelf());
  // Time adds up from here: 1.5 s is halfway out to the left, near -15 degrees; 2.5 s falls in the
  // wait at -30; 4.2 s is just after the return to 0; 5.2 s is still closed; 6.8 s is most of the
  // way out to the right.
  s.seconds(1.5);
  EXPECT_FALSE(e.isClosed());
  EXPECT_TRUE(s.beam->activeSelf());
  EXPECT_LT(e.angle, -10);
  s.seconds(1.0);
  EXPECT_FLOAT_EQ(e.angle, -30);
  s.seconds(1.7);
  EXPECT_FLOAT_EQ(e.angle, 0);
  EXPECT_TRUE(e.isClosed());
  EXPECT_FALSE(s.beam->activeSelf());
  s.seconds(1.0);
  EXPECT_TRUE(e.isClosed());  // closed for closeEyeDelay
  s.seconds(1.6);
  EXPECT_FALSE(e.isClosed());
  EXPECT_GT(e.angle, 10);
  EXPECT_FLOAT_EQ(e.transform().localRotation(), e.angle);
}

TEST(SearchLightEye, ConstantSweepTurnsAtTheLimitsAndHoldsWhenFrozen) {
  EyeScene s(EyeSearchLightEnemy::Type::AlwayOpen);
  EyeSearchLightEnemy& e = *s.eye;
  // 30 degrees at 30 degrees a second take 1 s, so at 1.2 s the eye stands at its limit with the
  // direction already reversed.
  s.seconds(1.2);
  EXPECT_FLOAT_EQ(e.angle, 30);
  EXPECT_FALSE(e.isRotateRight);
  s.seconds(1.5);  // 1 s wait, then back to the left
  EXPECT_LT(e.angle, 30);
  e.IOnStopMovingOn();
  const float held = e.angle;
  s.seconds(0.5);
  EXPECT_FLOAT_EQ(e.angle, held);
  e.IOnStopMovingOff();
  s.seconds(0.2);
  EXPECT_LT(e.angle, held);
}

// The middle is the position the eye started from, not an angle of 0: moving the object by half a
// unit opens it, and putting it back closes it again.
TEST(SearchLightEye, ClosedWhileItStandsAtItsStart) {
  EyeScene s(EyeSearchLightEnemy::Type::CloseWhenMiddle);
  s.frames(2);
  EXPECT_TRUE(s.eye->isClosed());
  s.eye->transform().setPosition(Vec2{5.5f, 4});
  s.frames(1);
  EXPECT_FALSE(s.eye->isClosed());
  EXPECT_TRUE(s.beam->activeSelf());
  s.eye->transform().setPosition(Vec2{5, 4});
  s.frames(1);
  EXPECT_TRUE(s.eye->isClosed());
}

// The eye survives 30 damage and dies at 60. The third hit comes before any frame has removed the
// object, and all three together leave a single Spark.
TEST(SearchLightEye, HitsUntilDead) {
  EyeScene s(EyeSearchLightEnemy::Type::AlwayOpen);
  s.addMarkerTemplate("Spark");
  s.eye->HurtEffect = TemplateRef{"Spark"};
  s.frames(1);
  s.eye->TakeDamage(30, Vec2{}, nullptr, Vec3{5, 4, 0});
  EXPECT_FALSE(s.eye->isDead);
  s.eye->TakeDamage(30, Vec2{}, nullptr, Vec3{5, 4, 0});
  s.eye->TakeDamage(30, Vec2{}, nullptr, Vec3{5, 4, 0});
  s.frames(1);
  EXPECT_EQ(s.count("Spark"), 1);
  EXPECT_EQ(s.count("Eye"), 0);
}

TEST(Obstacle, SwingsFromTheGameClock) {
  struct Case {
    float maxAngle, speed;
    double t;
    float expected;  // relative to startZ
  };
  // A swing from -60 to 60 is 120 degrees, which takes 4 s at 30 degrees a second, so a full cycle
  // is 8 s. The time 1e6 is exactly 125000 cycles and must give the starting angle again.
  const Case cases[] = {
      {60, 30, 0, -60}, {60, 30, 2, 0},   {60, 30, 4, 60},
      {60, 30, 6, 0},   {60, 30, 8, -60}, {60, 30, 1e6, -60},  // far into a run: still on the beat
      {0, 30, 3, 0},                                           // no swing, no NaN
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    // Speed comes before maxAngle in this call, the reverse of their order in Case; both are
    // floats, so the compiler would accept a swap.
    const float a = ObstacleRotate::SwingAngle(10, c.speed, c.maxAngle, c.t);
    EXPECT_FALSE(std::isnan(a));
    EXPECT_NEAR(a, 10 + c.expected, 1e-3);
  }
  EnemyScene s;
  ObstacleRotate* o[2];
  for (int i = 0; i < 2; ++i) {
    GameObject& g = s.world().createObject("Axe");
    g.transform().setRotation(i == 0 ? 0 : 180);  // hanging down: start -180
    o[i] = &g.addComponent<ObstacleRotate>();
    o[i]->speed = 30;
  }
  s.seconds(1.3);
  EXPECT_FLOAT_EQ(o[1]->startZ, -180);
  // The two axes hang at different angles, so only their offsets from their own startZ can be
  // compared. Equal offsets show that both follow the same clock.
  EXPECT_NEAR(o[0]->transform().rotation() - o[0]->startZ, o[1]->transform().rotation() - o[1]->startZ, 1e-3);
  o[0]->IOnStopMovingOn();
  const float held = o[0]->transform().rotation();
  s.seconds(0.5);
  EXPECT_FLOAT_EQ(o[0]->transform().rotation(), held);
  o[0]->IOnStopMovingOff();
  // One frame is enough to be back in step with the other axe. The angle is worked out from the
  // clock, so the half second of freeze is skipped and not made up later.
  s.frames(1);
  EXPECT_NEAR(o[0]->transform().rotation() - o[0]->startZ, o[1]->transform().rotation() - o[1]->startZ, 1e-3);
}

TEST(WalkingItem, WalksRightTurnsAtWallsAndLedges) {
  for (bool canFall : {false, true}) {
    SCOPED_TRACE(canFall ? "falls off" : "turns at the ledge");
    EnemyScene s;
    GameObject& o = s.world().createObject("Runner", nullptr, false);
    o.transform().setPosition(Vec2{17, 0});
    o.addComponent<BoxCollider2D>().size = {0.4f, 0.4f};
    auto& c = o.addComponent<Controller2D>();
    // Both masks contain only the ground, so the hero and enemies in the scene can't turn the item
    // round.
    c.collisionMask = c.collisionMaskHorizontal = LayerMask::getMask({"Ground"});
    MovingItem& m = o.addComponent<MovingItem>();
    m.canBeFallDown = canFall;
    o.setActive(true);
    s.seconds(0.5);
    EXPECT_GT(o.transform().position().x, 17.5f);  // it walks right
    // The item has now walked for 3.5 s from x = 17. That is long enough either to leave the
    // ground at 20 and drop below -3, or to have turned at the ledge and be on its way back.
    s.seconds(3);
    if (canFall)
      EXPECT_LT(o.transform().position().y, -3);
    else
      EXPECT_LT(o.transform().position().x, 19);  // turned back before the end of the ground at 20
  }
}

}  // namespace
}  // namespace fq::enemytest
