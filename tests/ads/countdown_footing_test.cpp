// The advert countdown in a real level: when it comes due with the hero in the air it waits, and
// the freeze comes once the hero stands on ground again; outside Playing it never starts.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/runner.h"
#include "game/ads/timer_before_ads.h"
#include "game/core/pause_reasons.h"
#include "game/flow/game_manager.h"
#include "game/player/player.h"

namespace fq {
namespace {

struct Level1 {
  Runner runner;
  explicit Level1(RunOptions o) : runner(o) {}
  static RunOptions options() {
    RunOptions o;
    o.headless = true;
    o.scene = "Level 1";
    return o;
  }
  World& world() { return runner.world(); }
  Player* hero() { return GameManager::Instance ? GameManager::Instance->Player.get() : nullptr; }
  Input& input() { return world().subsystem<InputSubsystem>()->input; }
  bool frozen() { return pause::Held(world(), pause::kAdCountdown); }
};

TEST(CountdownFooting, ADueCountdownWaitsForTheHeroToLandAndNeverStartsOutsidePlay) {
  log::setEcho(false);
  Level1 l(Level1::options());
  std::string err;
  ASSERT_TRUE(l.runner.setup(err)) << err;
  for (int i = 0; i < 300 && !(l.hero() && l.hero()->isPlaying && l.hero()->isGrounded()); ++i) l.runner.stepFrame();
  ASSERT_NE(l.hero(), nullptr);
  TimerBeforeAds* timer = l.world().findObjectOfType<TimerBeforeAds>();
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->waitForFooting) << "the shipped countdown waits for a safe moment";

  // Jump, then let the countdown come due while the hero is in the air.
  l.input().setKey(Key::Space, true);
  l.runner.stepFrame();
  l.runner.stepFrame();
  ASSERT_FALSE(l.hero()->isGrounded());
  timer->lastAdTime = l.world().time().time - timer->fullscreenAdInterval - 1;
  int airborneFrames = 0;
  bool frozeAirborne = false;
  for (int i = 0; i < 240 && !l.frozen(); ++i) {
    l.runner.stepFrame();
    if (l.frozen())
      frozeAirborne = !l.hero()->isGrounded();
    else if (!l.hero()->isGrounded())
      ++airborneFrames;
    if (i == 10) l.input().setKey(Key::Space, false);
  }
  EXPECT_GT(airborneFrames, 10) << "the countdown came due in the air";
  ASSERT_TRUE(l.frozen()) << "it starts once the hero has landed";
  EXPECT_FALSE(frozeAirborne);
  timer->ContinueGame();
  l.runner.stepFrame();
  ASSERT_FALSE(l.frozen());

  // Outside Playing (a game over) a due countdown waits too.
  GameManager::Instance->State = GameState::GameOver;
  timer->lastAdTime = l.world().time().time - timer->fullscreenAdInterval - 1;
  for (int i = 0; i < 180; ++i) l.runner.stepFrame();
  EXPECT_FALSE(l.frozen());
  EXPECT_FALSE(timer->safeMoment());
}

}  // namespace
}  // namespace fq
