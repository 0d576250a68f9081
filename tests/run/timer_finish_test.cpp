// The level countdown and the finish: warning and time-up, pauses, the restart after death by
// time, stars from points keeping the best, coins added once, and the finish flag.
#include "engine/render/sprite_renderer.h"
#include "game/level_objects/game_finish_flag.h"
#include "game/persistence/global_value.h"
#include "run/support/run_level.h"

namespace fq::runtest {
namespace {

RunOptions timed() {
  RunOptions o;
  o.useTimer = true;
  return o;
}

// A level with a countdown of `timer` seconds that warns at `alarm`, in play.
struct TimedRun {
  RunLevel run;
  // The scene is already loaded when the body runs, so the manager exists; the values go in before
  // start() runs the first frames. `timer` is the full countdown that a respawn returns to,
  // `currentTimer` the seconds left.
  TimedRun(int timer, int alarm) : run(timed()) {
    LevelManager::Instance->timer = timer;
    LevelManager::Instance->currentTimer = timer;
    LevelManager::Instance->alarmTimeLess = alarm;
    run.start();
  }
};

TEST(TimerTest, WarnsAtTheAlarmAndKillsAtZero) {
  TimedRun t(300, 60);
  RunLevel& run = t.run;
  // The countdown drops by one each second: after 239.5 s it is still above 60, and one second
  // later it reads 60 and warns. The same half second is kept at the end, with play going on at
  // 299.5 s and the hero dead at 300.5 s.
  run.seconds(239.5);
  EXPECT_EQ(run.plays("sounds/time_less.sfx.json"), 0u);
  run.seconds(1);
  EXPECT_EQ(LevelManager::Instance->currentTimer, 60);
  EXPECT_EQ(run.plays("sounds/time_less.sfx.json"), 1u);
  run.seconds(59);
  EXPECT_EQ(run.gm().State, GameState::Playing);
  run.seconds(1);
  EXPECT_EQ(run.plays("sounds/time_up.sfx.json"), 1u);
  EXPECT_EQ(run.gm().State, GameState::GameOver);
  EXPECT_EQ(GlobalValue::SavedLives(), 9);
}

TEST(TimerTest, AnAlarmOfZeroOrLessStillKillsAndNeverWarns) {
  // Zero is reached in the same tick that kills, and -5 is never reached, so neither may sound the
  // warning.
  for (int alarm : {0, -5}) {
    TimedRun t(3, alarm);
    t.run.seconds(3.2);
    EXPECT_EQ(t.run.gm().State, GameState::GameOver) << alarm;
    EXPECT_EQ(t.run.plays("sounds/time_less.sfx.json"), 0u) << alarm;
  }
}

// With a delay the hero is held still while "time up" reads, then dies; without one it dies at once.
TEST(TimerTest, TimeUpHoldsTheHeroForTheDelayThenKills) {
  for (float delay : {0.0f, 1.5f}) {
    SCOPED_TRACE(delay);
    TimedRun t(3, 0);
    LevelManager::Instance->timeUpDelay = delay;
    t.run.seconds(3.1);
    EXPECT_EQ(t.run.plays("sounds/time_up.sfx.json"), 1u);
    if (delay > 0) {
      EXPECT_EQ(t.run.gm().State, GameState::Playing);
      // Stops the test here if there is no hero, since the next line reads through the pointer.
      ASSERT_NE(t.run.gm().Player.get(), nullptr);
      EXPECT_TRUE(t.run.gm().Player->isFrozen);
      t.run.seconds(1.0);
      EXPECT_EQ(t.run.gm().State, GameState::Playing);
      // Time runs out at 3 s and the delay ends at 4.5 s. The check above falls at about 4.1 s,
      // still in play, and this step brings it to about 4.6 s.
      t.run.seconds(0.5);
    }
    EXPECT_EQ(t.run.gm().State, GameState::GameOver);
    EXPECT_EQ(GlobalValue::SavedLives(), 9);
  }
}

TEST(TimerTest, PausedTimeDoesNotCountAndDeathByTimeGivesAFullCountdown) {
  TimedRun t(10, 5);
  RunLevel& run = t.run;
  run.seconds(3.5);
  // 3.5 s hold three whole ticks, so 10 has become 7.
  EXPECT_EQ(LevelManager::Instance->currentTimer, 7);
  run.gm().Gamepause();
  run.seconds(20);
  EXPECT_EQ(LevelManager::Instance->currentTimer, 7) << "paused";
  run.gm().UnPause();
  // With 3.5 s played before the pause this makes 10.5 s of play, just past the countdown of 10;
  // the 20 s of pause must not count.
  run.seconds(7);
  ASSERT_EQ(run.gm().State, GameState::GameOver);
  run.seconds(1.6);
  ASSERT_EQ(run.gm().State, GameState::Playing);
  // Read within a second of the respawn, before the first tick of the new countdown.
  EXPECT_EQ(LevelManager::Instance->currentTimer, 10);
  run.seconds(10);
  EXPECT_EQ(run.gm().State, GameState::GameOver) << "the countdown runs again after the respawn";
  EXPECT_EQ(GlobalValue::SavedLives(), 8);
}

TEST(FinishTest, StarsFromPointsAndAWorseReplayKeepsTheBest) {
  struct Case {
    int points;
    int stored;  // after this finish, following the previous rows in the same profile
  } cases[] = {{0, 1}, {300, 2}, {500, 3}, {0, 3}, {299, 3}};
  RunLevel run;
  for (const Case& c : cases) {
    // One run serves all rows: reload() gives a fresh level with the same preferences, which is
    // what lets a later row meet an earlier result.
    run.reload();
    run.start();
    run.gm().Point = c.points;
    run.gm().GameFinish();
    run.seconds(1.1);
    EXPECT_EQ(GlobalValue::LevelStar("Level 1"), c.stored) << c.points;
    EXPECT_EQ(LevelManager::Instance->StarsFor(c.points), c.points >= 500 ? 3 : c.points >= 300 ? 2 : 1);
  }
  EXPECT_TRUE(GlobalValue::isLevelUnlocked("Level 1"));
  // Five finishes of the same level still count as one level passed.
  EXPECT_EQ(GlobalValue::LevelPass(), 1);
}

TEST(FinishTest, FinishOncePerRunAndNeverDuringGameOver) {
  RunLevel run;
  const int coinsBefore = GlobalValue::SavedCoins();
  run.start();
  run.gm().Coin = 7;
  run.gm().GameFinish();
  // Asked twice in one frame and once more after the finish has played out, yet the 7 coins may be
  // added only once.
  run.gm().GameFinish();
  run.seconds(1.1);
  run.gm().GameFinish();
  run.seconds(1.1);
  EXPECT_EQ(GlobalValue::SavedCoins(), coinsBefore + 7);
  EXPECT_EQ(run.menu().count("Gamefinish"), 1);

  run.reload();
  run.start();
  run.gm().Coin = 5;
  LevelManager::Instance->KillPlayer();
  // Comes in the same frame as the death, when the state is already GameOver, so the finish is
  // refused and the 5 coins are not saved.
  run.gm().GameFinish();
  run.seconds(1.6);
  EXPECT_EQ(run.gm().State, GameState::Playing) << "respawned, not finished";
  EXPECT_EQ(GlobalValue::SavedCoins(), coinsBefore + 7);
}

TEST(FinishTest, TheFlagFinishesOnlyWhilePlaying) {
  RunLevel run;
  GameObject& flag = run.world().createObject("Flag");
  SpriteRenderer& sr = flag.addComponent<SpriteRenderer>();
  GameFinishFlag& f = flag.addComponent<GameFinishFlag>();
  f.checkedImage.path = "sprites/level/finish_flag_reached.svg";
  // The level is not started here; the state is set by hand below, so that it alone decides
  // whether the flag answers.
  run.frames(2);
  run.gm().State = GameState::Pause;
  f.OnTrigger();
  EXPECT_EQ(run.gm().State, GameState::Pause);
  run.gm().State = GameState::Playing;
  f.OnTrigger();
  EXPECT_EQ(run.gm().State, GameState::Success);
  // The flag shows its reached picture only through the second call, the one that also ends the
  // hero's play.
  EXPECT_EQ(sr.sprite.path, "sprites/level/finish_flag_reached.svg");
  EXPECT_FALSE(run.hero()->isPlaying);
}

}  // namespace
}  // namespace fq::runtest
