// The finish flag and the checkpoint as shipped, met by the shipped hero: walking into the flag,
// hopping into it and double-jumping over it all finish the level. A hero who sails over the
// flag's cloth and lands beyond it, in front of the end wall with nowhere left to go, is a run that
// can no longer be won; one who hops over a checkpoint's post and dies later starts far back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/runner.h"
#include "game/core/game_types.h"
#include "game/flow/game_manager.h"
#include "game/level_objects/game_finish_flag.h"
#include "game/player/player.h"

namespace fq {
namespace {

struct Approach {
  const char* name;
  float jumpFrom;         // how far before the flag the jump is pressed; 0: no jump
  bool airJump;           // jump again near the top of the first
  float minFeetOverFlag;  // the hero's feet at least this high over the flag's foot as it comes to it
};

TEST(FinishFlag, IsReachedWalkingHoppingOrDoubleJumpingOverIt) {
  log::setEcho(false);
  const Approach cases[] = {
      {"walking", 0, false, -0.1f},
      {"hopping", 2.0f, false, 2.5f},
      {"double-jumping over it", 3.5f, true, 4.5f},
  };
  for (const Approach& c : cases) {
    SCOPED_TRACE(c.name);
    RunOptions o;
    o.headless = true;
    o.level = (std::filesystem::path(FQ_TEST_DIR) / "fixtures" / "window" / "finish_near.tmj").string();
    o.extra["ads"] = "off";
    Runner runner(o);
    std::string err;
    ASSERT_TRUE(runner.setup(err)) << err;
    Input& in = runner.input().input;
    auto hero = [] {
      const GameManager* gm = GameManager::Instance.get();
      return gm ? gm->Player.get() : nullptr;
    };
    int waited = 0;
    while (waited++ < 300 && !(hero() && hero()->isPlaying)) runner.stepFrame();
    ASSERT_TRUE(hero() && hero()->isPlaying);
    const GameFinishFlag* flag = runner.world().findObjectOfType<GameFinishFlag>();
    ASSERT_NE(flag, nullptr);
    const Vec2 foot = flag->transform().position2();
    in.setKey(Key::Right, true);
    float feetPassing = -100;
    int jumpFrame = -1, airJumpFrame = -1;
    for (int f = 0; f < 240 && GameManager::Instance->State != GameState::Success; ++f) {
      const Player* p = hero();
      ASSERT_NE(p, nullptr);
      const Vec2 at = p->transform().position2();
      if (at.x > foot.x - 1) feetPassing = std::max(feetPassing, at.y - 0.7f - foot.y);
      if (c.jumpFrom > 0 && jumpFrame < 0 && foot.x - at.x <= c.jumpFrom) jumpFrame = f;
      if (c.airJump && jumpFrame >= 0 && airJumpFrame < 0 && f > jumpFrame + 20 && p->velocity.y < 1.5f)
        airJumpFrame = f;
      const bool firstJump = jumpFrame >= 0 && f < jumpFrame + 18;
      const bool secondJump = airJumpFrame >= 0 && f < airJumpFrame + 18;
      in.setKey(Key::Space, firstJump || secondJump);
      runner.stepFrame();
    }
    in.setKey(Key::Right, false);
    EXPECT_EQ(GameManager::Instance->State, GameState::Success);
    EXPECT_GE(feetPassing, c.minFeetOverFlag) << "the approach did not pass the flag as high as it means to";
  }
}

TEST(CheckPoint, IsTakenByAHeroDoubleJumpingOverIt) {
  log::setEcho(false);
  RunOptions o;
  o.headless = true;
  o.level = (std::filesystem::path(FQ_TEST_DIR) / "fixtures" / "window" / "finish_near.tmj").string();
  o.extra["ads"] = "off";
  Runner runner(o);
  std::string err;
  ASSERT_TRUE(runner.setup(err)) << err;
  auto hero = [] {
    const GameManager* gm = GameManager::Instance.get();
    return gm ? gm->Player.get() : nullptr;
  };
  int waited = 0;
  while (waited++ < 300 && !(hero() && hero()->isPlaying)) runner.stepFrame();
  ASSERT_TRUE(hero() && hero()->isPlaying);
  const Vec2 start = hero()->transform().position2();
  SpawnParams at;
  at.position = Vec3{start.x + 2.5f, start.y - 0.7f, 0};
  GameObject* post = runner.world().instantiate("CheckPoint", at);
  ASSERT_NE(post, nullptr);
  Input& in = runner.input().input;
  in.setKey(Key::Right, true);
  float feetPassing = -100;
  int airJumpFrame = -1;
  for (int f = 0; f < 90; ++f) {
    const Player* p = hero();
    ASSERT_NE(p, nullptr);
    const Vec2 now = p->transform().position2();
    if (std::abs(now.x - at.position->x) < 0.5f) feetPassing = std::max(feetPassing, now.y - 0.7f - at.position->y);
    if (airJumpFrame < 0 && f > 20 && p->velocity.y < 1.5f) airJumpFrame = f;
    in.setKey(Key::Space, f < 18 || (airJumpFrame >= 0 && f < airJumpFrame + 18));
    runner.stepFrame();
  }
  in.setKey(Key::Right, false);
  in.setKey(Key::Space, false);
  EXPECT_GE(feetPassing, 4.0f) << "the jump did not pass over the post";
  EXPECT_EQ(GameManager::Instance->currentCheckpoint.get(), post);
}

}  // namespace
}  // namespace fq
