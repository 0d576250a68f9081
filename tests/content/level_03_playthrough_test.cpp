// Level 3, "against the clock", can be won in time by a steady run: the shared bot walks right
// over slopes, ice and mud, jumps the gaps and walls and crosses the plank bridge, and must touch
// the finish flag before the countdown runs out, with about a quarter of the time to spare. A map
// made longer or slower, or a countdown cut, fails here before it frustrates a player.
//
// FQ_WRITE_REPLAY=path writes the run as a replay; tests/replays/level_03.replay was made so.
#include <gtest/gtest.h>

#include "content/support/level_bot.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/runner.h"
#include "game/flow/level_manager.h"
#include "game/level_objects/surface_modifier.h"
#include "game/player/controller2d.h"

namespace fq {
namespace {

constexpr float kFinishX = 220.0f;

TEST(Level03Playthrough, ASteadyRunBeatsTheCountdownWithTimeToSpare) {
  log::setEcho(false);
  RunOptions o;
  o.headless = true;
  o.scene = "Level 3";
  Runner runner(o);
  std::string err;
  ASSERT_TRUE(runner.setup(err)) << err;

  int timer = 0, left = 0;
  bool onIce = false, onMud = false;
  contenttest::BotPlan plan;
  plan.scene = o.scene;
  plan.finishX = kFinishX + 2;
  plan.maxSeconds = 150;
  plan.onFrame = [&](World& w) {
    if (const LevelManager* lm = LevelManager::Instance.get()) {
      timer = lm->timer;
      left = lm->currentTimer;
    }
    GameObject* hero = w.findWithTag("Player");
    const Controller2D* c = hero ? hero->getComponent<Controller2D>() : nullptr;
    const GameObject* under = c && c->collisions.below ? c->collisions.ClosestHit.object : nullptr;
    const SurfaceModifier* s = under ? under->getComponent<SurfaceModifier>() : nullptr;
    if (s && s->Friction < 1) onIce = true;
    if (s && s->Friction > 1) onMud = true;
  };
  contenttest::LevelBot bot(plan);
  contenttest::BotResult r = bot.play(runner);
  ASSERT_TRUE(r.started) << "play never started";
  EXPECT_FALSE(r.died) << "died at x " << r.furthestX << " with " << left << " s left";
  EXPECT_TRUE(r.won) << "got as far as x " << r.furthestX;
  EXPECT_TRUE(onIce && onMud) << "the run must cross both kinds of surface";
  ASSERT_GT(timer, 0);
  const float runSeconds = r.playFrames / 60.0f;
  const float spare = (timer - runSeconds) / timer;
  EXPECT_GT(spare, 0.15f) << "a " << runSeconds << " s run against " << timer << " s is too tight";
  EXPECT_LT(spare, 0.35f) << "a " << runSeconds << " s run against " << timer << " s is no race";
  EXPECT_GT(left, 0);

  // The level's enemies stand in the way and are beaten there, at the cost of a few scratches.
  EXPECT_GT(r.enemiesAtStart, 0);
  EXPECT_EQ(r.enemiesLeft, 0) << "passed by an enemy a player would have had to beat";
  EXPECT_EQ(r.shotsFromTheDead, 0) << "a shot came from an enemy already dead";
  EXPECT_GE(r.lowestHealth, 900) << "the enemies hurt more than a careful player is hurt";
  contenttest::expectTheRouteEarnsTwoStarsAndNoScroll(r);

  std::vector<std::string> lines = contenttest::collectedExpects(r);
  lines.insert(
      lines.begin(),
      {"# Runs Level 3 over its slopes, ice and mud, jumps its gaps and crosses the plank bridge to the finish",
       "# flag before the countdown runs out; stomps the crawler, beats both snails",
       "# and shoots the two soldiers on the way.", "# expect hero.x >= 219", "# expect state == Success",
       "# expect lives == 10", "# expect health >= 900", "# expect-never state == GameOver",
       "# expect-never hero.y < 3"});
  contenttest::LevelBot::writeReplayIfAsked(o, r, lines);
}

// The planks over the first mud pit are a shortcut for a player who dares the double jump up to
// them: taking them must reach the finish sooner than wading through the mud.
TEST(Level03Playthrough, ThePlanksOverTheMudAreTheFasterWay) {
  log::setEcho(false);
  auto run = [](std::vector<contenttest::Waypoint> route) {
    RunOptions o;
    o.headless = true;
    o.scene = "Level 3";
    Runner runner(o);
    std::string err;
    EXPECT_TRUE(runner.setup(err)) << err;
    contenttest::BotPlan plan;
    plan.scene = o.scene;
    plan.route = std::move(route);
    plan.finishX = kFinishX + 2;
    plan.maxSeconds = 150;
    return contenttest::LevelBot(plan).play(runner);
  };
  contenttest::BotResult wading = run({});
  contenttest::BotResult over = run({{65.0f, 9, true, 3.0f}, {71.5f, 10, false, 3.0f}});
  ASSERT_TRUE(wading.won && over.won) << "wading to x " << wading.furthestX << ", over to x " << over.furthestX;
  EXPECT_EQ(over.waypointsReached, 2u);
  EXPECT_LT(over.playFrames, wading.playFrames - 60) << "the planks save less than a second";
}

// A player who slips into the pit under the plank bridge once comes back at the second checkpoint and still finishes;
// with FQ_WRITE_REPLAY set this writes tests/replays/level_03_slip.replay.
TEST(Level03Playthrough, ASlipIntoAPitCostsALifeAndTheLevelIsStillFinished) {
  log::setEcho(false);
  RunOptions o;
  o.headless = true;
  o.scene = "Level 3";
  Runner runner(o);
  std::string err;
  ASSERT_TRUE(runner.setup(err)) << err;
  contenttest::BotPlan plan;
  plan.scene = o.scene;
  plan.finishX = kFinishX + 2;
  plan.maxSeconds = 150;
  plan.slipAtX = 150;
  contenttest::BotResult r = contenttest::LevelBot(plan).play(runner);
  EXPECT_FALSE(r.died) << "died at x " << r.furthestX;
  EXPECT_TRUE(r.won) << "got as far as x " << r.furthestX;
  EXPECT_EQ(r.slips, 1);
  EXPECT_EQ(r.shotsFromTheDead, 0);

  std::vector<std::string> lines = contenttest::collectedExpects(r);
  lines.insert(lines.begin(),
               {"# Plays Level 3 to the finish flag, walking into the pit under the plank bridge once on the way:",
                "# the hero comes back at the second checkpoint and finishes from there.", "# expect state == Success",
                "# expect hero.x >= " + std::to_string(int(kFinishX) - 1), "# expect-ever state == GameOver"});
  contenttest::LevelBot::writeReplayIfAsked(o, r, lines);
}

}  // namespace
}  // namespace fq
