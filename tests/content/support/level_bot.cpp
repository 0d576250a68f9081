#include "content/support/level_bot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/level_objects/scroll_item.h"
#include "game/player/controller2d.h"
#include "game/player/player.h"

namespace fq::contenttest {

namespace {
constexpr float kHalfHeight = 0.7f;  // the hero's collider is 1.4 tall, its centre is its position
constexpr int kJumpHoldFrames = 18;  // long enough for the full jump: the cut comes after the apex speed drops
}  // namespace

BotResult LevelBot::play(Runner& runner) {
  BotResult r;
  InputRecorder recorder;
  if (plan_.record) recorder.attach(runner.input().input);
  // Without an in-level menu the level starts play itself after 1.5 s.
  for (int waited = 0; waited < 200; ++waited) {
    const GameManager* gm = GameManager::Instance.get();
    if (gm && gm->Player && gm->Player->isPlaying) {
      r.started = true;
      break;
    }
    runner.stepFrame();
  }
  World& w = runner.world();
  PhysicsWorld* physics = PhysicsWorld::of(w);
  if (!r.started || !physics) return r;

  const LayerMask solid = LayerMask::getMask({"Ground", "Platform"});
  Input& in = runner.input().input;
  size_t next = 0;
  const int maxFrames = 60 * plan_.maxSeconds;
  // FQ_BOT_TRACE=1 prints every frame's decision, for laying out a route.
  const bool trace = std::getenv("FQ_BOT_TRACE") != nullptr;
  for (int frame = 0; frame < maxFrames; ++frame) {
    const GameManager* gm = GameManager::Instance.get();
    if (gm && gm->State == GameState::Success) {
      r.won = true;
      break;
    }
    if (gm && gm->State == GameState::GameOver) {
      r.died = true;
      break;
    }
    GameObject* hero = w.findWithTag("Player");
    if (!hero) break;
    const Vec2 p = hero->transform().position().xy();
    const float feet = p.y - kHalfHeight;
    r.furthestX = std::max(r.furthestX, p.x);
    r.highestFeet = std::max(r.highestFeet, feet);
    if (p.y < plan_.deathY) {
      r.died = true;
      break;
    }
    if (next >= plan_.route.size() && plan_.finishX > 0 && p.x >= plan_.finishX) break;
    ++r.playFrames;

    const Waypoint* wp = next < plan_.route.size() ? &plan_.route[next] : nullptr;
    // Standing is what the hero's own mover says: rays just under the feet also see the ground a
    // frame before a fast fall lands, and a jump pressed then is an air jump.
    const Controller2D* mover = hero->getComponent<Controller2D>();
    const bool grounded = mover ? mover->collisions.below : false;
    if (wp && grounded && std::fabs(wp->x - p.x) < 0.4f && std::fabs(feet - wp->top) < 0.3f) {
      ++next;
      r.waypointsReached = next;
      wp = next < plan_.route.size() ? &plan_.route[next] : nullptr;
    }
    float dir = 1;
    if (wp) {
      const float dx = wp->x - p.x;
      dir = std::fabs(dx) < 0.15f ? 0.0f : (dx > 0 ? 1.0f : -1.0f);
    }
    const float ahead = dir == 0 ? 0 : dir;
    // Looked for just behind the centre: the bot leaves an edge as late as a player would, with
    // its back foot on the last of the ground.
    const bool groundAhead = dir == 0 || physics->raycast({p.x - 0.2f * ahead, p.y}, {0, -1}, 3.0f, solid).hit;
    bool wallAhead = false;
    if (dir != 0) {
      RayHit wall = physics->raycast({p.x + 0.35f * ahead, feet + 0.3f}, {ahead, 0}, 0.9f, solid);
      wallAhead = wall.hit && std::fabs(wall.normal.x) > 0.9f;
    }
    const bool landingBelow = dir != 0 && physics->raycast({p.x + 0.5f * ahead, p.y}, {0, -1}, 4.0f, solid).hit;
    const bool targetAbove = wp && wp->top > feet + 0.5f && std::fabs(wp->x - p.x) < wp->reach;

    if (grounded && jumpHeld_ == 0) jumpsInAir_ = 0;
    const bool canPress = jumpHeld_ == 0 && !keyWasDown_;
    bool press = false;
    if (grounded && canPress && (!groundAhead || wallAhead || targetAbove)) press = true;
    // Second jump: in the air after the first, with nothing to land on ahead, or near the top of
    // the jump when the waypoint is out of a single jump's reach.
    const float vy = hero->getComponent<Player>() ? hero->getComponent<Player>()->velocity.y : 0;
    if (!grounded && canPress && jumpsInAir_ == 1) {
      if (wp && wp->doubleJump ? vy < 1.5f : !landingBelow) press = true;
    }
    if (press) {
      jumpHeld_ = kJumpHoldFrames;
      ++jumpsInAir_;
    }
    if (trace)
      std::fprintf(stderr, "bot %d x %.2f feet %.2f vy %.2f wp %zu %s%s%s\n", frame, p.x, feet, vy, next,
                   grounded ? "G" : "-", press ? " jump" : "", jumpsInAir_ > 1 ? " (2nd)" : "");
    in.setKey(Key::Right, dir > 0);
    in.setKey(Key::Left, dir < 0);
    in.setKey(Key::Space, jumpHeld_ > 0);
    keyWasDown_ = jumpHeld_ > 0;
    if (jumpHeld_ > 0) --jumpHeld_;
    runner.stepFrame();
    if (plan_.onFrame) plan_.onFrame(w);
  }
  in.setKey(Key::Right, false);
  in.setKey(Key::Left, false);
  in.setKey(Key::Space, false);
  // A second more: the finish runs its listeners, and a replay ends on a settled frame.
  for (int i = 0; i < 60; ++i) {
    runner.stepFrame();
    const GameManager* gm = GameManager::Instance.get();
    if (gm && gm->State == GameState::Success) r.won = true;
    if (gm && gm->State == GameState::GameOver) r.died = true;
  }
  r.frames = static_cast<int>(w.time().frameCount);
  if (const GameManager* gm = GameManager::Instance.get()) {
    r.points = gm->Point;
    r.coins = gm->Coin;
  }
  std::vector<ScrollItem*> scrolls;
  w.findObjectsOfType(scrolls);
  r.scrollsLeft = static_cast<int>(scrolls.size());
  if (plan_.record) r.script = recorder.script().toText();
  return r;
}

void LevelBot::writeReplayIfAsked(const RunOptions& options, const BotResult& result,
                                  const std::vector<std::string>& lines) {
  const char* path = std::getenv("FQ_WRITE_REPLAY");
  if (!path) return;
  ReplayHeader h;
  h.seed = options.seed;
  h.scene = options.scene;
  h.frames = result.frames;
  std::ofstream out(path);
  out << formatReplayHeader(h);
  for (const auto& l : lines) out << l << "\n";
  out << result.script;
}

void expectTheRouteEarnsTwoStarsAndNoScroll(const BotResult& r) {
  const LevelManager* lm = LevelManager::Instance.get();
  ASSERT_NE(lm, nullptr);
  EXPECT_EQ(lm->StarsFor(r.points), 2) << r.points << " points against " << lm->point2Stars << " / " << lm->point3Stars;
  EXPECT_EQ(r.scrollsLeft, 3) << "a scroll lies on the route";
}

std::vector<std::string> collectedExpects(const BotResult& r) {
  const LevelManager* lm = LevelManager::Instance.get();
  const int twoStars = lm ? lm->point2Stars : r.points;
  return {"# expect points >= " + std::to_string(twoStars), "# expect-ever coins >= " + std::to_string(r.coins)};
}

}  // namespace fq::contenttest
