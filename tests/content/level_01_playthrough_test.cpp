// Level 1 can be finished by walking right and jumping where the ground asks for it: a simple
// bot that only looks at the ground just ahead of the hero (a gap, a wall) plays the real hero,
// mover and level, and must reach the finish without falling out. A map edit that makes a gap too
// wide or a wall too high for the hero's jump fails here.
//
// With FQ_WRITE_REPLAY=path set, the bot's run is also written as a replay file; that is how
// tests/replays/level_01.replay was made (the replay test then proves the recording still plays
// to the finish).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/runner.h"
#include "game/flow/game_manager.h"
#include "game/player/player.h"

namespace fq {
namespace {

constexpr float kFinishX = 181.0f;  // the finish pennant's column
constexpr float kDeathY = 3.0f;     // bottom of the camera bounds

struct Bot {
  int jumpHeld = 0;    // frames left to hold the jump key
  bool keyWasDown = false;  // a new jump needs the key up for a frame first
  int jumpsInAir = 0;
  bool wasGrounded = true;
};

TEST(Level01Playthrough, WalkingAndJumpingReachesTheFinish) {
  log::setEcho(false);
  RunOptions o;
  o.headless = true;
  o.scene = "Level 1";
  Runner runner(o);
  std::string err;
  ASSERT_TRUE(runner.setup(err)) << err;
  InputRecorder recorder;
  recorder.attach(runner.input().input);
  // Without an in-level menu the level starts play itself after 1.5 s.
  int waited = 0;
  while (!(GameManager::Instance && GameManager::Instance->Player && GameManager::Instance->Player->isPlaying) &&
         waited < 200) {
    runner.stepFrame();
    ++waited;
  }
  ASSERT_LT(waited, 200) << "play never started";

  World& w = runner.world();
  PhysicsWorld* physics = PhysicsWorld::of(w);
  ASSERT_NE(physics, nullptr);
  const LayerMask solid = LayerMask::getMask({"Ground", "Platform"});
  Input& in = runner.input().input;
  Bot bot;
  float furthest = 0;
  bool died = false;
  for (int frame = 0; frame < 60 * 90 && furthest < kFinishX; ++frame) {
    GameObject* hero = w.findWithTag("Player");
    ASSERT_NE(hero, nullptr);
    const Vec2 p = hero->transform().position().xy();
    furthest = std::max(furthest, p.x);
    if (p.y < kDeathY) {
      died = true;
      break;
    }
    const float feet = p.y - 0.7f;
    const bool grounded = physics->raycast({p.x - 0.3f, feet + 0.05f}, {0, -1}, 0.2f, solid).hit ||
                          physics->raycast({p.x + 0.3f, feet + 0.05f}, {0, -1}, 0.2f, solid).hit;
    // Looked for just behind the centre: the bot leaves an edge as late as a player would, with
    // its back foot on the last of the ground.
    const bool groundAhead = physics->raycast({p.x - 0.2f, p.y}, {0, -1}, 3.0f, solid).hit;
    RayHit wall = physics->raycast({p.x + 0.35f, feet + 0.3f}, {1, 0}, 0.9f, solid);
    const bool wallAhead = wall.hit && std::fabs(wall.normal.x) > 0.9f;
    const bool landingBelow = physics->raycast({p.x + 0.5f, p.y}, {0, -1}, 4.0f, solid).hit;

    if (grounded && !bot.wasGrounded) bot.jumpsInAir = 0;
    bot.wasGrounded = grounded;
    bool press = false;
    const bool canPress = bot.jumpHeld == 0 && !bot.keyWasDown;
    if (grounded && canPress && (!groundAhead || wallAhead)) press = true;
    // Second jump: in the air after the first, with nothing to land on below.
    if (!grounded && canPress && bot.jumpsInAir == 1 && !landingBelow) press = true;
    if (press) {
      bot.jumpHeld = 18;
      ++bot.jumpsInAir;
    }
    in.setKey(Key::Right, true);
    in.setKey(Key::Space, bot.jumpHeld > 0);
    bot.keyWasDown = bot.jumpHeld > 0;
    if (bot.jumpHeld > 0) --bot.jumpHeld;
    runner.stepFrame();
  }
  EXPECT_FALSE(died) << "fell out of the level at x " << furthest;
  EXPECT_GE(furthest, kFinishX);
  in.setKey(Key::Right, false);
  in.setKey(Key::Space, false);
  for (int i = 0; i < 30; ++i) runner.stepFrame();

  if (const char* path = std::getenv("FQ_WRITE_REPLAY")) {
    ReplayHeader h;
    h.seed = o.seed;
    h.scene = "Level 1";
    h.frames = w.time().frameCount;
    std::ofstream out(path);
    out << formatReplayHeader(h)
        << "# Walks and jumps Level 1 from the start to the finish pennant without falling out.\n"
        << "# expect hero.x >= " << kFinishX << "\n"
        << "# expect state == Playing\n"
        << "# expect-never hero.y < " << kDeathY << "\n"
        << "# expect-ever hero.vy > 10\n"
        << recorder.script().toText();
  }
}

}  // namespace
}  // namespace fq
