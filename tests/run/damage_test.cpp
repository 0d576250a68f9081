// The hero's side of being hurt: knock-back threshold and direction, the blinking grace period,
// lethal and malformed damage values, god mode and healing.
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "game/persistence/global_value.h"
#include "run/support/run_level.h"

namespace fq::runtest {
namespace {

TEST(DamageTest, KnockBackOnlyFromTheThresholdAndAwayFromTheInstigator) {
  struct Case {
    float damage;
    float instigatorX;
    float expectVx;
  } cases[] = {{29, 2, 0}, {30, 2, -10}, {30, -2, 10}, {200, 3, -10}};
  for (const Case& c : cases) {
    // Each row gets a level of its own, because the blink that follows a hit would swallow the
    // next row's damage. 29 costs health but does not push; from 30 on the hero leaves at speed 10
    // away from the instigator, so one at x 2 gives -10 and one at x -2 gives 10. The row with 200
    // shows that the push does not grow with the damage.
    RunLevel run;
    run.start();
    Player& p = *run.hero();
    // Cleared so that the speed read below can come only from the hit.
    p.velocity = Vec3{};
    GameObject& from = makeInstigator(run.world(), c.instigatorX);
    p.TakeDamage(c.damage, Vec2{}, &from, p.transform().position());
    EXPECT_FLOAT_EQ(p.velocity.x, c.expectVx) << "damage " << c.damage << " from x " << c.instigatorX;
    EXPECT_EQ(p.Health(), 1000 - static_cast<int>(c.damage));
    EXPECT_TRUE(p.isBlinking);
  }
}

TEST(DamageTest, ASecondHitWhileBlinkingIsIgnoredUntilTheBlinkEnds) {
  RunLevel run;
  run.start();
  Player& p = *run.hero();
  GameObject& from = makeInstigator(run.world(), 2);
  p.TakeDamage(10, Vec2{}, &from, Vec3{});
  run.seconds(2.7);
  p.TakeDamage(10, Vec2{}, &from, Vec3{});
  EXPECT_EQ(p.Health(), 990) << "7 blinks of 0.4 s: still blinking at 2.7 s";
  EXPECT_TRUE(p.isBlinking);
  // 2.7 s and 0.2 s make 2.9 s, just past the 2.8 s that seven blinks take, so the next hit counts
  // again.
  run.seconds(0.2);
  EXPECT_FALSE(p.isBlinking);
  p.TakeDamage(10, Vec2{}, &from, Vec3{});
  EXPECT_EQ(p.Health(), 980);
}

TEST(DamageTest, HugeAndInfiniteDamageKillsOnceAndMalformedDamageCostsNothing) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float damage;
    int health;  // after the hit; 0 = dead
  } cases[] = {{100000, 0}, {kLethalDamage, 0}, {3.4e38f, 0}, {inf, 0},     {1000, 0},   {999.9f, 1},
               {nan, 1000}, {-5, 1000},         {-inf, 1000}, {0.5f, 1000}, {29.9f, 971}};
  for (const Case& c : cases) {
    // A new run puts the saved lives back to 10, which is why each row can expect 9 or 10 whatever
    // the row before it did.
    RunLevel run;
    run.start();
    Player& p = *run.hero();
    p.TakeDamage(c.damage, Vec2{}, nullptr, Vec3{});
    // The fraction of a point is dropped before the subtraction: 999.9 costs 999 and leaves 1,
    // 29.9 costs 29 and leaves 971, and 0.5 costs nothing.
    EXPECT_EQ(p.Health(), c.health) << "damage " << c.damage;
    const bool dead = c.health == 0;
    EXPECT_EQ(p.isPlaying, !dead) << c.damage;
    EXPECT_EQ(run.gm().State, dead ? GameState::GameOver : GameState::Playing) << c.damage;
    EXPECT_EQ(GlobalValue::SavedLives(), dead ? 9 : 10) << c.damage;
    if (dead) {
      EXPECT_TRUE(log::contains(log::Level::Info, "DEAD"));
    }
  }
}

TEST(DamageTest, HealthAfterDamageStaysInRange) {
  struct Case {
    int health;
    float damage;
    int expect;
  } cases[] = {{1000, 2147483647.0f, 0}, {1, 1, 0}, {0, 5, 0}, {-3, 0, 0}, {2147483647, 2147483520.0f, 127}};
  for (const Case& c : cases)
    EXPECT_EQ(Player::healthAfterDamage(c.health, c.damage), c.expect) << c.health << " " << c.damage;
}

TEST(DamageTest, GodModeIgnoresHitsForItsTimeAndCannotBeRestarted) {
  RunLevel run;
  run.start();
  Player& p = *run.hero();
  p.InitGodmode(GodmodeType::Kill, 10, 50);
  p.InitGodmode(GodmodeType::Damage, 60, 1);  // ignored while on
  EXPECT_TRUE(p.GodMode);
  EXPECT_EQ(p.godTimer, 10);
  p.TakeDamage(kLethalDamage, Vec2{}, nullptr, Vec3{});
  EXPECT_EQ(p.Health(), 1000);
  // The first call's 10 s must stand: protection still holds at 9.9 s and is gone at 10.1 s. Had
  // the second call won, it would last 60 s.
  run.seconds(9.9);
  EXPECT_TRUE(p.GodMode);
  run.seconds(0.2);
  EXPECT_FALSE(p.GodMode) << "10 s: 50 blinks of 0.2 s";
  p.TakeDamage(100, Vec2{}, nullptr, Vec3{});
  EXPECT_EQ(p.Health(), 900);
  p.GiveHealth(500, nullptr);
  EXPECT_EQ(p.Health(), 1000) << "healing stops at maxHealth";
}

TEST(DamageTest, HitsBeforePlayOrAfterDeathAreIgnored) {
  RunLevel run;
  // The same two frames that start() runs, but without StartGame, so the hero exists and is not
  // yet in play.
  run.frames(2);
  Player& p = *run.hero();
  p.TakeDamage(500, Vec2{}, nullptr, Vec3{});
  EXPECT_EQ(p.Health(), 1000) << "not playing yet";
  run.gm().StartGame();
  p.TakeDamage(kLethalDamage, Vec2{}, nullptr, Vec3{});
  // Comes in the same frame as the first lethal hit, so a death counted twice would leave 8 lives.
  p.TakeDamage(kLethalDamage, Vec2{}, nullptr, Vec3{});
  EXPECT_EQ(GlobalValue::SavedLives(), 9);
}

}  // namespace
}  // namespace fq::runtest
